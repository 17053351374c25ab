// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the user for the rotation angle in degrees. PENDING(DialogRotate): the dialog comes later;
// until then every question counts as cancelled.
#pragma once

#include <QDialog>

#include <functional>

namespace Quarn2D {

class DialogRotate : public QDialog
{
    Q_OBJECT

public:
    // Runs the dialog modally; ok is false when it was cancelled.
    static double getAngle(bool& ok);

    // While set, the script answers in place of the dialog (tests run no
    // modal loop); an empty one gives the dialog back.
    using Script = std::function<double(bool& ok)>;
    static void setScript(Script script);
};

} // namespace Quarn2D
