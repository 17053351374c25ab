// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource.h"

#include <functional>

namespace Quarn2D {

// Generated signals: every variable is a periodic test waveform between its
// Min and Max, driven by the clock from the start of the run.
class DataSourceAuto : public DataSource
{
public:
    enum EWaveform { Sin = 0, SinHalfWave = 1, Triangle = 4, Saw1 = 5, Saw2 = 6, Rect = 7, Cos = 8 };
    enum EParameter { ParamType = 0, ParamFrequency = 1, ParamMin = 2, ParamMax = 3 };

    // Seconds since the epoch.
    using Clock = std::function<double()>;

    DataSourceAuto();

    static DataSource* create();

    void startView() override;
    void calculate() override;

    // The wall clock by default; tests hand in a clock of their own.
    void setClock(Clock clock);

    // Phase in [0, 1] of a signal of the frequency after t seconds.
    static double phase(double frequency, double t);
    // The waveform's value at the phase; 0 for an unknown kind.
    static double waveform(int kind, double phase, double lo, double hi);

private:
    double mStartTime = 0.0;
    Clock mClock;
};

// Type 1, "Auto Data".
DataSourceInfo getDsInfoAuto();

} // namespace Quarn2D
