// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogGetType.h"

#include "Kit/ImageHandler.h"
#include "Kit/QwtToolButton.h"

#include <QGridLayout>

#include <memory>

namespace Quarn2D {

DialogGetType::DialogGetType(QWidget* parent, const QString& title) : QDialog(parent)
{
    setWindowTitle(title);
    // The grid starts empty; addType places each button in it.
    mpLayout = new QGridLayout(this);
    mpLayout->setContentsMargins(5, 5, 5, 5);
    mpLayout->setSpacing(5);
}

void DialogGetType::addType(const QString& text, int id, const QIcon& icon)
{
    auto* button = new QwtToolButton(this);
    button->setText(text);
    button->setId(id);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(120, 30);
    // Six rows, filled column by column.
    mpLayout->addWidget(button, mCount % 6, mCount / 6);
    // mCount is the number of buttons placed so far; for example, the eighth button has mCount 7
    // and lands in row 1, column 1.
    ++mCount;
    // The button's clicked signal carries its id, and choose closes the dialog with that id.
    connect(button, &QwtToolButton::signalClicked, this, &DialogGetType::choose);
}

void DialogGetType::addType(const QString& text, int id, const void* image)
{
    // The pixmap is freed once the icon has copied it. A null image, or no pixmap, gives a button
    // without an icon.
    std::unique_ptr<QPixmap> pixmap(image ? ImageHandler::getPixmap(image) : nullptr);
    addType(text, id, pixmap ? QIcon(*pixmap) : QIcon());
}

void DialogGetType::choose(int id)
{
    mChosen = id;
    // done(1) ends exec with QDialog::Accepted, which equals 1, so ask reports ok and reads
    // chosen().
    done(1);
}

} // namespace Quarn2D
