// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSourceCalculator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Quarn2D;

namespace {

using Names = std::vector<std::string>;

// A calculator run the way a running view drives it: the view's run-value
// table handed over, started, one calculate per frame.
class DataSourceCalculatorTest : public testing::Test
{
protected:
    // Stores the formula as the parameter's text, with number 0, on the variable just added.
    void add(const std::string& name, const std::string& formula)
    {
        DsVariable variable;
        variable.setName(name);
        mSource.addVariable(variable);
        mSource.variables().back().setDsProperty(DataSourceCalculator::ParamFormula, DsValue{formula, 0.0});
    }

    // The table is handed over before startView, the order used throughout these tests.
    void start()
    {
        mSource.setRunValues(&mTable);
        mSource.startView();
    }

    double value(size_t index) const { return mSource.variables().at(index).value().number; }

    DataSourceCalculator mSource;
    DataSource::RunValues mTable;
};

} // namespace

TEST_F(DataSourceCalculatorTest, DescribesItsFormulaParameter)
{
    DataSourceInfo* info = mSource.info();
    EXPECT_EQ(info->name, "Calculator");
    EXPECT_EQ(info->userName, "Calculator");
    EXPECT_EQ(info->id, 6);
    EXPECT_EQ(info->create, &DataSourceCalculator::create);
    EXPECT_TRUE(info->properties.empty());
    ASSERT_EQ(info->parameterProperties.size(), 1u);
    const DsProperty& formula = info->parameterProperties[0];
    EXPECT_EQ(formula.id(), 0);
    EXPECT_EQ(formula.name(), "Y =");
    EXPECT_EQ(formula.type(), DsTextMultiLine);
    EXPECT_EQ(formula.dsDefault().text, "0");
    EXPECT_EQ(formula.dsDefault().number, 0.0);

    // A new variable's formula is 0.
    DsVariable variable;
    variable.setName("v");
    variable.value().number = 42.0;
    mSource.addVariable(variable);
    EXPECT_EQ(mSource.variables()[0].dsProperty(DataSourceCalculator::ParamFormula).text, "0");
    // One frame replaces the preset number 42 with the result of the default formula, 0.
    start();
    mSource.calculate();
    EXPECT_EQ(value(0), 0.0);
}

// The variables are listed a, b, c, but each reads the next. The compile order puts every
// referenced variable before its reader, so one frame gives c = 5, b = 5*2 = 10 and a = 10+1 = 11.
TEST_F(DataSourceCalculatorTest, CompilesReferencesFirstAndEvaluatesThemInOneFrame)
{
    add("a", "b+1");
    add("b", "c*2");
    add("c", "5");
    mSource.variables()[0].value().text = "old";
    // A preset entry whose text must survive the frame.
    mTable["a"] = DsValue{"kept", 0.0};
    start();
    EXPECT_EQ(mSource.compiledOrder(), (Names{"c", "b", "a"}));

    mSource.calculate();
    EXPECT_EQ(value(2), 5.0);
    EXPECT_EQ(value(1), 10.0);
    EXPECT_EQ(value(0), 11.0);
    EXPECT_EQ(mTable.at("c").number, 5.0);
    EXPECT_EQ(mTable.at("b").number, 10.0);
    EXPECT_EQ(mTable.at("a").number, 11.0);
    // Only the numbers are written; new entries read "0" as text.
    EXPECT_EQ(mSource.variables()[0].value().text, "old");
    EXPECT_EQ(mTable.at("a").text, "kept");
    EXPECT_EQ(mTable.at("c").text, "0");
}

