// SPDX-License-Identifier: GPL-3.0-or-later
// Non-exclusive button group that checks one button by its id.
#pragma once

#include <QButtonGroup>

namespace Quarn2D {

class QwtButtonGroup : public QButtonGroup
{
    Q_OBJECT

public:
    explicit QwtButtonGroup(QObject* parent = nullptr);

    // Checks the checkable buttons with this group id and unchecks the other
    // checkable ones; an id no button has unchecks them all.
    void setChecked(int id);
};

} // namespace Quarn2D
