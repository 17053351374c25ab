// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSourceAuto.h"

#include "Foundation/MiscTimer.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Quarn2D {

namespace {

// The angle of one full period in radians; the sine and cosine waves multiply the phase by it.
constexpr double TwoPi = 6.283185307179586;

// The editor's picture of the "SAW 1" choice: three 32-bit words (width,
// height, bytes per pixel) followed by the RGBA pixels.
struct SawPicture
{
    uint32_t width;
    uint32_t height;
    uint32_t bytesPerPixel;
    // 16 by 16 pixels of four bytes each, stored row by row from the top.
    uint8_t pixels[16 * 16 * 4];
};

constexpr SawPicture makeSawPicture()
{
    // All pixels start at zero, which is fully transparent; only the drawn pixels get colour and
    // full alpha.
    SawPicture picture{16, 16, 4, {}};
    // Two teeth: a rising ramp over eight columns, then a drop. Rows count
    // from the top.
    for (int x = 0; x < 16; ++x) {
        // At x = 0, rise is 0 and the ramp covers rows 14 and 15. At x = 7 it covers rows 0 and 1.
        // At x = 8 the second tooth starts again at rows 14 and 15.
        const int rise = (x % 8) * 2;
        for (int y = 0; y < 16; ++y) {
            const bool ramp = y == 14 - rise || y == 15 - rise;
            // Columns 7 and 15, from row 1 down, form each tooth's vertical drop.
            const bool drop = x % 8 == 7 && y >= 1;
            if (!ramp && !drop)
                continue;
            // For example, pixel x = 3, y = 8 starts at byte (8 * 16 + 3) * 4 = 524.
            uint8_t* pixel = picture.pixels + (y * 16 + x) * 4;
            pixel[0] = 0x20;
            pixel[1] = 0x20;
            pixel[2] = 0x20;
            pixel[3] = 0xff;
        }
    }
    return picture;
}

// Built at compile time; its address is handed to the "SAW 1" combo entry, so it must live as long
// as the program.
constexpr SawPicture SawPictureRecord = makeSawPicture();

} // namespace

DataSourceInfo getDsInfoAuto()
{
    DataSourceInfo info;
    info.name = "Auto Data";
    info.userName = "AutoData";
    info.id = 1;
    info.create = &DataSourceAuto::create;
    return info;
}

DataSourceAuto::DataSourceAuto() : mClock(&Misc::Timer::getTime)
{
    mInfo = getDsInfoAuto();

    DsProperty p;
    p.setId(ParamType);
    p.setName("Type");
    p.setType(DsComboBox);
    // Type 0 is Sin, so a new variable starts as a sine wave.
    p.setDefault(DsValue{numberText(0.0), 0.0});
    p.addComboEntry("SIN", Sin, nullptr);
    p.addComboEntry("COS", Cos, nullptr);
    p.addComboEntry("SAW 1", Saw1, &SawPictureRecord);
    p.addComboEntry("SAW 2", Saw2, nullptr);
    p.addComboEntry("RECT", Rect, nullptr);
    p.addComboEntry("SIN HALF WAVE", SinHalfWave, nullptr);
    p.addComboEntry("TRIANGLE", Triangle, nullptr);
    addParameterProperty(p);

    p.clear();
    p.setId(ParamFrequency);
    p.setName("Frequency");
    p.setType(DsNumber);
    p.setUnit("Hz");
    p.setRange(0.001, 100.0);
    p.setStep(1.0);
    p.setPrecision(3);
    p.setDefault(DsValue{numberText(1.0), 1.0});
    addParameterProperty(p);

    p.clear();
    p.setId(ParamMin);
    p.setName("Min");
    p.setType(DsTextLine);
    p.setDefault(DsValue{numberText(-1.0), -1.0});
    addParameterProperty(p);

    p.clear();
    p.setId(ParamMax);
    p.setName("Max");
    p.setType(DsTextLine);
    p.setDefault(DsValue{numberText(1.0), 1.0});
    addParameterProperty(p);
}

DataSource* DataSourceAuto::create()
{
    return new DataSourceAuto;
}

void DataSourceAuto::setClock(Clock clock)
{
    // An empty clock falls back to the wall clock, so mClock is never empty when called.
    mClock = clock ? std::move(clock) : Clock(&Misc::Timer::getTime);
}

void DataSourceAuto::startView()
{
    // startView must run before calculate. Otherwise mStartTime is 0, and t becomes the whole
    // clock reading.
    mStartTime = mClock();
}

void DataSourceAuto::calculate()
{
    const double t = mClock() - mStartTime;
    for (DsVariable& variable : mVariables) {
        const double frequency = variable.dsProperty(ParamFrequency).number;
        const double lo = variable.dsProperty(ParamMin).number;
        const double hi = variable.dsProperty(ParamMax).number;
        // The type is stored as a number. Rounding it over the full int range makes any value
        // convertible, and an unlisted kind, for example 2, falls to waveform's default and gives
        // 0.
        const int kind = roundSetting(variable.dsProperty(ParamType).number, INT_MIN, INT_MAX);
        const double result = waveform(kind, phase(frequency, t), lo, hi);
        variable.value().number = result;
        // Both forms of the value are updated together, so the text always matches the number.
        variable.value().text = numberText(result);
    }
}

double DataSourceAuto::phase(double frequency, double t)
{
    double p = frequency * t;
    // For a negative product, whole periods are added. For example, -2.25 plus trunc(3.25) = 3
    // gives 0.75.
    if (p < 0)
        p += std::trunc(1 - p);
    // Exactly 1 stays 1, so a period's last instant is its end, not its start.
    if (p > 1)
        p -= std::trunc(p);
    return p;
}

double DataSourceAuto::waveform(int kind, double p, double lo, double hi)
{
    // When Max is below Min, d is negative and each wave is flipped.
    const double d = hi - lo;
    switch (kind) {
    case Sin:
        // The sine starts midway: p = 0 gives lo + d / 2, and p = 0.25 gives hi.
        return lo + d * 0.5 * (std::sin(TwoPi * p) + 1);
    case SinHalfWave:
        return lo + d * std::fabs(std::sin(TwoPi * p));
    case Triangle:
        // For example, p = 0.25 gives lo + d / 2, p = 0.5 gives hi through the second branch, and
        // p = 0.75 gives lo + d / 2 again.
        return lo + d * (p < 0.5 ? 2 * p : 1 + 2 * (0.5 - p));
    case Saw1:
        return lo + d * p;
    case Saw2:
        return lo + d * (1 - p);
    case Rect:
        // The first half of the period, including 0.5 itself, is hi, and the rest is lo.
        return p <= 0.5 ? hi : lo;
    case Cos:
        // The cosine starts at hi: p = 0 gives lo + d, and p = 0.5 gives lo.
        return lo + d * 0.5 * (std::cos(TwoPi * p) + 1);
    default:
        return 0.0;
    }
}

} // namespace Quarn2D
