// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogGetTransformation.h"

#include "Kit/ImageHandler.h"
#include "Kit/QwtToolButton.h"
#include "Model/Actions/Transformation.h"

#include <QGridLayout>

#include <memory>

namespace Quarn2D {

int DialogGetTransformation::getTransformation(bool& ok)
{
    DialogGetTransformation dialog(nullptr);
    ok = dialog.exec() == QDialog::Accepted;
    return ok ? dialog.transformation() : 0;
}

DialogGetTransformation::DialogGetTransformation(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Select new transformation"));
    mpLayout = new QGridLayout(this);
    mpLayout->setContentsMargins(5, 5, 5, 5);
    mpLayout->setSpacing(5);
    const struct
    {
        const char* text;
        int id;
    } types[] = {{QT_TR_NOOP("Rotate"), TransformationRotate}, {QT_TR_NOOP("Scale"), TransformationScale}};
    const QIcon icon(":/icons/iconTransformation.svg");
    for (const auto& type : types)
        addTransformation(tr(type.text), type.id, icon);
}

void DialogGetTransformation::addTransformation(const QString& text, int id, const QIcon& icon)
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
    connect(button, &QwtToolButton::signalClicked, this, &DialogGetTransformation::slotTransformation);
}

void DialogGetTransformation::addTransformation(const QString& text, int id, const void* image)
{
    std::unique_ptr<QPixmap> pixmap(image ? ImageHandler::getPixmap(image) : nullptr);
    addTransformation(text, id, pixmap ? QIcon(*pixmap) : QIcon());
}

void DialogGetTransformation::slotTransformation(int id)
{
    mTransformation = id;
    done(1);
}

} // namespace Quarn2D
