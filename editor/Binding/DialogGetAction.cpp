// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogGetAction.h"

#include "Kit/ImageHandler.h"
#include "Kit/QwtToolButton.h"
#include "Model/Actions/Action.h"

#include <QGridLayout>

#include <memory>

namespace Quarn2D {

int DialogGetAction::getAction(bool& ok)
{
    DialogGetAction dialog(nullptr);
    ok = dialog.exec() == QDialog::Accepted;
    return ok ? dialog.action() : 0;
}

DialogGetAction::DialogGetAction(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Select new action"));
    mpLayout = new QGridLayout(this);
    mpLayout->setContentsMargins(5, 5, 5, 5);
    mpLayout->setSpacing(5);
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
    for (const auto& type : types)
        addAction(tr(type.text), type.id, icon);
}

void DialogGetAction::addAction(const QString& text, int id, const QIcon& icon)
{
    auto* button = new QwtToolButton(this);
    button->setText(text);
    button->setId(id);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(120, 30);
    // Six rows, filled column by column.
    mpLayout->addWidget(button, mCount % 6, mCount / 6);
    ++mCount;
    connect(button, &QwtToolButton::signalClicked, this, &DialogGetAction::slotAction);
}

void DialogGetAction::addAction(const QString& text, int id, const void* image)
{
    std::unique_ptr<QPixmap> pixmap(image ? ImageHandler::getPixmap(image) : nullptr);
    addAction(text, id, pixmap ? QIcon(*pixmap) : QIcon());
}

void DialogGetAction::slotAction(int id)
{
    mAction = id;
    done(1);
}

} // namespace Quarn2D
