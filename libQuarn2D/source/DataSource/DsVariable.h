// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DsValue.h"

#include <string>
#include <unordered_map>

namespace Quarn2D {

// One named output of a data source: default, current value, optional
// output variable and per-variable setting values.
class DsVariable
{
public:
    DsVariable() = default;

    std::string name() const { return mName; }
    void setName(const std::string& name) { mName = name; }
    std::string output() const { return mOutput; }
    void setOutput(const std::string& output) { mOutput = output; }
    DsValue dsDefault() const { return mDefault; }
    void setDefault(const DsValue& value) { mDefault = value; }

    // Sources and the run-time cycle write through this reference.
    DsValue& value() { return mValue; }
    const DsValue& value() const { return mValue; }

    void setDsProperty(int id, DsValue value) { mProperties[id] = std::move(value); }
    // A missing id is inserted first as {"0", 0}.
    DsValue& dsProperty(int id) { return mProperties[id]; }
    const std::unordered_map<int, DsValue>& dsProperties() const { return mProperties; }

private:
    std::string mName;
    DsValue mDefault;
    DsValue mValue;
    std::string mOutput;
    std::unordered_map<int, DsValue> mProperties;
};

} // namespace Quarn2D
