// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSourceCalculator.h"

#include <clocale>
#include <utility>

namespace Quarn2D {

DataSourceInfo getDsInfoCalculator()
{
    DataSourceInfo info;
    info.name = "Calculator";
    info.userName = "Calculator";
    info.id = 6;
    info.create = &DataSourceCalculator::create;
    return info;
}

DataSourceCalculator::DataSourceCalculator()
{
    mInfo = getDsInfoCalculator();

    DsProperty p;
    p.setId(ParamFormula);
    p.setName("Y =");
    p.setType(DsTextMultiLine);
    p.setRange(0.0, 0.0);
    p.setStep(1.0);
    p.setPrecision(0);
    p.setDefault(DsValue{"0", 0.0});
    addParameterProperty(p);
}

DataSourceCalculator::~DataSourceCalculator()
{
    clearCompiled();
}

DataSource* DataSourceCalculator::create()
{
    return new DataSourceCalculator;
}

DataSourceInfo* DataSourceCalculator::info()
{
    return DataSource::info();
}

void DataSourceCalculator::startView()
{
    clearCompiled();
    const VariableIndex index = variableIndex();
    for (const DsVariable& variable : mVariables)
        compile(variable.name(), index);
    // Kept for the rest of the process; the formulas themselves read numbers
    // with "." whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
}

void DataSourceCalculator::stopView()
{
    // Nothing evaluated later may point into a variable list that the editor
    // is free to change between runs.
    clearCompiled();
}

void DataSourceCalculator::calculate()
{
    for (Variable& compiled : mCompiled) {
        const double x = evaluate(&compiled.parser);
        compiled.variable->value().number = x;
        if (!mRunValues)
            continue;
        if (!compiled.result)
            compiled.result = &(*mRunValues)[compiled.variable->name()].number;
        *compiled.result = x;
    }
}

void DataSourceCalculator::addVariable(const std::string& name)
{
    compile(name, variableIndex());
}

DataSourceCalculator::VariableIndex DataSourceCalculator::variableIndex() const
{
    VariableIndex index;
    for (size_t i = 0; i < mVariables.size(); ++i)
        index[mVariables[i].name()].push_back(i);
    return index;
}

void DataSourceCalculator::compile(const std::string& name, const VariableIndex& index)
{
    // A walk with an explicit stack in place of recursion: a view file may
    // chain any number of formulas, each referencing the next. Each frame
    // compiles the variables of one name in list order and takes up every
    // name its current formula references before appending that formula,
    // which gives the order of the plain recursive walk.
    struct Frame
    {
        const std::vector<size_t>* variables = nullptr; // of this name, in list order
        size_t next = 0;        // next of those to compile
        bool parsing = false;   // compiled holds the formula of variables[next - 1]
        size_t reference = 0;   // next entry of the parser's names to take up
        Variable compiled;
    };

    std::vector<Frame> frames;
    const auto enter = [&](const std::string& n) {
        if (!mCompiledNames.insert(n).second)
            return;
        const auto found = index.find(n);
        if (found == index.end())
            return; // names of other sources compile nothing
        Frame frame;
        frame.variables = &found->second;
        frames.push_back(std::move(frame));
    };

    enter(name);
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (!frame.parsing) {
            if (frame.next == frame.variables->size()) {
                frames.pop_back();
                continue;
            }
            DsVariable& variable = mVariables[(*frame.variables)[frame.next++]];
            frame.compiled = Variable();
            // The text is read during parse only.
            frame.compiled.parser.text = variable.dsProperty(ParamFormula).text.c_str();
            parse(&frame.compiled.parser);
            setVarFunc(&frame.compiled.parser, &DataSourceCalculator::getVariableS);
            setSlotFunc(&frame.compiled.parser, &DataSourceCalculator::bindVariableS);
            setDataSource(&frame.compiled.parser, this);
            frame.compiled.variable = &variable;
            frame.parsing = true;
            frame.reference = 0;
        }
        if (frame.reference < frame.compiled.parser.names.size()) {
            // enter may grow frames, which moves frame: copy the name first.
            const std::string reference = frame.compiled.parser.names[frame.reference++];
            enter(reference);
            continue;
        }
        mCompiled.push_back(frame.compiled);
        frame.parsing = false;
    }
}

double DataSourceCalculator::getVariable(const std::string& name)
{
    if (!mRunValues)
        return 1.0;
    return (*mRunValues)[name].number;
}

double DataSourceCalculator::getVariableS(void* source, const std::string& name)
{
    return static_cast<DataSourceCalculator*>(source)->getVariable(name);
}

double* DataSourceCalculator::bindVariable(const char* name)
{
    if (!mRunValues)
        return nullptr;
    return &(*mRunValues)[name].number;
}

double* DataSourceCalculator::bindVariableS(void* source, const char* name)
{
    return static_cast<DataSourceCalculator*>(source)->bindVariable(name);
}

void DataSourceCalculator::setRunValues(RunValues* table)
{
    DataSource::setRunValues(table);
    unbindAll();
}

void DataSourceCalculator::unbindAll()
{
    for (Variable& compiled : mCompiled) {
        unbindSlots(&compiled.parser);
        compiled.result = nullptr;
    }
}

std::vector<std::string> DataSourceCalculator::compiledOrder() const
{
    std::vector<std::string> names;
    names.reserve(mCompiled.size());
    for (const Variable& compiled : mCompiled)
        names.push_back(compiled.variable->name());
    return names;
}

void DataSourceCalculator::clearCompiled()
{
    for (Variable& compiled : mCompiled)
        cleanup(&compiled.parser);
    mCompiled.clear();
    mCompiledNames.clear();
}

} // namespace Quarn2D
