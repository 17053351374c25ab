// SPDX-License-Identifier: GPL-3.0-or-later
// The pop-up of the polygon edit-mode button: one button per polygon kind,
// two columns, row by row.
#pragma once

#include <QWidget>

#include <map>

class QButtonGroup;
class QGridLayout;
class QIcon;

namespace Quarn2D {

class QwtEditButton;

class WidgetPolygonSelect : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetPolygonSelect(QWidget* parent);

    // Adds the button of a kind in the next grid cell; a kind added again
    // replaces the stored button.
    void addMode(const QString& toolTip, int id, const QIcon& icon);
    // Null for a kind that was never added.
    QwtEditButton* button(int id) const;

public slots:
    void slotButton(int id);

signals:
    void signalChanged(int kind);

private:
    QGridLayout* mpLayout = nullptr;
    QButtonGroup* mpGroup = nullptr;
    std::map<int, QwtEditButton*> mButtons;
};

} // namespace Quarn2D
