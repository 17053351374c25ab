// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of the console dock: one text field.
#pragma once

#include <QWidget>

class QTextEdit;

namespace Quarn2D {

class Console : public QWidget
{
    Q_OBJECT

public:
    explicit Console(QWidget* parent);

    QSize sizeHint() const override;
    QTextEdit* textEdit() const { return mpText; }

private:
    QTextEdit* mpText = nullptr;
};

} // namespace Quarn2D
