// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the next modal dialog of a given class from inside its own event
// loop. A dialog of another class fails the test and is rejected, so the
// test does not hang.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace QuarnEditorTest {

template <typename Dialog>
void answerModal(const std::function<void(Dialog&)>& step)
{
    QTimer::singleShot(0, [step]() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the expected modal dialog is not running";
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        step(*dialog);
    });
}

} // namespace QuarnEditorTest
