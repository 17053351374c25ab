// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtLineEdit.h"

namespace Quarn2D {

// Every text change, typed or set from code, passes through slotTextChanged, which sends both
// signal forms.
QwtLineEdit::QwtLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &QwtLineEdit::slotTextChanged);
}

void QwtLineEdit::setText(const QString& text)
{
    if (hasFocus())
        return;
    QLineEdit::setText(text);
}

void QwtLineEdit::slotTextChanged(const QString& text)
{
    // Both overloads go out on each change; the id form carries 0 unless setId was called, so
    // fields sharing one handler need distinct ids.
    emit signalValueChanged(text);
    emit signalValueChanged(mId, text);
}

} // namespace Quarn2D
