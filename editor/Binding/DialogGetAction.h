// SPDX-License-Identifier: GPL-3.0-or-later
// Modal choice of the type of a new action: one button per type.
#pragma once

#include "DialogGetType.h"

namespace Quarn2D {

class DialogGetAction : public DialogGetType
{
    Q_OBJECT

public:
    // The chosen type, or 0 when the dialog was cancelled; ok tells which.
    static int getAction(bool& ok) { return ask<DialogGetAction>(ok); }

    explicit DialogGetAction(QWidget* parent);

    // The id of the last pressed button, 0 before any.
    int action() const { return chosen(); }
    void addAction(const QString& text, int id, const QIcon& icon) { addType(text, id, icon); }
    // image: a raw image record; null leaves the button without an icon.
    void addAction(const QString& text, int id, const void* image) { addType(text, id, image); }

public slots:
    void slotAction(int id) { choose(id); }
};

} // namespace Quarn2D
