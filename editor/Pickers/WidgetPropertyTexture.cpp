// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertyTexture.h"

#include "Kit/Property.h"
#include "Kit/UserDialogs.h"
#include "Kit/CentredLabel.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtToolButton.h"
#include "Model/Object.h"
#include "Model/PropertyFill.h"
#include "PickerMath.h"
#include "Resources/ImageContainer.h"
#include "View/View.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QSaveFile>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

namespace Quarn2D {

namespace {

// One filter serves both loading and exporting.
const char* const kImageFilter = "Image File (*.png *.bmp *.jpg );;All Files (*.*)";

QString textureDirectory()
{
    // The dialogs open in the directory stored under this property key.
    return QString::fromStdString(Property::instance().getString("TextureFilePath", ""));
}

// The stored pixels as an image that shares them; null for an empty image.
QImage wrapPixels(const Image& image)
{
    if (!image.data() || image.width() <= 0 || image.height() <= 0)
        return QImage();
    // Four bytes per RGBA8888 pixel give the row stride: 100 pixels wide makes 400 bytes per row.
    // The QImage points into the Image's buffer, so the Image must outlive it; updatePreview holds
    // it while QPixmap::fromImage copies the pixels.
    return QImage(image.data(), image.width(), image.height(), image.width() * 4, QImage::Format_RGBA8888);
}

} // namespace

WidgetPropertyTexture::WidgetPropertyTexture(QWidget* parent)
    : QWidget(parent)
    , mNoImage(QPixmap(":/icons/iconDelete.svg").scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);

    // The preview spans four rows on the left, with the four command buttons stacked beside it.
    auto* top = new QGridLayout();
    mpPreview = new QLabel(tr("Preview"), this);
    mpPreview->setObjectName("preview");
    mpPreview->setFixedSize(100, 100);
    mpPreview->setStyleSheet("border: 1px solid #cccccc;");
    mpPreview->setAlignment(Qt::AlignCenter);
    top->addWidget(mpPreview, 0, 0, 4, 1);
    struct Command
    {
        const char* name;
        const char* text;
        const char* icon;
        void (WidgetPropertyTexture::*slot)();
    };
    // Each entry gives a button its object name, text, icon and slot, in row order.
    const Command commands[] = {
        {"load", "Load Image", ":/icons/iconFileOpen.svg", &WidgetPropertyTexture::slotLoad},
        {"remove", "Remove Image", ":/icons/iconDelete.svg", &WidgetPropertyTexture::slotDelete},
        {"reset", "Reset Image", ":/icons/iconUndo.svg", &WidgetPropertyTexture::slotReset},
        {"export", "Export Image", ":/icons/iconFileSave.svg", &WidgetPropertyTexture::slotExport},
    };
    for (int row = 0; row < 4; ++row) {
        auto* button = commandButton(this, tr(commands[row].text), commands[row].icon);
        button->setObjectName(commands[row].name);
        connect(button, &QToolButton::clicked, this, commands[row].slot);
        top->addWidget(button, row, 1);
    }
    layout->addLayout(top);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* grid = new QGridLayout();
    grid->addWidget(centredLabel(tr("Offset"), this), 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("X"), this), 1, 0);
    mpOffsetX = createSpinBox("offsetX", 0.0, 1.0, 0.01);
    // Offset sliders count thousandths of the 0..1 spin range: 250 means 0.25.
    mpOffsetXSlider = createSlider("offsetXSlider", 0, 1000);
    grid->addWidget(mpOffsetX, 1, 1);
    grid->addWidget(mpOffsetXSlider, 1, 2);
    grid->addWidget(new QLabel(tr("Y"), this), 2, 0);
    mpOffsetY = createSpinBox("offsetY", 0.0, 1.0, 0.01);
    mpOffsetYSlider = createSlider("offsetYSlider", 0, 1000);
    grid->addWidget(mpOffsetY, 2, 1);
    grid->addWidget(mpOffsetYSlider, 2, 2);
    grid->addWidget(centredLabel(tr("Scale"), this), 3, 0, 1, 3);
    grid->addWidget(new QLabel(tr("X"), this), 4, 0);
    mpScaleX = createSpinBox("scaleX", 0.001, 1000.0, 0.1);
    // Scale sliders span -1000..1000 and go through textureScaleFromSlider and textureScaleSlider,
    // not a plain factor.
    mpScaleXSlider = createSlider("scaleXSlider", -1000, 1000);
    grid->addWidget(mpScaleX, 4, 1);
    grid->addWidget(mpScaleXSlider, 4, 2);
    // While checked, setScale writes both axes.
    mpLock = new QToolButton(this);
    mpLock->setObjectName("lock");
    mpLock->setCheckable(true);
    mpLock->setIcon(QIcon(":/icons/iconLink.svg"));
    grid->addWidget(mpLock, 5, 1);
    grid->addWidget(new QLabel(tr("Y"), this), 6, 0);
    mpScaleY = createSpinBox("scaleY", 0.001, 1000.0, 0.1);
    mpScaleYSlider = createSlider("scaleYSlider", -1000, 1000);
    grid->addWidget(mpScaleY, 6, 1);
    grid->addWidget(mpScaleYSlider, 6, 2);
    layout->addLayout(grid);

    // The slots are overloaded for double and int, so qOverload picks the spin-box and slider
    // versions explicitly.
    const auto spinChanged = qOverload<double>(&QwtDoubleSpinBox::signalValueChanged);
    connect(mpOffsetX, spinChanged, this, qOverload<double>(&WidgetPropertyTexture::slotOffsetX));
    connect(mpOffsetY, spinChanged, this, qOverload<double>(&WidgetPropertyTexture::slotOffsetY));
    connect(mpScaleX, spinChanged, this, qOverload<double>(&WidgetPropertyTexture::slotScaleX));
    connect(mpScaleY, spinChanged, this, qOverload<double>(&WidgetPropertyTexture::slotScaleY));
    connect(mpOffsetXSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetPropertyTexture::slotOffsetX));
    connect(mpOffsetYSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetPropertyTexture::slotOffsetY));
    connect(mpScaleXSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetPropertyTexture::slotScaleX));
    connect(mpScaleYSlider, &QSlider::valueChanged, this, qOverload<int>(&WidgetPropertyTexture::slotScaleY));
    connect(mpLock, &QToolButton::toggled, this, &WidgetPropertyTexture::slotLock);

    // The file dialog closed the drop-down; it opens again once the dialog is gone.
    mpReopen = new QTimer(this);
    mpReopen->setObjectName("reopen");
    mpReopen->setSingleShot(true);
    // Single shot after 10 ms, so the drop-down opens again only after the event loop has handled
    // the dialog closing.
    mpReopen->setInterval(10);
    connect(mpReopen, &QTimer::timeout, this, &WidgetPropertyTexture::slotTimeout);

    // The preview keeps its "Preview" text until a texture comes.
    mUpdating = true;
    fillControls();
    mUpdating = false;
}

