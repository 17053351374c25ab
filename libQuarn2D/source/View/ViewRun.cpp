// SPDX-License-Identifier: GPL-3.0-or-later
// Run time of a view: start, one frame, stop, variable binding and renaming.
#include "View.h"

namespace Quarn2D {

void View::startView()
{
    if (mRunMode)
        return;
    mRunMode = true;
    mPause = false;
    runValues.clear();
    mBindLayout.clear();
    assignVariables(mObjects);
    buildVariableMap();
    setDefaults();
    resetMouseActions(mObjects);
    checkMouseActions(mObjects);
    resetGeometryActions(mObjects);
    checkGeometryActions(mObjects);
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources) {
        source->setRunValues(&runValues);
        source->startView();
    }
}

void View::calculateRun()
{
    // The run flag is not tested: a step before startView calculates all the same.
    if (mPause)
        return;
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources) {
        if (!source->enabled())
            continue;
        source->calculate();
        // Checked once per source rather than per output link: a source's
        // variable list does not change while it is being copied out.
        const bool mapCurrent = variableMapCurrent();
        for (DsVariable& variable : source->variables()) {
            const DsValue& value = variable.value();
            runValues[variable.name()] = value;
            const std::string output = variable.output();
            if (output.empty() || !mapCurrent)
                continue;
            auto it = mVariableMap.find(output);
            if (it != mVariableMap.end())
                it->second->value() = value;
        }
    }
}

void View::stopView()
{
    if (!mRunMode)
        return;
    mRunMode = false;
    mPause = false;
    restoreRuntimeActions(mObjects);
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources)
        source->stopView();
    // The map and the actions keep their variables, so a host can still read
    // and write by name after the run; both are voided by the layout checks
    // once the editor changes a variable list, and the next start rebuilds.
    mBindLayout = mMapLayout;
}

bool View::setVariable(const std::string& name, const DsValue& value)
{
    DsVariable* variable = mappedVariable(name);
    if (!variable)
        return false;
    variable->value() = value;
    return true;
}

bool View::getVariable(const std::string& name, DsValue& value)
{
    DsVariable* variable = mappedVariable(name);
    if (!variable)
        return false;
    value = variable->value();
    return true;
}

DsVariable* View::findVariable(const std::string& reference)
{
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources) {
        for (DsVariable& variable : source->variables()) {
            if (qualifiedName(*source, variable) == reference)
                return &variable;
        }
    }
    return nullptr;
}

void View::clearVariableMap()
{
    mVariableMap.clear();
    mMapLayout.clear();
}

void View::assignVariables(PtrList<Object>& list)
{
    // What findVariable answers, for every qualified name at once (emplace
    // keeps the first match), so a large drawing binds without a scan per action.
    QualifiedIndex index;
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources) {
        for (DsVariable& variable : source->variables())
            index.emplace(qualifiedName(*source, variable), &variable);
    }
    assignVariables(list, index);
}

void View::assignVariables(PtrList<Object>& list, const QualifiedIndex& index)
{
    for (SmartPtr<Object>& object : list) {
        for (SmartPtr<Action>& action : object->actions()) {
            auto it = index.find(action->actionParameter().variable);
            action->setVariable(it == index.end() ? nullptr : it->second);
            action->calcTextFormat();
        }
        assignVariables(object->objects(), index);
    }
}

void View::buildVariableMap()
{
    clearVariableMap();
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources) {
        std::vector<DsVariable>& variables = source->variables();
        // A later source wins the bare name.
        for (DsVariable& variable : variables) {
            mVariableMap[variable.name()] = &variable;
            mVariableMap[qualifiedName(*source, variable)] = &variable;
        }
        mMapLayout.push_back(MapLayout{source.get(), variables.data(), variables.size()});
    }
}

void View::setDefaults()
{
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources) {
        for (DsVariable& variable : source->variables())
            variable.value() = variable.dsDefault();
    }
}

void View::checkMouseActions(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        for (SmartPtr<Action>& action : object->actions()) {
            if (action->type() != ActionMouseInput)
                continue;
            object->setHasMouseAction(true);
            const EMouseAction kind = action->actionParameterMouse().mouseAction;
            if (kind == MouseHoverEnter || kind == MouseHoverLeave)
                object->setHasMouseHoverAction(true);
        }
        checkMouseActions(object->objects());
    }
}

