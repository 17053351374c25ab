// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the user for the clone values. PENDING(DialogClone): the dialog comes later;
// until then every question counts as cancelled.
#pragma once

#include "Model/CloneValue.h"

#include <QDialog>

#include <functional>

namespace Quarn2D {

class DialogClone : public QDialog
{
    Q_OBJECT

public:
    // Runs the dialog modally; ok is false when it was cancelled.
    static CloneValue getClone(bool& ok);

    // While set, the script answers in place of the dialog (tests run no
    // modal loop); an empty one gives the dialog back.
    using Script = std::function<CloneValue(bool& ok)>;
    static void setScript(Script script);
};

} // namespace Quarn2D
