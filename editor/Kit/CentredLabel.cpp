// SPDX-License-Identifier: GPL-3.0-or-later
#include "CentredLabel.h"

#include <QLabel>

namespace Quarn2D {

// When parent is not null, Qt's ownership has the parent delete the label. The text is centred
// both horizontally and vertically.
QLabel* centredLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace Quarn2D
