// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSourceInfo.h"
#include "DsValue.h"
#include "DsVariable.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn2D {

// Polymorphic base of every data source, built-in or from a plug-in.
// Plug-ins derive from it across the library boundary, so the order of the
// virtual functions and of the members is part of the plug-in interface.
class DataSource
{
public:
    // The running view's values, keyed by bare variable name.
    using RunValues = std::unordered_map<std::string, DsValue>;

    DataSource();
    virtual ~DataSource();

    // Callers read the description and change it in place (the userName).
    virtual DataSourceInfo* info();
    // Prepares a run: read settings, open resources.
    virtual void startView();
    // Ends a run: release what startView opened.
    virtual void stopView();
    // One frame: bring every variable's current value up to date.
    virtual void calculate();

    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

    std::vector<DsVariable>& variables() { return mVariables; }
    const std::vector<DsVariable>& variables() const { return mVariables; }

    // The table is borrowed; the view that owns it outlives the run.
    virtual void setRunValues(RunValues* table) { mRunValues = table; }

    // Registers an own setting and takes its default as the current value.
    void addProperty(DsProperty description);
    void addParameterProperty(DsProperty description);
    void setDsProperty(int id, DsValue value);
    // A missing id is inserted first as {"0", 0}.
    DsValue dsProperty(int id);

    // Gives the variable every per-variable setting's default, then appends it.
    void addVariable(DsVariable variable);

    void setName(const std::string& name) { mInfo.name = name; }
    void setId(unsigned id) { mInfo.id = static_cast<int>(id); }

    // A setting number as an integer: rounded half away from zero and
    // clamped to lo..hi; NaN gives lo.
    static int roundSetting(double number, int lo, int hi);
    // The "%f" form of a number.
    static std::string numberText(double number);

protected:
    std::unordered_map<int, DsValue> mSettings;
    std::vector<DsVariable> mVariables;
    RunValues* mRunValues = nullptr;
    DataSourceInfo mInfo;
    bool mEnabled = true;
};

} // namespace Quarn2D
