// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DsValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn2D {

enum EDataPropertyType : int32_t { DsTextLine = 0, DsTextMultiLine = 1, DsNumber = 2, DsComboBox = 3 };

// Description of one setting of a data source or of its variables; the
// editor builds its forms from these alone.
class DsProperty
{
public:
    struct ComboBoxEntry
    {
        std::string name;
        int value = 0;
        // Static bytes owned by whoever adds the entry (a picture record), or null.
        const void* data = nullptr;
    };

    DsProperty();

    // Resets everything but the id and the default, which creators that
    // reuse one description carry forward on purpose.
    void clear();

    int id() const { return mId; }
    void setId(int id) { mId = id; }
    std::string name() const { return mName; }
    void setName(const std::string& name) { mName = name; }
    std::string unit() const { return mUnit; }
    void setUnit(const std::string& unit) { mUnit = unit; }
    EDataPropertyType type() const { return mType; }
    void setType(const EDataPropertyType& type) { mType = type; }
    unsigned precision() const { return mPrecision; }
    void setPrecision(unsigned precision) { mPrecision = precision; }
    double min() const { return mMin; }
    double max() const { return mMax; }
    // Stored as given, without ordering.
    void setRange(double min, double max);
    double step() const { return mStep; }
    void setStep(double step) { mStep = step; }
    DsValue dsDefault() const { return mDefault; }
    void setDefault(const DsValue& value) { mDefault = value; }

    std::vector<ComboBoxEntry> comboBoxEntries() const { return mComboEntries; }
    void addComboEntry(const std::string& name, int value, const void* data);

private:
    int mId = 0;
    std::string mName;
    std::string mUnit;
    EDataPropertyType mType = DsTextLine;
    std::vector<ComboBoxEntry> mComboEntries;
    double mMin = 0.0;
    double mMax = 0.0;
    double mStep = 1.0;
    unsigned mPrecision = 0;
    DsValue mDefault;
};

} // namespace Quarn2D
