// SPDX-License-Identifier: GPL-3.0-or-later
// Tool button that shows a thumbnail of the texture's image and opens the
// texture picker as its drop-down.
#pragma once

#include "Kit/QuarnContext.h"
#include "Model/PropertyTexture.h"

#include <QImage>
#include <QToolButton>

class QWidgetAction;

namespace Quarn2D {

class WidgetPropertyTexture;

class WidgetTextureButton : public QToolButton, public QuarnContext
{
    Q_OBJECT

public:
    explicit WidgetTextureButton(QWidget* parent);

    PropertyTexture texture() const { return mTexture; }
    // The picker of the drop-down; it lives and dies with the button.
    WidgetPropertyTexture* picker() const { return mpPicker; }

public slots:
    // Shows the texture; sends no signal.
    void setTexture(PropertyTexture texture);
    void slotTexture(PropertyTexture texture);
    void slotClose();
    void slotOpen();

signals:
    // Every edit in the picker, its changed bits naming the edited fields.
    void signalTextureChanged(PropertyTexture texture);
    void signalRegisterUndo(const QString& label);
    void signalFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PropertyTexture mTexture;
    QImage mNoImage;
    QImage mThumbnail;
    bool mThumbnailOutdated = false;
    WidgetPropertyTexture* mpPicker = nullptr;
    QWidgetAction* mpAction = nullptr;
};

} // namespace Quarn2D
