// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtTextEdit.h"

namespace Quarn2D {

QwtTextEdit::QwtTextEdit(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, &QwtTextEdit::slotTextChanged);
}

void QwtTextEdit::slotTextChanged()
{
    // toPlainText drops formatting such as the highlighter's colours; each keystroke sends the
    // whole text.
    const QString text = toPlainText();
    emit signalValueChanged(text);
    emit signalValueChanged(mId, text);
}

} // namespace Quarn2D
