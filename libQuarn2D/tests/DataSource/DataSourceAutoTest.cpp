// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSourceAuto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

using namespace Quarn2D;

namespace {

// A source whose clock the test moves; each variable is one waveform.
class AutoFixture : public testing::Test
{
protected:
    // The source reads its clock through mNow, so each test chooses the time at which a frame is
    // computed.
    void SetUp() override
    {
        mSource.setClock([this] { return mNow; });
    }

    // Each parameter is stored as an empty text plus the number. The properties are set on the
    // list's last element, the variable just added.
    void addSignal(const std::string& name, double type, double frequency, double lo, double hi)
    {
        DsVariable variable;
        variable.setName(name);
        mSource.addVariable(variable);
        DsVariable& added = mSource.variables().back();
        added.setDsProperty(DataSourceAuto::ParamType, DsValue{"", type});
        added.setDsProperty(DataSourceAuto::ParamFrequency, DsValue{"", frequency});
        added.setDsProperty(DataSourceAuto::ParamMin, DsValue{"", lo});
        added.setDsProperty(DataSourceAuto::ParamMax, DsValue{"", hi});
    }

    // seconds count from 1.7e9, the clock value at which the tests call startView, so 0 is the
    // first frame of a run. Every call recomputes all variables and returns one of them.
    double valueAt(double seconds, size_t index = 0)
    {
        mNow = 1.7e9 + seconds;
        mSource.calculate();
        return mSource.variables().at(index).value().number;
    }

    DataSourceAuto mSource;
    double mNow = 1.7e9;
};

} // namespace

TEST(DataSourceAutoTest, DescribesItsParameters)
{
    DataSourceAuto source;
    EXPECT_EQ(source.info()->name, "Auto Data");
    EXPECT_EQ(source.info()->userName, "AutoData");
    EXPECT_EQ(source.info()->id, 1);
    EXPECT_TRUE(source.info()->properties.empty());
    const auto& params = source.info()->parameterProperties;
    ASSERT_EQ(params.size(), 4u);
    const struct
    {
        const char* name;
        EDataPropertyType type;
        const char* unit;
        double number;
        const char* text;
    } expected[] = {{"Type", DsComboBox, "", 0, "0.000000"},
                    {"Frequency", DsNumber, "Hz", 1, "1.000000"},
                    {"Min", DsTextLine, "", -1, "-1.000000"},
                    {"Max", DsTextLine, "", 1, "1.000000"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(params[i].id(), i);
        EXPECT_EQ(params[i].name(), expected[i].name);
        EXPECT_EQ(params[i].type(), expected[i].type);
        EXPECT_EQ(params[i].unit(), expected[i].unit);
        EXPECT_EQ(params[i].dsDefault().number, expected[i].number);
        EXPECT_EQ(params[i].dsDefault().text, expected[i].text);
    }
    // Only Frequency carries a range: 0.001 to 100 Hz, with three decimals.
    EXPECT_EQ(params[1].min(), 0.001);
    EXPECT_EQ(params[1].max(), 100.0);
    EXPECT_EQ(params[1].precision(), 3u);

    // Entries are listed in their own order, and each value is the kind number, not the position;
    // COS comes second with value 8.
    const auto entries = params[0].comboBoxEntries();
    const std::vector<std::pair<std::string, int>> choices = {{"SIN", 0},  {"COS", 8},           {"SAW 1", 5},
                                                              {"SAW 2", 6}, {"RECT", 7},          {"SIN HALF WAVE", 1},
                                                              {"TRIANGLE", 4}};
    ASSERT_EQ(entries.size(), choices.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, choices[i].first);
        EXPECT_EQ(entries[i].value, choices[i].second);
        EXPECT_EQ(entries[i].data != nullptr, choices[i].first == "SAW 1");
    }
    // Only the SAW 1 entry carries data; its first three 32-bit words are checked as 16, 16 and 4.
    const auto* picture = static_cast<const uint32_t*>(entries[2].data);
    EXPECT_EQ(picture[0], 16u);
    EXPECT_EQ(picture[1], 16u);
    EXPECT_EQ(picture[2], 4u);
}

