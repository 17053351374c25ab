// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource.h"
#include "T_Parser.h"

#include <set>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn2D {

// Formulas: every variable computes a formula over the running view's
// values, read by bare name, so it can combine the variables of every source
// and the results of its own other formulas.
class DataSourceCalculator : public DataSource
{
public:
    enum EParameter { ParamFormula = 0 };

    // One compiled formula and the variable it computes.
    struct Variable
    {
        T_Parser parser;
        DsVariable* variable = nullptr;
        double* result = nullptr; // the run-value entry it publishes to, once bound
    };

    DataSourceCalculator();
    ~DataSourceCalculator() override;
    // Copies would share the compiled token stacks.
    DataSourceCalculator(const DataSourceCalculator&) = delete;
    DataSourceCalculator& operator=(const DataSourceCalculator&) = delete;

    static DataSource* create();

    DataSourceInfo* info() override;
    // Compiles every formula, each after the formulas it references.
    void startView() override;
    // Drops the compiled formulas: they point into the variable list.
    void stopView() override;
    // Evaluates the formulas in compile order and publishes each result at once.
    void calculate() override;
    // A new table drops every entry bound in the old one.
    void setRunValues(RunValues* table) override;

    // Compiles the formulas of the variables called name after those they
    // reference; a name already taken up by this compilation is skipped.
    void addVariable(const std::string& name);
    using DataSource::addVariable;

    // The run-value table's number under name (an absent name is entered as
    // 0); 1.0 without a table.
    double getVariable(const std::string& name);
    static double getVariableS(void* source, const std::string& name);
    // The run-value entry of name, entered as 0 when absent; null without a
    // table. Entries of the node-based table stay put until it is emptied at
    // the next start, so a formula binds each name once per run.
    double* bindVariable(const char* name);
    static double* bindVariableS(void* source, const char* name);

    // Names of the compiled formulas in evaluation order.
    std::vector<std::string> compiledOrder() const;

private:
    // Positions in the variable list of every variable name.
    using VariableIndex = std::unordered_map<std::string, std::vector<size_t>>;

    VariableIndex variableIndex() const;
    void compile(const std::string& name, const VariableIndex& index);
    void clearCompiled();
    void unbindAll();

    std::vector<Variable> mCompiled;
    std::set<std::string> mCompiledNames;
};

// Type 6, "Calculator".
DataSourceInfo getDsInfoCalculator();

} // namespace Quarn2D
