// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the user for the rotation angle in degrees; the angle last set is kept
// for the next opening.
#pragma once

#include "DialogSteppedValue.h"
#include "Kit/DialogScript.h"

namespace Quarn2D {

class DialogRotate : public DialogSteppedValue
{
    Q_OBJECT

public:
    explicit DialogRotate(QWidget* parent);

    // Runs the dialog modally; ok is false and the angle 0 when it was cancelled.
    static double getAngle(bool& ok);
    static double angle() { return mAngle; }

    using Script = DialogScript<double>::Script;
    static void setScript(Script script);

private slots:
    void slotAngle(double value);
    void slotAngle(int step);

private:
    static double mAngle;
};

} // namespace Quarn2D
