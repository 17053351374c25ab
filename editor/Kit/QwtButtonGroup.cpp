// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtButtonGroup.h"

#include <QAbstractButton>

namespace Quarn2D {

QwtButtonGroup::QwtButtonGroup(QObject* parent) : QButtonGroup(parent)
{
    setExclusive(false);
}

void QwtButtonGroup::setChecked(int id)
{
    // An exclusive group refuses to uncheck its checked button, which would
    // keep an unknown id from unchecking all.
    const bool exclusive = this->exclusive();
    setExclusive(false);
    for (QAbstractButton* button : buttons()) {
        if (button->isCheckable())
            button->setChecked(this->id(button) == id);
    }
    setExclusive(exclusive);
}

} // namespace Quarn2D