// a = a+1 reads its own table entry, starting from 0 when there is none, so frames 1 to 3 give
// start + 1, + 2, + 3. Each case builds its own source and table.
TEST_F(DataSourceCalculatorTest, SelfReferenceCountsUpFromTheTable)
{
    const struct
    {
        const char* name;
        bool preset; // the view wrote the variable's default into the table
        double start;
    } cases[] = {{"empty table", false, 0.0}, {"default 10", true, 10.0}, {"default -2.5", true, -2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSourceCalculator source;
        DsVariable variable;
        variable.setName("a");
        source.addVariable(variable);
        source.variables()[0].setDsProperty(DataSourceCalculator::ParamFormula, DsValue{"a+1", 0.0});
        DataSource::RunValues table;
        if (c.preset)
            table["a"] = DsValue{"", c.start};
        source.setRunValues(&table);
        source.startView();
        EXPECT_EQ(source.compiledOrder(), (Names{"a"}));
        for (int frame = 1; frame <= 3; ++frame) {
            source.calculate();
            EXPECT_EQ(source.variables()[0].value().number, c.start + frame);
            EXPECT_EQ(table.at("a").number, c.start + frame);
        }
        source.stopView();
    }
}

// speed comes from the table, so y = 7*2 + 0 + 3 = 17. The name x, absent before, is entered as 0
// with text "0", while speed is left as it was.
TEST_F(DataSourceCalculatorTest, ReadsTheTableByBareNameAndEntersUnknownNamesAsZero)
{
    add("y", "speed*2 + x + 3");
    mTable["speed"] = DsValue{"7", 7.0}; // written by another source
    start();
    EXPECT_EQ(mSource.compiledOrder(), (Names{"y"}));
    mSource.calculate();
    EXPECT_EQ(value(0), 17.0);
    ASSERT_EQ(mTable.count("x"), 1u);
    EXPECT_EQ(mTable.at("x").text, "0");
    EXPECT_EQ(mTable.at("x").number, 0.0);
    EXPECT_EQ(mTable.at("speed").number, 7.0);
}

// With no setRunValues call every name reads 1, so x*2 + 3 gives 1*2 + 3 = 5.
TEST_F(DataSourceCalculatorTest, WithoutTableEveryNameReadsOne)
{
    add("y", "x*2 + 3");
    mSource.startView();
    mSource.calculate();
    EXPECT_EQ(value(0), 5.0);
    EXPECT_EQ(mSource.getVariable("anything"), 1.0);
}

TEST_F(DataSourceCalculatorTest, MutualReferencesCompileOnceAndReadThePreviousFrame)
{
    add("a", "b+1");
    add("b", "a+1");
    start();
    // a is taken up first, so b reads a's value of the previous frame.
    EXPECT_EQ(mSource.compiledOrder(), (Names{"b", "a"}));
    // Frame 1: b = 0+1 = 1, then a = 1+1 = 2. Frame 2: b = 2+1 = 3, then a = 4. Each variable is
    // compiled only once even though they read each other.
    mSource.calculate();
    EXPECT_EQ(value(1), 1.0);
    EXPECT_EQ(value(0), 2.0);
    mSource.calculate();
    EXPECT_EQ(value(1), 3.0);
    EXPECT_EQ(value(0), 4.0);
}

TEST_F(DataSourceCalculatorTest, VariablesSharingANameAreBothCompiled)
{
    add("sum", "a*10");
    add("a", "1");
    add("a", "2");
    start();
    // Both variables named a come before sum, which reads a; sum = 2*10 = 20.
    EXPECT_EQ(mSource.compiledOrder(), (Names{"a", "a", "sum"}));
    mSource.calculate();
    EXPECT_EQ(value(1), 1.0);
    EXPECT_EQ(value(2), 2.0);
    // The later one wrote the table last.
    EXPECT_EQ(value(0), 20.0);
}

TEST_F(DataSourceCalculatorTest, StopDropsTheFormulasAndStartCompilesAfresh)
{
    add("a", "a+1");
    start();
    mSource.calculate();
    mSource.stopView();
    EXPECT_TRUE(mSource.compiledOrder().empty());

    // Between runs the variable list may change and move in memory; a
    // frame after the stop evaluates nothing.
    for (int i = 0; i < 40; ++i)
        add("n" + std::to_string(i), "a*100");
    mSource.variables()[0].setDsProperty(DataSourceCalculator::ParamFormula, DsValue{"a+5", 0.0});
    // a keeps the 1 from the frame before the stop, although its formula now says a+5.
    mSource.calculate();
    EXPECT_EQ(value(0), 1.0);

    // The restart compiles all 41 variables. a reads its table entry 1 left from the first run,
    // giving 6, and each n then reads the new a: 6*100 = 600.
    start();
    EXPECT_EQ(mSource.compiledOrder().size(), 41u);
    mSource.calculate();
    EXPECT_EQ(value(0), 6.0);
    EXPECT_EQ(value(40), 600.0);
}

// v19999 = 1 and each of the 19999 steps toward v0 adds 1, so a single frame gives v0 = 20000.
// This only works if the order runs from the last variable to the first.
TEST_F(DataSourceCalculatorTest, LongChainOfReferencesCompilesInOrder)
{
    // v0 = v1+1, v1 = v2+1, ...: as deep as a view file cares to make it.
    const int n = 20000;
    for (int i = 0; i < n - 1; ++i)
        add("v" + std::to_string(i), "v" + std::to_string(i + 1) + "+1");
    add("v" + std::to_string(n - 1), "1");
    start();
    const Names order = mSource.compiledOrder();
    ASSERT_EQ(order.size(), size_t(n));
    EXPECT_EQ(order.front(), "v" + std::to_string(n - 1));
    EXPECT_EQ(order.back(), "v0");
    mSource.calculate();
    EXPECT_EQ(value(0), double(n));
}

// Switches to a locale other than "C" first, and stops if that locale is not installed. After
// start, LC_NUMERIC must read "C" again, and "0.5*4" still evaluates to 2.
TEST_F(DataSourceCalculatorTest, StartSetsTheNumericCLocale)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    add("half", "0.5*4");
    start();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    mSource.calculate();
    EXPECT_EQ(value(0), 2.0);
}

