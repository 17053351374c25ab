// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a tool button's drop-down menu from a test: the step acts on the
// open menu; a menu still open after a few seconds is closed, so a picker
// that fails to close cannot hang the run.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace QuarnEditorTest {

// True when the menu closed without the safety close.
inline bool runDropDown(QToolButton& button, const std::function<void(QWidget* menu)>& step)
{
    bool forced = false;
    QTimer::singleShot(0, &button, [&step]() { step(QApplication::activePopupWidget()); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&forced]() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            forced = true;
            popup->close();
        }
    });
    guard.start(5000);
    button.showMenu();
    return !forced;
}

} // namespace QuarnEditorTest
