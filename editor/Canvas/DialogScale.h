// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the user for the scale in percent; the percentage last set is kept
// for the next opening.
#pragma once

#include "DialogSteppedValue.h"
#include "Kit/DialogScript.h"

namespace Quarn2D {

class DialogScale : public DialogSteppedValue
{
    Q_OBJECT

public:
    explicit DialogScale(QWidget* parent);

    // Runs the dialog modally; ok is false and the scale 0 when it was cancelled.
    static double getScale(bool& ok);
    static double scale() { return mScale; }

    using Script = DialogScript<double>::Script;
    static void setScript(Script script);

private slots:
    void slotScale(double value);
    void slotScale(int step);

private:
    static double mScale;
};

} // namespace Quarn2D
