// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSource.h"
#include "DataSource/DataSourceInt.h"
#include "Foundation/SmartPtr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace Quarn2D;

namespace {

// Builds a description with the given id, name and default. Tests pass it to addProperty for
// source settings and to addParameterProperty for per-variable parameters.
DsProperty description(int id, const std::string& name, DsValue value)
{
    DsProperty p;
    p.setId(id);
    p.setName(name);
    p.setDefault(value);
    return p;
}

} // namespace

TEST(DataSourceTest, NewSourceIsAnEmptyEnabledSource)
{
    DataSource source;
    EXPECT_TRUE(source.enabled());
    EXPECT_TRUE(source.variables().empty());
    EXPECT_EQ(source.info()->name, "Empty Datasource");
    EXPECT_EQ(source.info()->userName, "");
    EXPECT_EQ(source.info()->id, 0);
    EXPECT_EQ(source.info()->create, nullptr);
    EXPECT_TRUE(source.info()->properties.empty());
    EXPECT_TRUE(source.info()->parameterProperties.empty());
}

TEST(DataSourceTest, SettingsTakeDefaultsAndReplacements)
{
    DataSource source;
    // addProperty makes the default the current value of id 2, so dsProperty(2) reads "5" and 5
    // before anything is set.
    source.addProperty(description(2, "Port", DsValue{"5", 5}));
    EXPECT_EQ(source.dsProperty(2).text, "5");
    EXPECT_EQ(source.dsProperty(2).number, 5);
    source.setDsProperty(2, DsValue{"7", 7});
    EXPECT_EQ(source.dsProperty(2).number, 7);
    // Registering again restores the default.
    source.addProperty(description(2, "Port", DsValue{"5", 5}));
    EXPECT_EQ(source.dsProperty(2).number, 5);
    // Registering id 2 a second time appends a second entry instead of merging with the first, so
    // the list holds two descriptions for the same id.
    EXPECT_EQ(source.info()->properties.size(), 2u);

    // An id that was never registered or set reads back as text "0" and number 0, not as an error.
    const DsValue missing = source.dsProperty(9);
    EXPECT_EQ(missing.text, "0");
    EXPECT_EQ(missing.number, 0);
}

TEST(DataSourceTest, AddVariableGivesEveryParameterItsDefault)
{
    DataSource source;
    source.addParameterProperty(description(0, "Offset", DsValue{"3", 3}));
    source.addParameterProperty(description(1, "Type", DsValue{"6", 6}));
    DsVariable variable;
    variable.setName("speed");
    // The variable brings its own 99 for parameter 0, and a value for id 5, which no description
    // names.
    variable.setDsProperty(0, DsValue{"99", 99});
    variable.setDsProperty(5, DsValue{"kept", 1});
    source.addVariable(variable);

    ASSERT_EQ(source.variables().size(), 1u);
    DsVariable& added = source.variables()[0];
    EXPECT_EQ(added.name(), "speed");
    // addVariable overwrites parameter 0 with the registered default 3, discarding the 99.
    // Parameter 1 gets 6 although the variable never set it. Id 5 has no description, so it keeps
    // "kept".
    EXPECT_EQ(added.dsProperty(0).number, 3);
    EXPECT_EQ(added.dsProperty(1).number, 6);
    EXPECT_EQ(added.dsProperty(5).text, "kept");
}

TEST(DataSourceTest, InfoIsChangedInPlace)
{
    DataSource source;
    // info() points at the source's own info, so a field written through it shows in later reads,
    // alongside what setName and setId change.
    source.info()->userName = "Plant";
    source.setName("Renamed");
    source.setId(42);
    EXPECT_EQ(source.info()->userName, "Plant");
    EXPECT_EQ(source.info()->name, "Renamed");
    EXPECT_EQ(source.info()->id, 42);

    DataSource::RunValues table;
    source.setRunValues(&table);
    source.setEnabled(false);
    EXPECT_FALSE(source.enabled());
}

// Worked cases: 7.5 gives 8 and -2.5 gives -3 (halves go away from zero), while 2.4999 gives 2.
// 1e300 and INFINITY clamp to hi. NaN gives lo, which is INT_MIN in one case and 0 in the other.
// 65506.6 rounds to 65507, which is exactly hi.
TEST(DataSourceTest, RoundSettingHalfAwayFromZeroWithinRange)
{
    const struct
    {
        double number;
        int lo, hi;
        int result;
    } cases[] = {
        {7.5, INT_MIN, INT_MAX, 8},    {-0.4, INT_MIN, INT_MAX, 0},  {-0.6, INT_MIN, INT_MAX, -1},
        {-2.5, INT_MIN, INT_MAX, -3},  {2.4999, INT_MIN, INT_MAX, 2}, {1e300, INT_MIN, INT_MAX, INT_MAX},
        {-1e300, INT_MIN, INT_MAX, INT_MIN}, {NAN, INT_MIN, INT_MAX, INT_MIN}, {INFINITY, 0, 65507, 65507},
        {-3, 0, 65507, 0},             {65506.6, 0, 65507, 65507},   {NAN, 0, 10, 0},
    };
    for (const auto& c : cases) {
        // The label names the input number in any failure, since every case runs through the same
        // line.
        SCOPED_TRACE(c.number);
        EXPECT_EQ(DataSource::roundSetting(c.number, c.lo, c.hi), c.result);
    }
}

// The text follows printf "%f": always six decimals and never an exponent. So 1e300 prints as 301
// integer digits plus ".000000", 308 characters in all, starting with the digits "10".
TEST(DataSourceTest, NumberTextIsPrintfFixed)
{
    EXPECT_EQ(DataSource::numberText(1.0), "1.000000");
    EXPECT_EQ(DataSource::numberText(-0.5), "-0.500000");
    const std::string big = DataSource::numberText(1e300);
    EXPECT_EQ(big.size(), 301u + 7u);
    EXPECT_EQ(big.substr(0, 2), "10");
    EXPECT_EQ(big.substr(big.size() - 7), ".000000");
}

TEST(DataSourceIntTest, KeepsWhatIsWritten)
{
    // The handle takes the created internal source. It is id 5 and registers no settings or
    // parameters of its own.
    SmartPtr<DataSource> source(DataSourceInt::create());
    EXPECT_EQ(source->info()->name, "Internal Data");
    EXPECT_EQ(source->info()->userName, "InternalData");
    EXPECT_EQ(source->info()->id, 5);
    EXPECT_TRUE(source->info()->properties.empty());
    EXPECT_TRUE(source->info()->parameterProperties.empty());

    DsVariable variable;
    variable.setName("level");
    variable.setDefault(DsValue{"4", 4});
    variable.value() = DsValue{"4", 4};
    source->addVariable(variable);
    // calculate between startView and stopView leaves a value as it was written. The 4 set before
    // adding survives a frame, and the 9 written between frames survives another frame and
    // stopView.
    source->startView();
    source->calculate();
    EXPECT_EQ(source->variables()[0].value().number, 4);
    source->variables()[0].value() = DsValue{"9", 9};
    source->calculate();
    source->stopView();
    EXPECT_EQ(source->variables()[0].value().text, "9");
    EXPECT_EQ(source->variables()[0].value().number, 9);
}
