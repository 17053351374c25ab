// SPDX-License-Identifier: GPL-3.0-or-later
// Tool bars, the edit-mode buttons and the docks. Object names of tool bars
// and docks are what the saved window state matches on: never rename them.
#include "DialogMain.h"

#include "Console.h"
#include "WidgetPolygonSelect.h"
#include "Browser/WidgetObjectBrowser.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtEditButton.h"
#include "Panels/WidgetProperties.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <initializer_list>

namespace Quarn2D {

namespace {

// Marker in the id lists passed to fill that adds a separator in place of an action. Every action
// id in the lists below is non-negative.
constexpr int kSeparator = -1;

} // namespace

// Bars are added in the order of these calls, and each addToolBarBreak starts a new row of the top
// area. Every bar's and dock's toggle action goes into mpMenuToolbars, so that menu must exist and
// action(id) must resolve before this runs.
void DialogMain::createToolbar()
{
    // The toggle action lets the user hide or show the bar from the toolbars menu.
    auto addBar = [this](const QString& title, const char* name, Qt::ToolBarArea area) {
        auto* bar = new QToolBar(title, this);
        bar->setObjectName(QLatin1String(name));
        addToolBar(area, bar);
        mpMenuToolbars->addAction(bar->toggleViewAction());
        return bar;
    };
    // Each id is looked up with action() in list order, so the list order is the button order on
    // the bar.
    auto fill = [this](QToolBar* bar, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == kSeparator)
                bar->addSeparator();
            else
                bar->addAction(action(id));
        }
    };

    mpToolbarEdit = addBar(tr("File/Edit"), "ToolbarEdit", Qt::TopToolBarArea);
    fill(mpToolbarEdit, {0, 1, 2, kSeparator, 5, 6, 9, 11, kSeparator});
    // The zoom buttons are plain tool buttons rather than actions. Their group ids 12 and 13 are
    // what slotToolButtonPress and slotToolButtonRelease receive.
    mpZoomGroup = new QButtonGroup(this);
    auto zoomButton = [this](const char* icon, const QString& tip, int id) {
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setToolTip(tip);
        button->setStatusTip(tip);
        mpZoomGroup->addButton(button, id);
        mpToolbarEdit->addWidget(button);
        return button;
    };
    mpZoomIn = zoomButton(":/icons/iconZoomIn.svg", tr("Zoom In"), 12);
    mpZoomOut = zoomButton(":/icons/iconZoomOut.svg", tr("Zoom Out"), 13);
    // A held button zooms on from its press until its release.
    connect(mpZoomGroup, &QButtonGroup::idPressed, this, &DialogMain::slotToolButtonPress);
    connect(mpZoomGroup, &QButtonGroup::idReleased, this, [this](int id) { slotToolButtonRelease(id); });
    // Placed after the zoom buttons so that actions 14 and 15 follow them on the same bar.
    fill(mpToolbarEdit, {14, 15});
    mpComboZoom = new QComboBox(this);
    mpComboZoom->setEditable(true);
    // slotZoomValue reads the number before the first space. "200 %" gives 2.0, a typed "150"
    // gives 1.5, and text without a leading number gives 0.
    mpComboZoom->addItems({"10 %", "30 %", "50 %", "75 %", "100 %", "200 %", "500 %", "900 %"});
    // textActivated fires both on picking an entry and on confirming typed text in the editable
    // field.
    connect(mpComboZoom, &QComboBox::textActivated, this, &DialogMain::slotZoomValue);
    mpToolbarEdit->addWidget(mpComboZoom);

    mpToolbarAlign = addBar(tr("Object Align"), "ToolbarAlign", Qt::TopToolBarArea);
    fill(mpToolbarAlign, {16, 17, 20, 21, kSeparator, 22, 23, kSeparator, 71, 72, 73, 74, 75, 76});

    mpToolbarEditor = addBar(tr("Editor Properties"), "ToolbarEditor", Qt::TopToolBarArea);
    fill(mpToolbarEditor, {25, 77, 78, kSeparator, 26, 40, 51});

    // The top area ends up in three rows: edit, align and editor properties; object properties and
    // object edit; distribute and node edit.
    addToolBarBreak(Qt::TopToolBarArea);
    mpToolbarObjectProperties = addBar(tr("Object Properties"), "ToolbarObjectProperties", Qt::TopToolBarArea);
    mpLineName = new QLineEdit(this);
    // textChanged also fires when code calls setText, so slotName runs whenever the field is
    // refilled, not only when the user types.
    connect(mpLineName, &QLineEdit::textChanged, this, &DialogMain::slotName);
    mpToolbarObjectProperties->addWidget(mpLineName);
    // Adds a label and a spin box whose value goes to the given member slot. The result is stored
    // in the matching mpSpin field.
    auto field = [this](const QString& label, void (DialogMain::*slot)(double)) {
        mpToolbarObjectProperties->addWidget(new QLabel(label, this));
        auto* spin = new QwtDoubleSpinBox(this);
        // Width and height share the position's range, negative values included.
        spin->setRange(-100000, 100000);
        // One arrow click moves the value by 10.00.
        spin->setSingleStep(10);
        spin->setDecimals(2);
        // qOverload selects the double overload of signalValueChanged to match the slot's
        // parameter.
        connect(spin, qOverload<double>(&QwtDoubleSpinBox::signalValueChanged), this, slot);
        mpToolbarObjectProperties->addWidget(spin);
        return spin;
    };
    mpSpinX = field(tr("X: "), &DialogMain::slotX);
    mpSpinY = field(tr("Y: "), &DialogMain::slotY);
    mpSpinZ = field(tr("Z: "), &DialogMain::slotZ);
    mpSpinWidth = field(tr("W: "), &DialogMain::slotWidth);
    mpSpinHeight = field(tr("H: "), &DialogMain::slotHeight);

    mpToolbarObjectEdit = addBar(tr("Object Edit"), "ToolbarObjectEdit", Qt::TopToolBarArea);
    fill(mpToolbarObjectEdit, {63, 64, 65, 66, 67, 68, 69, 70, 101, 102, 103});

    addToolBarBreak(Qt::TopToolBarArea);
    mpToolbarObjectDistribute = addBar(tr("Object Distribute"), "ToolbarObjectDistribute", Qt::TopToolBarArea);
    fill(mpToolbarObjectDistribute, {87, 79, 80, 81, 82, 83, 84, 85, 86});

    mpToolbarNodeEdit = addBar(tr("Edit Nodes"), "ToolbarNodeEdit", Qt::TopToolBarArea);
    fill(mpToolbarNodeEdit, {88, 89, 90, 91, kSeparator, 96, 97, kSeparator, 92, 99});

    mpToolbarEditMode = addBar(tr("Object Edit Mode"), "ToolbarEditMode", Qt::LeftToolBarArea);
    // Only one mode button is checked at a time. slotSelectTab checks the button whose id equals
    // the view's edit mode cast to int, so these ids (0, 1, 2, 4, 6, 7, 8, 11) must keep matching
    // those mode values.
    mpEditModeGroup = new QwtButtonGroup(this);
    mpEditModeGroup->setExclusive(true);
    addEditButton(QIcon(":/icons/iconEditMove.svg"), tr("Edit Resize/Move Objects"), 0);
    addEditButton(QIcon(":/icons/iconEditRotate.svg"), tr("Rotate/Shear Objects"), 1);
    addEditButton(QIcon(":/icons/iconEditNode.svg"), tr("Edit Object Nodes"), 2);
    // A new window starts in mode 0, resize and move.
    mpEditModeGroup->setChecked(0);
    mpToolbarEditMode->addSeparator();
    // The returned button is kept, because it alone gets the dropdown menu below.
    mpPolygonButton = addEditButton(QIcon(":/icons/iconPolygonLine.svg"), tr("Line / Bezier"), 4);
    // The arrow part opens the selector; the button part selects the kind shown.
    mpPolygonButton->setPopupMode(QToolButton::MenuButtonPopup);
    mpPolygonSelect = new WidgetPolygonSelect(this);
    // A choice in the selector reaches slotPolygonSelect; the button itself still selects through
    // addEditButton's connection.
    connect(mpPolygonSelect, &WidgetPolygonSelect::signalChanged, this, &DialogMain::slotPolygonSelect);
    mpPolygonAction = new QWidgetAction(this);
    // The action takes the selector over and deletes it.
    mpPolygonAction->setDefaultWidget(mpPolygonSelect);
    mpPolygonButton->addAction(mpPolygonAction);
    addEditButton(QIcon(":/icons/iconCircle.svg"), tr("Ellipse / Circle"), 6);
    addEditButton(QIcon(":/icons/iconRectangle.svg"), tr("Rectangle"), 7);
    addEditButton(QIcon(":/icons/iconText.svg"), tr("Text"), 8);
    mpToolbarEditMode->addSeparator();
    addEditButton(QIcon(":/icons/iconZoomRectangle.svg"), tr("Zoom Rectangle"), 11);

    mpToolbarEditProps = addBar(tr("Properties"), "ToolbarEditProps", Qt::LeftToolBarArea);
    fill(mpToolbarEditProps, {106, 55, 56, 53});

    // The docks come last, so their toggle actions follow the tool bars in the menu.
    createDocks();
}

