// SPDX-License-Identifier: GPL-3.0-or-later
// Picks one of the nine reference points of a box: corners, edge centres and
// the centre, numbered as the anchors (1 left upper .. 8 left centre, 9 centre).
#pragma once

#include <QWidget>

class QGridLayout;

namespace Quarn2D {

class QwtButtonGroup;

class WidgetReferencePoint : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetReferencePoint(QWidget* parent);

    int reference() const { return mReference; }
    // Checks the point's button; emits nothing. An id of no point unchecks all.
    void setReference(int id);
    void updateDialog();

signals:
    // The user clicked the point, also when it was checked already.
    void signalChanged(int id);

private slots:
    void slotReference(int id);

private:
    void addButton(int row, int column, int id);

    int mReference = 0;
    QGridLayout* mpLayout = nullptr;
    QwtButtonGroup* mpGroup = nullptr;
};

} // namespace Quarn2D