QwtDoubleSpinBox* WidgetPropertyTexture::createSpinBox(const char* name, double minimum, double maximum,
                                                       double step)
{
    auto* box = new QwtDoubleSpinBox(this);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setDecimals(3);
    box->setSingleStep(step);
    return box;
}

QSlider* WidgetPropertyTexture::createSlider(const char* name, int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    return slider;
}

void WidgetPropertyTexture::setTexture(PropertyTexture texture)
{
    mTexture = texture;
    updateDialog();
}

void WidgetPropertyTexture::updateDialog()
{
    // Filling the controls fires their change signals; the flag makes every slot return without
    // editing mTexture or emitting.
    mUpdating = true;
    updatePreview();
    fillControls();
    mUpdating = false;
}

void WidgetPropertyTexture::fillControls()
{
    mpOffsetX->setValue(mTexture.offsetX);
    mpOffsetY->setValue(mTexture.offsetY);
    mpOffsetXSlider->setValue(textureOffsetSlider(mTexture.offsetX));
    mpOffsetYSlider->setValue(textureOffsetSlider(mTexture.offsetY));
    mpScaleX->setValue(mTexture.scaleX);
    mpScaleY->setValue(mTexture.scaleY);
    mpScaleXSlider->setValue(textureScaleSlider(mTexture.scaleX));
    mpScaleYSlider->setValue(textureScaleSlider(mTexture.scaleY));
    // The lock belongs to the widget, not the texture, so a refill keeps the button matching
    // mLock.
    mpLock->setChecked(mLock);
}

void WidgetPropertyTexture::showNoImage()
{
    mpPreview->setPixmap(mNoImage);
    mpPreview->setToolTip(tr("No Image"));
}

