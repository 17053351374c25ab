// SPDX-License-Identifier: GPL-3.0-or-later
// The texture picker: preview, load, remove, reset and export of the image,
// and the texture's offset and scale with a lock for equal scales. Shown as
// the texture button's drop-down.
#pragma once

#include "Kit/QuarnContext.h"
#include "Model/PropertyTexture.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace Quarn2D {

class QwtDoubleSpinBox;

class WidgetPropertyTexture : public QWidget, public QuarnContext
{
    Q_OBJECT

public:
    explicit WidgetPropertyTexture(QWidget* parent);

    PropertyTexture texture() const { return mTexture; }
    // Takes the texture and refills the controls; emits nothing.
    void setTexture(PropertyTexture texture);
    void updateDialog();
    void updatePreview();

public slots:
    void slotLoad();
    void slotDelete();
    void slotReset();
    void slotExport();
    void slotOffsetX(double value);
    void slotOffsetX(int value);
    void slotOffsetY(double value);
    void slotOffsetY(int value);
    void slotScaleX(double value);
    void slotScaleX(int value);
    void slotScaleY(double value);
    void slotScaleY(int value);
    void slotLock(bool on);
    void slotTimeout();

signals:
    void signalTexture(PropertyTexture texture);
    void signalClose();
    void signalOpen();
    void signalFinished();
    void signalRegisterUndo(const QString& label);

protected:
    // A press on the background neither closes the drop-down nor reaches the menu.
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QwtDoubleSpinBox* createSpinBox(const char* name, double minimum, double maximum, double step);
    QSlider* createSlider(const char* name, int minimum, int maximum);
    // The offsets, scales and lock from the texture; the caller holds the guard.
    void fillControls();
    void setScale(double value, bool x);
    void changed(unsigned int bits);
    void showNoImage();

    PropertyTexture mTexture;
    bool mUpdating = false;
    bool mLock = true;
    bool mShown = false;
    QPixmap mNoImage;
    QTimer* mpReopen = nullptr;

    QLabel* mpPreview = nullptr;
    QwtDoubleSpinBox* mpOffsetX = nullptr;
    QwtDoubleSpinBox* mpOffsetY = nullptr;
    QwtDoubleSpinBox* mpScaleX = nullptr;
    QwtDoubleSpinBox* mpScaleY = nullptr;
    QSlider* mpOffsetXSlider = nullptr;
    QSlider* mpOffsetYSlider = nullptr;
    QSlider* mpScaleXSlider = nullptr;
    QSlider* mpScaleYSlider = nullptr;
    QToolButton* mpLock = nullptr;
};

} // namespace Quarn2D
