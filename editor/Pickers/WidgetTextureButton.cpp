// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetTextureButton.h"

#include "Resources/ImageContainer.h"
#include "WidgetPropertyTexture.h"

#include <QPainter>
#include <QWidgetAction>

namespace Quarn2D {

// mNoImage is the 16 by 16 mark painted when the texture has no image; FastTransformation skips
// smoothing.
WidgetTextureButton::WidgetTextureButton(QWidget* parent)
    : QToolButton(parent)
    , mNoImage(QImage(":/icons/iconDelete.svg").scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation))
{
    setFixedSize(100, 42);
    // InstantPopup opens the drop-down on any press of the button, with no separate arrow.
    setPopupMode(QToolButton::InstantPopup);
    setObjectName("WidgetPopup");
    setToolTip(tr("Select Texture"));

    mpPicker = new WidgetPropertyTexture(nullptr);
    connect(mpPicker, &WidgetPropertyTexture::signalTexture, this, &WidgetTextureButton::slotTexture);
    connect(mpPicker, &WidgetPropertyTexture::signalClose, this, &WidgetTextureButton::slotClose);
    connect(mpPicker, &WidgetPropertyTexture::signalOpen, this, &WidgetTextureButton::slotOpen);
    connect(mpPicker, &WidgetPropertyTexture::signalRegisterUndo, this, &WidgetTextureButton::signalRegisterUndo);
    connect(mpPicker, &WidgetPropertyTexture::signalFinished, this, &WidgetTextureButton::signalFinished);
    // The action owns its default widget, so the picker goes with the button.
    mpAction = new QWidgetAction(this);
    mpAction->setDefaultWidget(mpPicker);
    addAction(mpAction);
}

void WidgetTextureButton::setTexture(PropertyTexture texture)
{
    mTexture = texture;
    mpPicker->setTexture(texture);
    // The thumbnail is rebuilt on the next paint, not here.
    mThumbnailOutdated = true;
    update();
}

void WidgetTextureButton::slotTexture(PropertyTexture texture)
{
    // Mark the thumbnail stale and repaint before emitting, so the button shows the new image
    // however receivers react.
    mThumbnailOutdated = true;
    mTexture = texture;
    update();
    emit signalTextureChanged(texture);
}

void WidgetTextureButton::slotClose()
{
    // The picker asks to close by way of the action that holds it in the drop-down.
    mpAction->trigger();
}

void WidgetTextureButton::slotOpen()
{
    // Called when the picker asks to open again; showMenu opens the drop-down.
    showMenu();
}

void WidgetTextureButton::paintEvent(QPaintEvent* event)
{
    // The button's frame is drawn first; the mark or the thumbnail goes over it.
    QToolButton::paintEvent(event);
    QPainter painter(this);
    // Image id 0 means no image: the mark is centred, on the 100 by 42 button at (42, 13).
    if (mTexture.imageId == 0) {
        painter.drawImage(static_cast<int>((width() - mNoImage.width()) * 0.5),
                          static_cast<int>((height() - mNoImage.height()) * 0.5), mNoImage);
        return;
    }
    // Rebuilt only with a current view and a stale thumbnail; otherwise the last thumbnail is
    // drawn. When the container has no such image the flag stays set, so the next paint tries
    // again.
    if (currentView() && mThumbnailOutdated) {
        const SmartPtr<Image> image = ImageContainer::instance().getImage(mTexture.imageId);
        if (!image.isNull()) {
            QImage picture;
            // The data is read as RGBA, four bytes a pixel and width times four a row; this QImage
            // uses that buffer without copying, and scaled makes the copy the thumbnail keeps.
            if (image->data() && image->width() > 0 && image->height() > 0)
                picture = QImage(image->data(), image->width(), image->height(), image->width() * 4,
                                 QImage::Format_RGBA8888);
            // Fits into 96 by 38, two pixels inside each edge, keeping the aspect ratio; an image
            // without data clears the thumbnail.
            mThumbnail = picture.isNull() ? QImage()
                                          : picture.scaled(width() - 4, height() - 4, Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation);
            mThumbnailOutdated = false;
        }
    }
    if (!mThumbnail.isNull())
        painter.drawImage(static_cast<int>((width() - mThumbnail.width()) * 0.5),
                          static_cast<int>((height() - mThumbnail.height()) * 0.5), mThumbnail);
}

} // namespace Quarn2D