// The id goes both to the button and to the group. The button's signalSelect, not the group,
// drives slotEditMode. Each button is fixed at 48x32 and checkable.
QwtEditButton* DialogMain::addEditButton(const QIcon& icon, const QString& toolTip, int id)
{
    auto* button = new QwtEditButton(this, id);
    button->setIcon(icon);
    button->setCheckable(true);
    button->setFixedSize(48, 32);
    button->setToolTip(toolTip);
    mpEditModeGroup->addButton(button, id);
    connect(button, &QwtEditButton::signalSelect, this, &DialogMain::slotEditMode);
    mpToolbarEditMode->addWidget(button);
    return button;
}

void DialogMain::createDocks()
{
    // mpWidgetProperties and mpObjectBrowser stay null until this runs, which is why
    // slotPreferences and slotSelectTab test them first.
    mpObjectBrowser = new WidgetObjectBrowser(this, true);
    connect(mpObjectBrowser, &WidgetObjectBrowser::selectionChanged, this, &DialogMain::slotSelectionChanged);
    connect(mpObjectBrowser, &WidgetObjectBrowser::signalToolButton, this,
            [this](int id) { slotToolButtonRelease(id); });
    connect(mpObjectBrowser, &WidgetObjectBrowser::signalDialogAction, this, &DialogMain::slotDialogAction);
    connect(mpObjectBrowser, &WidgetObjectBrowser::signalDialogTransformation, this,
            &DialogMain::slotDialogTransformation);

    mpWidgetProperties = new WidgetProperties(this);
    WidgetProperties* panel = mpWidgetProperties;
    // Each property signal goes to the matching slot of the window. The three undo signals let the
    // panel open, record and close an undo step around its edits.
    connect(panel, &WidgetProperties::signalObjectChanged, this, &DialogMain::slotObjectChanged);
    connect(panel, &WidgetProperties::signalFillChanged, this, &DialogMain::slotFillChanged);
    connect(panel, &WidgetProperties::signalLineChanged, this, &DialogMain::slotLineChanged);
    connect(panel, &WidgetProperties::signalRectangleChanged, this, &DialogMain::slotRectangleChanged);
    connect(panel, &WidgetProperties::signalEllipseChanged, this, &DialogMain::slotEllipseChanged);
    connect(panel, &WidgetProperties::signalTextChanged, this, &DialogMain::slotTextChanged);
    connect(panel, &WidgetProperties::signalPolygonChanged, this, &DialogMain::slotPolygonChanged);
    connect(panel, &WidgetProperties::signalRegisterUndo, this, &DialogMain::slotRegisterUndo);
    connect(panel, &WidgetProperties::signalStartUndo, this, &DialogMain::slotStartUndo);
    connect(panel, &WidgetProperties::signalFinishUndo, this, &DialogMain::slotFinishUndo);

    // allowed limits where the user may drag the dock; area is where it starts.
    auto addDock = [this](const char* title, const char* name, Qt::DockWidgetAreas allowed, Qt::DockWidgetArea area,
                          QWidget* content) {
        auto* dock = new QDockWidget(QString::fromLatin1(title), this);
        dock->setObjectName(QLatin1String(name));
        dock->setAllowedAreas(allowed);
        dock->setWidget(content);
        addDockWidget(area, dock);
        mpMenuToolbars->addAction(dock->toggleViewAction());
        return dock;
    };
    const Qt::DockWidgetAreas sides = Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea;
    mpDockObjectBrowser = addDock("Object Browser", "ObjectBrowser", sides, Qt::RightDockWidgetArea, mpObjectBrowser);
    // Added to the same side, it goes below the browser.
    mpDockProperties = addDock("Properties", "Properties", sides, Qt::RightDockWidgetArea, mpWidgetProperties);
    mpConsole = new Console(this);
    // The console may only dock at the bottom.
    mpDockConsole = addDock("Console Output", "ConsoleOutput", Qt::BottomDockWidgetArea, Qt::BottomDockWidgetArea,
                            mpConsole);
    // The console starts hidden; its entry in the toolbars menu shows it.
    mpDockConsole->hide();
}

} // namespace Quarn2D
