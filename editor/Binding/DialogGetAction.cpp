// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogGetAction.h"

#include "Model/Actions/Action.h"

namespace Quarn2D {

DialogGetAction::DialogGetAction(QWidget* parent) : DialogGetType(parent, tr("Select new action"))
{
    // Each row pairs a label, marked by QT_TR_NOOP and translated by tr below, with a type id. The
    // 14 rows in this order fill six-row columns as 6, 6 and 2.
    const struct
    {
        const char* text;
        int id;
    } types[] = {
        {QT_TR_NOOP("Rotate"), ActionRotate},           {QT_TR_NOOP("Translate"), ActionTranslate},
        {QT_TR_NOOP("Translate Node"), ActionTranslateNode}, {QT_TR_NOOP("Scale"), ActionScale},
        {QT_TR_NOOP("Fill"), ActionFill},               {QT_TR_NOOP("Visible"), ActionVisible},
        {QT_TR_NOOP("Fill Color"), ActionFillColor},    {QT_TR_NOOP("Line Color"), ActionLineColor},
        {QT_TR_NOOP("Line Width"), ActionLineWidth},    {QT_TR_NOOP("Line Style"), ActionLineStyle},
        {QT_TR_NOOP("Fill Style"), ActionFillStyle},    {QT_TR_NOOP("Ellipse Segment"), ActionSegment},
        {QT_TR_NOOP("Text"), ActionText},               {QT_TR_NOOP("Mouse Input"), ActionMouseInput},
    };
    const QIcon icon(":/icons/iconAction.svg");
    // Every button uses the same action icon.
    for (const auto& type : types)
        addAction(tr(type.text), type.id, icon);
}

} // namespace Quarn2D