void View::resetMouseActions(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        object->setHasMouseAction(false);
        object->setHasMouseHoverAction(false);
        resetMouseActions(object->objects());
    }
}

void View::resetGeometryActions(PtrList<Object>& list)
{
    // The setter clears every descendant as well.
    for (SmartPtr<Object>& object : list)
        object->setHasGeometryAction(false);
}

void View::checkGeometryActions(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        for (SmartPtr<Action>& action : object->actions()) {
            const EActionType type = action->type();
            if (type == ActionLineWidth || type == ActionSegment || type == ActionTranslateNode) {
                object->setHasGeometryAction(true);
                break;
            }
        }
        object->saveRuntimeActions();
        object->setRuntimeSaved(true);
        checkGeometryActions(object->objects());
    }
}

void View::restoreRuntimeActions(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        // Saved values are those of the run that saved them: once restored,
        // they are stale for an object the next run does not save again.
        if (object->runtimeSaved()) {
            object->restoreRuntimeActions();
            object->setRuntimeSaved(false);
        }
        restoreRuntimeActions(object->objects());
    }
}

void View::renameVariable(const std::string& oldReference, const std::string& newReference)
{
    renameVariable(mObjects, oldReference, newReference);
}

void View::renameVariable(PtrList<Object>& list, const std::string& oldReference,
                          const std::string& newReference)
{
    for (SmartPtr<Object>& object : list) {
        for (SmartPtr<Action>& action : object->actions()) {
            ActionParameter parameter = action->actionParameter();
            if (parameter.variable != oldReference)
                continue;
            parameter.variable = newReference;
            action->setActionParameter(parameter);
        }
        renameVariable(object->objects(), oldReference, newReference);
    }
    for (SmartPtr<DataSource>& source : mCurrentData->mDataSources) {
        source->calculate();
        for (DsVariable& variable : source->variables()) {
            if (variable.output() == oldReference)
                variable.setOutput(newReference);
        }
    }
}

void View::renameDatasource(SmartPtr<DataSource> source, const std::string& newName)
{
    if (source.isNull())
        return;
    const std::string oldName = source->info()->userName;
    // Names first: the renaming calculates the sources in between.
    std::vector<std::string> names;
    for (const DsVariable& variable : source->variables())
        names.push_back(variable.name());
    for (const std::string& name : names)
        renameVariable(oldName + "." + name, newName + "." + name);
}

void View::findAndSelectVariable(PtrList<Object>& list, const std::string& reference)
{
    for (SmartPtr<Object>& object : list) {
        for (SmartPtr<Action>& action : object->actions()) {
            if (action->actionParameter().variable == reference)
                object->setSelected(true);
        }
        findAndSelectVariable(object->objects(), reference);
    }
}

std::string View::qualifiedName(DataSource& source, const DsVariable& variable)
{
    return source.info()->userName + "." + variable.name();
}

DsVariable* View::mappedVariable(const std::string& name)
{
    if (!variableMapCurrent())
        return nullptr;
    auto it = mVariableMap.find(name);
    return it == mVariableMap.end() ? nullptr : it->second;
}

bool View::layoutCurrent(const std::vector<MapLayout>& layout) const
{
    const PtrList<DataSource>& sources = mCurrentData->mDataSources;
    if (sources.size() != layout.size())
        return false;
    auto entry = layout.begin();
    for (auto it = sources.begin(); it != sources.end(); ++it, ++entry) {
        const std::vector<DsVariable>& variables = (*it)->variables();
        if (it->get() != entry->source || variables.data() != entry->variables ||
            variables.size() != entry->count)
            return false;
    }
    return true;
}

bool View::variableMapCurrent()
{
    // Variables or sources were added or removed since the map was built:
    // its pointers may dangle, so nothing reaches them until the next start.
    const bool current = !mMapLayout.empty() && layoutCurrent(mMapLayout);
    if (!current)
        clearVariableMap();
    return current;
}

void View::checkActionBinding()
{
    if (mRunMode || mBindLayout.empty() || layoutCurrent(mBindLayout))
        return;
    mBindLayout.clear();
    assignVariables(mObjects, QualifiedIndex());
}

} // namespace Quarn2D