namespace {

// The documented evaluation by name: the formulas in compile order, every
// read looked up in the table (entered as 0 when absent, 1.0 without a
// table), every result written back at once.
struct ByName
{
    // Mirrors the calculator's table; hasTable false makes every read return 1.0 and skips the
    // writes.
    DataSource::RunValues table;
    bool hasTable = true;

    // Read callback for the parser; self is the model set as data source. operator[] enters a
    // missing name as a zero entry, as the calculator does.
    static double read(void* self, const std::string& name)
    {
        ByName* model = static_cast<ByName*>(self);
        return model->hasTable ? model->table[name].number : 1.0;
    }

    // Evaluates every formula afresh each frame, in the calculator's compile order. Each result is
    // written at once, so later formulas of the same frame read it.
    void frame(DataSourceCalculator& source)
    {
        // Keyed by name, so with two variables of one name the later formula wins; the binding
        // cases use distinct names.
        std::map<std::string, std::string> formulas;
        for (DsVariable& variable : source.variables())
            formulas[variable.name()] = variable.dsProperty(DataSourceCalculator::ParamFormula).text;
        for (const std::string& name : source.compiledOrder()) {
            // Each formula is parsed, given the read callback and this model as data source,
            // evaluated, then released before the next one.
            T_Parser parser;
            parser.text = formulas.at(name).c_str();
            parse(&parser);
            setVarFunc(&parser, &ByName::read);
            setDataSource(&parser, this);
            const double x = evaluate(&parser);
            cleanup(&parser);
            if (hasTable)
                table[name].number = x;
        }
    }
};

using Table = std::map<std::string, double>;

// Keeps only the numbers, since the model reproduces numbers and not the texts of entries.
Table numbers(const DataSource::RunValues& table)
{
    Table result;
    for (const auto& entry : table)
        result[entry.first] = entry.second.number;
    return result;
}

} // namespace

