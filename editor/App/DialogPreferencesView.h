// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of one view: workspace, grid and helper lines. Every edit goes
// straight into the view it was given last; without one nothing is edited.
#pragma once

#include "Foundation/Color.h"

#include "DialogPages.h"

class QSpinBox;
class QTreeWidget;

namespace Quarn2D {

class QwtComboBox;
class QwtDoubleSpinBox;
class QwtToolButton;
class View;
class WidgetColorButton;

class DialogPreferencesView : public DialogPages
{
    Q_OBJECT

public:
    explicit DialogPreferencesView(QWidget* parent);

    // Null allowed; the view is not owned.
    void setView(View* view);
    View* view() const { return mpView; }
    // Refills every control from the view; nothing without a view or while hidden.
    void updateDialog() override;

    // A helper row's text as a position: the number, with or without " px".
    static double helperPosition(const QString& text);

    WidgetColorButton* colorButton() const { return mpColor; }
    QSpinBox* xBox() const { return mpX; }
    QSpinBox* yBox() const { return mpY; }
    QSpinBox* widthBox() const { return mpWidth; }
    QSpinBox* heightBox() const { return mpHeight; }
    QwtComboBox* gridTypeBox() const { return mpGridType; }
    QwtDoubleSpinBox* gridSpaceBox() const { return mpGridSpace; }
    QSpinBox* subGridBox() const { return mpSubGrids; }
    WidgetColorButton* gridColor1Button() const { return mpGridColor1; }
    WidgetColorButton* gridColor2Button() const { return mpGridColor2; }
    QSpinBox* thickness1Box() const { return mpThickness1; }
    QSpinBox* thickness2Box() const { return mpThickness2; }
    QwtToolButton* addHorizontalButton() const { return mpAddHor; }
    QwtToolButton* deleteHorizontalButton() const { return mpDeleteHor; }
    QTreeWidget* horizontalList() const { return mpListHor; }
    QwtToolButton* addVerticalButton() const { return mpAddVer; }
    QwtToolButton* deleteVerticalButton() const { return mpDeleteVer; }
    QTreeWidget* verticalList() const { return mpListVer; }

public slots:
    void slotColor(Color color);
    void slotX(int value);
    void slotY(int value);
    void slotWidth(int value);
    void slotHeight(int value);
    void slotGridType(int type);
    void slotGridSpace(double space);
    void slotGridSubSpace(int count);
    void slotGridColor1(Color color);
    void slotGridColor2(Color color);
    void slotGridSize1(int thickness);
    void slotGridSize2(int thickness);
    void slotHelperAddHor();
    void slotHelperAddVer();
    void slotHelperDeleteHor();
    void slotHelperDeleteVer();
    void slotHelper(QTreeWidgetItem* item, int column);
    void slotHelperSelection();

signals:
    // The view's workspace or helper lines changed.
    void signalChanged();

private:
    QWidget* createWorkspacePage();
    QWidget* createGridPage();
    QWidget* createHelperPage();
    QSpinBox* addSpinBox(QWidget* page, int row, const QString& label, int minimum,
                         int maximum, int step);
    WidgetColorButton* addColorButton(QWidget* page, int row, const QString& label);
    void addHelperList(QWidget* page, int row, const QString& label, QwtToolButton*& add,
                       QwtToolButton*& remove, QTreeWidget*& list);
    // The view to edit, or null while filling or without one.
    View* editable() const;
    void deleteSelectedHelpers(QTreeWidget* list);

    bool mGuard = false;
    View* mpView = nullptr;

    WidgetColorButton* mpColor = nullptr;
    QSpinBox* mpX = nullptr;
    QSpinBox* mpY = nullptr;
    QSpinBox* mpWidth = nullptr;
    QSpinBox* mpHeight = nullptr;
    QwtComboBox* mpGridType = nullptr;
    QwtDoubleSpinBox* mpGridSpace = nullptr;
    QSpinBox* mpSubGrids = nullptr;
    WidgetColorButton* mpGridColor1 = nullptr;
    WidgetColorButton* mpGridColor2 = nullptr;
    QSpinBox* mpThickness1 = nullptr;
    QSpinBox* mpThickness2 = nullptr;
    QwtToolButton* mpAddHor = nullptr;
    QwtToolButton* mpDeleteHor = nullptr;
    QTreeWidget* mpListHor = nullptr;
    QwtToolButton* mpAddVer = nullptr;
    QwtToolButton* mpDeleteVer = nullptr;
    QTreeWidget* mpListVer = nullptr;
};

} // namespace Quarn2D
