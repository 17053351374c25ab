// SPDX-License-Identifier: GPL-3.0-or-later
// Modal choice of the type of a new transformation: one button per type.
#pragma once

#include "DialogGetType.h"

namespace Quarn2D {

class DialogGetTransformation : public DialogGetType
{
    Q_OBJECT

public:
    // The chosen type, or 0 when the dialog was cancelled; ok tells which.
    static int getTransformation(bool& ok) { return ask<DialogGetTransformation>(ok); }

    explicit DialogGetTransformation(QWidget* parent);

    // The id of the last pressed button, 0 before any.
    int transformation() const { return chosen(); }
    void addTransformation(const QString& text, int id, const QIcon& icon) { addType(text, id, icon); }
    // image: a raw image record; null leaves the button without an icon.
    void addTransformation(const QString& text, int id, const void* image) { addType(text, id, image); }

public slots:
    void slotTransformation(int id) { choose(id); }
};

} // namespace Quarn2D