void WidgetPropertyTexture::updatePreview()
{
    // Id 0 stands for no image.
    if (mTexture.imageId == 0) {
        showNoImage();
        return;
    }
    // Without a view the preview is left as it was.
    if (!currentView())
        return;
    const SmartPtr<Image> image = ImageContainer::instance().getImage(mTexture.imageId);
    if (image.isNull())
        return;
    const QImage picture = wrapPixels(*image);
    if (picture.isNull()) {
        showNoImage();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Only larger images are shrunk to fit the 100×100 label: 400×200 becomes 100×50, while a
    // 60×40 image stays as it is.
    if (pixmap.width() > mpPreview->width() || pixmap.height() > mpPreview->height())
        pixmap = pixmap.scaled(mpPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    mpPreview->setPixmap(pixmap);
    mpPreview->setToolTip(QString(tr("Original File   : %1\n")).arg(QString::fromStdString(image->fileName())) +
                          QString(tr("Original Width  : %1\n")).arg(image->width()) +
                          QString(tr("Original Height : %1")).arg(image->height()));
}

void WidgetPropertyTexture::changed(unsigned int bits)
{
    // changedProp tells the receiver which fields this edit touched; setScale and slotLock pass
    // two bits at once.
    mTexture.changedProp = bits;
    updateDialog();
    emit signalTexture(mTexture);
}

void WidgetPropertyTexture::slotLoad()
{
    const QString fileName =
        UserDialogs::current().openFileName(this, tr("Open Image"), textureDirectory(), tr(kImageFilter));
    // A cancelled dialog or a missing view brings the drop-down back through the timer and changes
    // nothing.
    if (fileName.isEmpty() || !currentView()) {
        mpReopen->start();
        return;
    }
    QImage picture = QImageReader(fileName).read();
    if (picture.isNull()) {
        std::printf("could not load image <%s>\n", fileName.toUtf8().constData());
        return;
    }
    // The store and wrapPixels expect four bytes per pixel, so any other format is converted
    // first.
    if (picture.format() != QImage::Format_RGBA8888) {
        picture = picture.convertToFormat(QImage::Format_RGBA8888);
        std::printf("currentView format %d\n", static_cast<int>(picture.format()));
    }
    // Rows of a 32-bit image are never padded, so the bits are width × 4 per row.
    ImageContainer& store = ImageContainer::instance();
    const unsigned id = store.add(picture.constBits(), static_cast<unsigned>(picture.width()),
                                  static_cast<unsigned>(picture.height()));
    // The store refuses what a view file could not hold: handled like an unreadable file.
    if (id == 0) {
        std::printf("could not load image <%s>\n", fileName.toUtf8().constData());
        return;
    }
    // Assigning the id directly and then calling slotReset lets the reset's signal carry the new
    // image.
    mTexture.changedProp = PropertyFill::ChangedImageId;
    mTexture.imageId = id;
    store.getImage(id)->setFileName(fileName.toUtf8().toStdString());
    updatePreview();
    // slotReset registers undo, fits the selected object to the new image, emits the texture and
    // closes, so slotLoad emits signalTexture only through it.
    slotReset();
    emit signalClose();
}

void WidgetPropertyTexture::slotDelete()
{
    // Controls are not refilled, since only the image changed.
    mTexture.imageId = 0;
    mTexture.changedProp = PropertyFill::ChangedImageId;
    updatePreview();
    emit signalTexture(mTexture);
    emit signalClose();
}

void WidgetPropertyTexture::slotReset()
{
    View* view = currentView();
    // With no view there is no undo entry and no signal.
    if (!view)
        return;
    // The undo entry is registered before the view and the selected object change.
    emit signalRegisterUndo(tr("Reset Texture"));
    const PropertyTexture kept = mTexture;
    const SmartPtr<Image> image = ImageContainer::instance().getImage(mTexture.imageId);
    if (!image.isNull()) {
        const SmartPtr<Object> selected = view->selectedObject();
        if (!selected.isNull()) {
            // The objects take the image's pixel size, e.g. 256×128. The identity matrix clears
            // the selected object's transform.
            view->setObjectsWidth(image->width());
            view->setObjectsHeight(image->height());
            PropertyObject property = selected->propertyObject();
            property.matrix = glm::mat4(1.0f);
            property.setChangedProp(PropertyObject::ChangedMatrix);
            selected->setPropertyObject(property);
        }
        view->calcSticky();
    }
    // The view's notifications may have handed the picker another texture meanwhile.
    mTexture = kept;
    updateDialog();
    emit signalTexture(mTexture);
    emit signalClose();
}

void WidgetPropertyTexture::slotExport()
{
    const QString fileName =
        UserDialogs::current().saveFileName(this, tr("Save Image"), textureDirectory(), tr(kImageFilter));
    if (fileName.isEmpty())
        return;
    const SmartPtr<Image> image = ImageContainer::instance().getImage(mTexture.imageId);
    if (image.isNull())
        return;
    const QImage picture = wrapPixels(*image);
    // The lowercased suffix picks the format, e.g. "Pic.PNG" gives "png"; with no suffix a null
    // format lets QImage::save decide.
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    // Written beside and renamed, so a failed export leaves no half file.
    QSaveFile file(fileName);
    // Each step runs only if the one before succeeded; commit comes last, so the target file is
    // replaced only when everything was written.
    const bool written = !picture.isNull() && file.open(QIODevice::WriteOnly) &&
                         picture.save(&file, format.isEmpty() ? nullptr : format.constData()) && file.commit();
    if (written)
        return;
    std::printf("WidgetPropertyTexture::slotExport: could not write <%s>, nothing written\n",
                fileName.toUtf8().constData());
    // The user would otherwise take the image as written.
    UserDialogs::current().warning(this, tr("Quarn2D Warning"), tr("The image could not be written to\n%1").arg(fileName),
                                   QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetPropertyTexture::slotOffsetX(double value)
{
    if (mUpdating)
        return;
    // Spin boxes give the offset directly; the int overloads below take slider thousandths.
    mTexture.offsetX = value;
    changed(PropertyFill::ChangedOffsetX);
}

void WidgetPropertyTexture::slotOffsetX(int value)
{
    if (mUpdating)
        return;
    mTexture.offsetX = value * 0.001;
    changed(PropertyFill::ChangedOffsetX);
}

void WidgetPropertyTexture::slotOffsetY(double value)
{
    if (mUpdating)
        return;
    mTexture.offsetY = value;
    changed(PropertyFill::ChangedOffsetY);
}

void WidgetPropertyTexture::slotOffsetY(int value)
{
    if (mUpdating)
        return;
    mTexture.offsetY = value * 0.001;
    changed(PropertyFill::ChangedOffsetY);
}

void WidgetPropertyTexture::setScale(double value, bool x)
{
    const unsigned int both = PropertyFill::ChangedScaleX | PropertyFill::ChangedScaleY;
    // With the lock on, both axes take the value and both bits are set: X at 2.0 makes scaleX and
    // scaleY 2.0.
    if (x || mLock)
        mTexture.scaleX = value;
    if (!x || mLock)
        mTexture.scaleY = value;
    changed(mLock ? both : (x ? PropertyFill::ChangedScaleX : PropertyFill::ChangedScaleY));
}

void WidgetPropertyTexture::slotScaleX(double value)
{
    if (mUpdating)
        return;
    setScale(value, true);
}

void WidgetPropertyTexture::slotScaleX(int value)
{
    if (mUpdating)
        return;
    setScale(textureScaleFromSlider(value), true);
}

void WidgetPropertyTexture::slotScaleY(double value)
{
    if (mUpdating)
        return;
    setScale(value, false);
}

void WidgetPropertyTexture::slotScaleY(int value)
{
    if (mUpdating)
        return;
    setScale(textureScaleFromSlider(value), false);
}

void WidgetPropertyTexture::slotLock(bool on)
{
    if (mUpdating)
        return;
    mLock = on;
    // Unlocking only records the state; locking copies X to Y at once so the axes start equal.
    if (!on)
        return;
    mTexture.scaleY = mTexture.scaleX;
    changed(PropertyFill::ChangedScaleX | PropertyFill::ChangedScaleY);
}

void WidgetPropertyTexture::slotTimeout()
{
    // The owner reacts to this by opening the drop-down again.
    emit signalOpen();
}

void WidgetPropertyTexture::mousePressEvent(QMouseEvent* event)
{
    // A press between the controls neither closes the drop-down nor reaches the menu.
    event->accept();
}

void WidgetPropertyTexture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Set on every show, so the next hide counts as one close.
    mShown = true;
}

void WidgetPropertyTexture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A closing menu may hide the picker twice; once is one close.
    if (!mShown)
        return;
    mShown = false;
    // Emitted once per shown period, after the hide itself has been handled.
    emit signalFinished();
}

} // namespace Quarn2D