// Runs each case for five frames on the calculator and on ByName side by side. After every frame
// both tables must hold the same numbers, and each variable must equal its table entry.
TEST(DataSourceCalculatorBindingTest, EveryFrameMatchesEvaluationByName)
{
    // What happens before a frame, on both the calculator and the model.
    using Step = std::function<void(int frame, DataSourceCalculator&, DataSource::RunValues*& table, ByName&)>;
    // The step for cases with nothing to change between frames.
    const Step nothing = [](int, DataSourceCalculator&, DataSource::RunValues*&, ByName&) {};
    // In "counts itself up", frame 1 gives a = 10+1 = 11, then b = 11*11 - 0 = 121, since b has no
    // entry yet and reads 0.
    const struct
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> formulas;
        Table preset;
        bool withTable;
        Step before;
    } cases[] = {
        {"counts itself up", {{"a", "a+1"}, {"b", "a*a - b"}}, {{"a", 10.0}}, true, nothing},
        {"two formulas read each other", {{"a", "b+1"}, {"b", "a*2 > 9 ? a/3 : a+2"}}, {}, true, nothing},
        {"bare name of another source",
         {{"y", "speed*2 + sin(speed)"}},
         {{"speed", 1.5}},
         true,
         [](int frame, DataSourceCalculator&, DataSource::RunValues*& table, ByName& model) {
             // Another source's value as the run cycle stores it each frame.
             (*table)["speed"].number = frame * 0.25;
             // Both sides get the same value, so frame 1 already reads 0.25 instead of the preset
             // 1.5.
             model.table["speed"].number = frame * 0.25;
         }},
        {"absent name", {{"y", "x + missing*3 + 1"}, {"z", "missing - y"}}, {}, true, nothing},
        {"run without table", {{"y", "x*2 + y"}, {"z", "y+1"}}, {}, false, nothing},
        {"restart after a formula changed",
         {{"a", "a+1"}, {"b", "a+c"}},
         {{"c", 4.0}},
         true,
         [](int frame, DataSourceCalculator& source, DataSource::RunValues*& table, ByName& model) {
             if (frame != 3)
                 return;
             // Stopping drops the compiled formulas, so the startView below compiles the changed
             // ones.
             source.stopView();
             // Now b reads a name nothing read before, and a reads b.
             source.variables()[1].setDsProperty(DataSourceCalculator::ParamFormula, DsValue{"fresh - a", 0.0});
             source.variables()[0].setDsProperty(DataSourceCalculator::ParamFormula, DsValue{"b*2", 0.0});
             // A new run empties the table, as the view does.
             table->clear();
             model.table.clear();
             source.startView();
         }},
        {"a new table mid-run",
         {{"a", "a+1"}, {"b", "a+other"}},
         {{"other", 2.0}},
         true,
         [](int frame, DataSourceCalculator& source, DataSource::RunValues*& table, ByName& model) {
             if (frame != 2)
                 return;
             // Static, so the table outlives the step that installs it; the assignment restores
             // its single entry for each use.
             static DataSource::RunValues replacement;
             replacement = {{"other", DsValue{"", 100.0}}};
             // The loop's pointer changes too, so the later comparisons read the new table. Frame
             // 2 then finds no a: a = 0+1 = 1 and b = 1+100 = 101.
             table = &replacement;
             source.setRunValues(table);
             model.table = replacement;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSourceCalculator source;
        for (const auto& formula : c.formulas) {
            DsVariable variable;
            variable.setName(formula.first);
            source.addVariable(variable);
            source.variables().back().setDsProperty(DataSourceCalculator::ParamFormula,
                                                    DsValue{formula.second, 0.0});
        }
        DataSource::RunValues own;
        // A null pointer when the case runs without a table, matching model.hasTable.
        DataSource::RunValues* table = c.withTable ? &own : nullptr;
        ByName model;
        model.hasTable = c.withTable;
        for (const auto& entry : c.preset) {
            own[entry.first] = DsValue{"", entry.second};
            model.table[entry.first] = DsValue{"", entry.second};
        }
        source.setRunValues(table);
        source.startView();
        for (int frame = 1; frame <= 5; ++frame) {
            SCOPED_TRACE(frame);
            // Runs before either side computes the frame, and may replace table through its
            // reference.
            c.before(frame, source, table, model);
            source.calculate();
            model.frame(source);
            if (table) {
                EXPECT_EQ(numbers(*table), numbers(model.table));
            }
            for (const DsVariable& variable : source.variables())
                EXPECT_EQ(variable.value().number, model.hasTable ? model.table.at(variable.name()).number
                                                                  : variable.value().number);
        }
        if (!c.withTable) {
            // Every read is 1.0: y = 1*2 + 1, z = 1+1.
            EXPECT_EQ(source.variables()[0].value().number, 3.0);
            EXPECT_EQ(source.variables()[1].value().number, 2.0);
        }
        source.stopView();
    }
}
