// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionTranslateNode.h"

#include "Kit/QwtComboBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace Quarn2D {

// A node moves by the value or to an absolute position only.
WidgetActionTranslateNode::WidgetActionTranslateNode(QWidget* parent)
    : WidgetActionDirection(tr("Node Translation"), 2, parent)
{
    // Node index; entries range from 0 to 1000, and a stored index outside that range shows
    // clamped.
    mpNode = new QSpinBox(this);
    mpNode->setObjectName("spinNode");
    mpNode->setRange(0, 1000);
    mpNode->setSingleStep(1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(axisCombo(), 0, 0);
    layout->addWidget(typeCombo(), 0, 1);
    layout->addWidget(new QLabel(tr("Node : "), this), 1, 0);
    layout->addWidget(mpNode, 1, 1);
    layout->setRowStretch(2, 1);

    connect(mpNode, &QSpinBox::valueChanged, this, &WidgetActionTranslateNode::slotNode);
}

WidgetActionDirection::Direction WidgetActionTranslateNode::direction(const Action& action) const
{
    const ActionParameterTranslateNode p = action.actionParameterTranslateNode();
    return {p.axis, p.type};
}

void WidgetActionTranslateNode::setDirection(Action& action, const Direction& direction) const
{
    // Starting from the stored parameter keeps the node index when only axis and type change.
    ActionParameterTranslateNode p = action.actionParameterTranslateNode();
    p.axis = direction.axis;
    p.type = direction.type;
    action.setActionParameterTranslateNode(p);
}

void WidgetActionTranslateNode::fill(const Action& action)
{
    // The base fills its combos first; then setting the spin box can emit valueChanged and reach
    // slotNode.
    WidgetActionDirection::fill(action);
    mpNode->setValue(action.actionParameterTranslateNode().node);
}

void WidgetActionTranslateNode::slotNode(int node)
{
    // Refills and other states in which takesEdits() is false leave the action untouched.
    if (!takesEdits())
        return;
    ActionParameterTranslateNode p = action().actionParameterTranslateNode();
    // Only the node changes; axis and type come back from the stored parameter.
    p.node = node;
    action().setActionParameterTranslateNode(p);
    changed();
}

} // namespace Quarn2D
