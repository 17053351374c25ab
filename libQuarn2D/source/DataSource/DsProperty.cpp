// SPDX-License-Identifier: GPL-3.0-or-later
#include "DsProperty.h"

namespace Quarn2D {

DsProperty::DsProperty()
{
    // A new description starts from the same state as a cleared one: "Empty Property", a text
    // line, step 1 and no combo entries.
    clear();
}

void DsProperty::clear()
{
    mName = "Empty Property";
    mUnit.clear();
    mType = DsTextLine;
    mMin = 0.0;
    mMax = 0.0;
    mStep = 1.0;
    mPrecision = 0;
    mComboEntries.clear();
}

void DsProperty::setRange(double min, double max)
{
    mMin = min;
    mMax = max;
}

void DsProperty::addComboEntry(const std::string& name, int value, const void* data)
{
    // Entries keep the order they are added in; a duplicate value is stored again.
    mComboEntries.push_back(ComboBoxEntry{name, value, data});
}

} // namespace Quarn2D
