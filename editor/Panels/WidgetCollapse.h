// SPDX-License-Identifier: GPL-3.0-or-later
// A section with a header button that opens and closes its content with an
// animation of the section's height.
#pragma once

#include <QWidget>

class QFrame;
class QParallelAnimationGroup;
class QScrollArea;
class QToolButton;

namespace Quarn2D {

class WidgetCollapse : public QWidget
{
    Q_OBJECT

public:
    WidgetCollapse(const QString& title, int duration, QWidget* parent);

    // Installs the content; the heights of the animations are taken now.
    void setContentWidget(QWidget* content);

    QToolButton* header() const { return mpHeader; }
    QScrollArea* contentArea() const { return mpContentArea; }
    QParallelAnimationGroup* animation() const { return mpAnimation; }

public slots:
    void slotClicked();

private:
    QToolButton* mpHeader = nullptr;
    QFrame* mpLine = nullptr;
    QScrollArea* mpContentArea = nullptr;
    QParallelAnimationGroup* mpAnimation = nullptr;
    int mDuration = 0;
};

} // namespace Quarn2D
