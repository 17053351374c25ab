// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include <QTextEdit>
#include <QVBoxLayout>

namespace Quarn2D {

Console::Console(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    mpText = new QTextEdit(this);
    layout->addWidget(mpText);
}

// A fixed preferred size of 200 by 100 for the console dock; the dock's layout may still make it
// larger.
QSize Console::sizeHint() const
{
    return QSize(200, 100);
}

} // namespace Quarn2D