TEST(DataSourceAutoTest, PhaseFoldsIntoOnePeriod)
{
    const struct
    {
        double frequency, t, phase;
    } cases[] = {
        {1, 0, 0}, {1, 0.25, 0.25}, {1, 1, 1}, {1, 2.25, 0.25}, {2, 1.5, 0},
        {-1, 0.25, 0.75}, {-1, 1, 1}, {0, 123, 0}, {0.5, 7, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz at " << c.t << " s");
        EXPECT_DOUBLE_EQ(DataSourceAuto::phase(c.frequency, c.t), c.phase);
    }
}

// All seven kinds run at 1 Hz between -1 and 1. start is each value at a period start, and quarter
// the value a quarter period later.
TEST_F(AutoFixture, EachWaveformAtTheStartOfAPeriod)
{
    const struct
    {
        const char* name;
        int type;
        double start;
        double quarter;
    } waves[] = {
        {"SIN", 0, 0.0, 1.0},          {"SIN HALF WAVE", 1, -1.0, 1.0}, {"TRIANGLE", 4, -1.0, 0.0},
        {"SAW 1", 5, -1.0, -0.5},      {"SAW 2", 6, 1.0, 0.5},          {"RECT", 7, 1.0, 1.0},
        {"COS", 8, 1.0, 0.0},
    };
    for (const auto& w : waves)
        addSignal(w.name, w.type, 1.0, -1.0, 1.0);
    mSource.startView();
    // The first frame, a later period start and a quarter period.
    for (double t : {0.0, 3.0}) {
        SCOPED_TRACE(t);
        for (size_t i = 0; i < std::size(waves); ++i)
            EXPECT_NEAR(valueAt(t, i), waves[i].start, 1e-9) << waves[i].name;
    }
    // 2.25 s is two whole periods and a quarter, so SIN reaches 1 and SAW 1 has climbed from -1 to
    // -0.5.
    for (size_t i = 0; i < std::size(waves); ++i)
        EXPECT_NEAR(valueAt(2.25, i), waves[i].quarter, 1e-9) << waves[i].name;
    // After the last frame, SIN (variable 0) holds 1, and its text is written with six decimals.
    EXPECT_EQ(mSource.variables()[0].value().text, "1.000000");
}

// A saw from 0 to 10 at 1 Hz reads 5 half a second after start. Starting again at the same clock
// value brings it back to 0, so startView sets the time origin.
TEST_F(AutoFixture, RestartsAtPhaseZeroOnStart)
{
    addSignal("saw", DataSourceAuto::Saw1, 1.0, 0.0, 10.0);
    mNow = 500.0;
    mSource.startView();
    mNow = 500.5;
    mSource.calculate();
    EXPECT_NEAR(mSource.variables()[0].value().number, 5.0, 1e-9);
    mSource.startView();
    mSource.calculate();
    EXPECT_EQ(mSource.variables()[0].value().number, 0.0);
}

TEST_F(AutoFixture, FlatRangeAndUnknownKinds)
{
    // Kinds 2, 3 and numbers outside the list give 0; Type rounds half away
    // from zero (7.5 is COS, -0.4 is SIN, -0.6 is -1).
    const struct
    {
        double type;
        double expected;
    } cases[] = {{0, 5}, {1, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {2, 0},
                 {3, 0}, {9, 0}, {-1, 0}, {7.5, 5}, {-0.4, 5}, {-0.6, 0}, {1e12, 0}};
    // With min and max both 5, every known kind yields 5 at any phase, so a 0 can only come from
    // an unknown kind.
    for (const auto& c : cases)
        addSignal("flat", c.type, 1.0, 5.0, 5.0);
    mSource.startView();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(valueAt(0.3, i), cases[i].expected) << "type " << cases[i].type;

    // 7.5 is COS, which gives hi at the start, unlike SIN.
    mSource.variables().clear();
    addSignal("cos", 7.5, 1.0, 0.0, 4.0);
    addSignal("sin", -0.4, 1.0, 0.0, 4.0);
    // The clock goes back to the run start so that valueAt(0.0) reads the first frame.
    mNow = 1.7e9;
    mSource.startView();
    EXPECT_NEAR(valueAt(0.0, 0), 4.0, 1e-9);
    // SIN at phase 0 sits halfway between 0 and 4.
    EXPECT_NEAR(valueAt(0.0, 1), 2.0, 1e-9);
}

// A zero frequency holds the start value 0 even after 12.7 s. At -1 Hz the phase at 0.25 s is
// 0.75, so the saw gives 0 + 0.75 * 10 = 7.5; at 0.5 s it gives 5.
TEST_F(AutoFixture, ZeroFrequencyHoldsAndNegativeRunsBackwards)
{
    addSignal("held", DataSourceAuto::Saw1, 0.0, 0.0, 10.0);
    addSignal("back", DataSourceAuto::Saw1, -1.0, 0.0, 10.0);
    mSource.startView();
    EXPECT_EQ(valueAt(12.7, 0), 0.0);
    EXPECT_NEAR(valueAt(0.25, 1), 7.5, 1e-6);
    EXPECT_NEAR(valueAt(0.5, 1), 5.0, 1e-6);
}
