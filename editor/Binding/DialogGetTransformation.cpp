// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogGetTransformation.h"

#include "Model/Actions/Transformation.h"

namespace Quarn2D {

// The two types fill rows 0 and 1 of the first column; their labels are translated when the dialog
// is built.
DialogGetTransformation::DialogGetTransformation(QWidget* parent) : DialogGetType(parent, tr("Select new transformation"))
{
    const struct
    {
        const char* text;
        int id;
    } types[] = {
        {QT_TR_NOOP("Rotate"), TransformationRotate},
        {QT_TR_NOOP("Scale"), TransformationScale},
    };
    const QIcon icon(":/icons/iconTransformation.svg");
    for (const auto& type : types)
        addTransformation(tr(type.text), type.id, icon);
}

} // namespace Quarn2D
