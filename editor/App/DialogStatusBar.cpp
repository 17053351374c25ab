// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogStatusBar.h"

#include "Kit/QwtLineEdit.h"
#include "Pickers/WidgetColorButton.h"
#include "View/View.h"
#include "View/ViewData.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>

#include <cmath>

namespace Quarn2D {

namespace {

// These ids key mActions and ride in each action's data(), so slotAction and receivers of
// signalAction tell actions apart by them; every id must stay distinct.
enum CommandId {
    kStartStop = 108,
    kPause = 110,
    kAlignGrid = 25,
    kAlignHelper = 77,
    kAlignObject = 78,
    kShowGrid = 26,
    kShowRuler = 40,
    kShowWorkspace = 51,
    kShowHelper = 131,
};

// The checkable actions in the order the tool bar fills them, with the
// workspace field each mirrors.
struct Toggle
{
    int id;
    bool (Workspace::*get)() const;
    void (Workspace::*set)(bool);
};

// Only these seven ids map to workspace fields. Start/stop and pause are absent, so for them
// slotAction writes nothing but still emits signalChanged.
const Toggle kToggles[] = {
    {kAlignGrid, &Workspace::alignGrid, &Workspace::setAlignGrid},
    {kAlignHelper, &Workspace::alignHelper, &Workspace::setAlignHelper},
    {kAlignObject, &Workspace::alignObject, &Workspace::setAlignObject},
    {kShowGrid, &Workspace::gridOn, &Workspace::setGridOn},
    {kShowRuler, &Workspace::showRuler, &Workspace::setShowRuler},
    {kShowWorkspace, &Workspace::showWorkspace, &Workspace::setShowWorkspace},
    {kShowHelper, &Workspace::showHelper, &Workspace::setShowHelper},
};

QLabel* smallLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName("LabelSmall");
    return label;
}

} // namespace

// The group is not exclusive, so each checkable action toggles on its own. Actions are created
// before the tool bar, which looks them up by id. The permanent widgets follow in order: tool bar,
// undo text, selection text, position block.
DialogStatusBar::DialogStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    mpGroup = new QActionGroup(this);
    mpGroup->setExclusive(false);
    createActions();
    createToolbar();

    addPermanentWidget(mpToolBar);
    mpUndo = new QLabel(this);
    mpUndo->setFixedSize(200, 20);
    addPermanentWidget(mpUndo);
    mpSelection = new QLabel(this);
    mpSelection->setFixedSize(250, 20);
    addPermanentWidget(mpSelection);
    addPermanentWidget(createPositionBlock());

    connect(mpGroup, &QActionGroup::triggered, this, &DialogStatusBar::slotAction);
    // Both connections fire on each trigger, in connection order: slotAction updates the workspace
    // first, then signalAction passes the same action on.
    connect(mpGroup, &QActionGroup::triggered, this, &DialogStatusBar::signalAction);
    connect(mpColor, &WidgetColorButton::signalColorChanged, this, &DialogStatusBar::slotColor);
    connect(mpSnap, &QLineEdit::textChanged, this, &DialogStatusBar::slotSnap);

    // Sets both position labels to "0.00" so they are not blank before the first mouse move.
    slotMousePosition(0.0, 0.0);
}

void DialogStatusBar::createActions()
{
    const struct
    {
        int id;
        const char* icon;
        const char* text;
        const char* toolTip;
        const char* statusTip;
        bool checkable;
    } rows[] = {
        {kStartStop, ":/icons/iconPlay.svg", QT_TR_NOOP("&Start/Stop View"), QT_TR_NOOP("Start View"),
         QT_TR_NOOP("Start View"), false},
        {kPause, ":/icons/iconPause.svg", QT_TR_NOOP("&Pause View"), QT_TR_NOOP("Freeze View"),
         QT_TR_NOOP("Freeze View"), false},
        {kAlignGrid, ":/icons/iconAlignGrid.svg", QT_TR_NOOP("Align at &Grid"), QT_TR_NOOP("Align objects at Grid"),
         QT_TR_NOOP("Align Grid"), true},
        {kAlignHelper, ":/icons/iconAlignHelper.svg", QT_TR_NOOP("Align at &Help Lines"),
         QT_TR_NOOP("Align objects at help lines"), QT_TR_NOOP("Align Helpers"), true},
        {kAlignObject, ":/icons/iconAlignObject.svg", QT_TR_NOOP("Align at other &Objects"),
         QT_TR_NOOP("Align at other objects"), QT_TR_NOOP("Align Objects"), true},
        {kShowGrid, ":/icons/iconGrid.svg", QT_TR_NOOP("&Show Grid"), QT_TR_NOOP("Show Grid"),
         QT_TR_NOOP("Show Grid"), true},
        {kShowRuler, ":/icons/iconRuler.svg", QT_TR_NOOP("Show Ruler"), QT_TR_NOOP("Show Ruler"),
         QT_TR_NOOP("Show Ruler"), true},
        {kShowWorkspace, ":/icons/iconWorkspace.svg", QT_TR_NOOP("Show Workspace"), QT_TR_NOOP("Show Workspace"),
         QT_TR_NOOP("Show Workspace"), true},
        {kShowHelper, ":/icons/iconHelper.svg", QT_TR_NOOP("Show Helper"), QT_TR_NOOP("Show Helper"),
         QT_TR_NOOP("Show Helper"), true},
    };
    // The table only marks its texts with QT_TR_NOOP; tr() here does the actual translation at run
    // time.
    for (const auto& row : rows) {
        QAction* action = createAction(row.id, QIcon(row.icon), tr(row.text), this);
        action->setToolTip(tr(row.toolTip));
        action->setStatusTip(tr(row.statusTip));
        action->setCheckable(row.checkable);
    }
}

void DialogStatusBar::createToolbar()
{
    mpToolBar = new QToolBar(this);
    mpToolBar->addAction(action(kStartStop));
    mpToolBar->addAction(action(kPause));
    mpToolBar->addSeparator();
    mpColor = new WidgetColorButton(mpToolBar);
    mpColor->setToolTip(tr("set View background color"));
    mpColor->setStatusTip(tr("set View background color"));
    mpToolBar->addWidget(mpColor);
    mpToolBar->addSeparator();
    mpToolBar->addWidget(new QLabel(tr("Snap "), mpToolBar));
    mpSnap = new QwtLineEdit(mpToolBar);
    mpSnap->setFixedWidth(50);
    mpToolBar->addWidget(mpSnap);
    // Tool bar order: start/stop and pause, then color, snap field and the three align toggles,
    // then the four show toggles.
    for (int id : {kAlignGrid, kAlignHelper, kAlignObject})
        mpToolBar->addAction(action(id));
    mpToolBar->addSeparator();
    for (int id : {kShowGrid, kShowRuler, kShowWorkspace, kShowHelper})
        mpToolBar->addAction(action(id));
}

QWidget* DialogStatusBar::createPositionBlock()
{
    auto* block = new QWidget(this);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);

    mpZoom = smallLabel(QString(), block);
    mpZoom->setFixedWidth(70);
    grid->addWidget(mpZoom, 0, 0);
    QLabel* gap = smallLabel(QString(), block);
    gap->setMinimumWidth(10);
    grid->addWidget(gap, 0, 1);
    QLabel* xName = smallLabel(tr("X:"), block);
    xName->setFixedWidth(10);
    grid->addWidget(xName, 0, 2);
    mpX = smallLabel(QString(), block);
    mpX->setFixedWidth(50);
    mpX->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(mpX, 0, 3);
    grid->addWidget(smallLabel(tr("Y:"), block), 1, 2);
    mpY = smallLabel(QString(), block);
    mpY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(mpY, 1, 3);
    return block;
}

// An id that already has an action reuses it instead of making a new one, but the action still
// gets its id as data and is added to the group again; the receiver becomes the new action's
// parent.
QAction* DialogStatusBar::createAction(int id, const QIcon& icon, const QString& text, QObject* receiver)
{
    QAction*& action = mActions[id];
    if (!action)
        action = new QAction(icon, text, receiver);
    action->setData(id);
    mpGroup->addAction(action);
    return action;
}

// Uses find rather than operator[], so an unknown id yields null and adds no empty entry to
// mActions.
QAction* DialogStatusBar::action(int id) const
{
    const auto found = mActions.find(id);
    return found == mActions.end() ? nullptr : found->second;
}

void DialogStatusBar::setView(View* view)
{
    mpView = view;
    updateToolbar();
}

void DialogStatusBar::updateToolbar()
{
    if (!mpView)
        return;
    // mUpdating stops the text and color signals these setters may raise from reaching slotSnap
    // and slotColor, which would otherwise write back into the workspace and emit signalChanged.
    mUpdating = true;
    const Workspace& workspace = mpView->data()->mWorkspace;
    // The field keeps what the user is typing while it has focus.
    mpSnap->setText(QString::number(workspace.snapSpace()));
    mpColor->setColor(workspace.backgroundColor());
    for (const Toggle& toggle : kToggles)
        action(toggle.id)->setChecked((workspace.*toggle.get)());
    mUpdating = false;
}

void DialogStatusBar::slotAction(QAction* action)
{
    if (!mpView || mUpdating)
        return;
    // The id comes from the data set in createAction; only the toggle with a matching id writes
    // its field.
    const int id = action->data().toInt();
    Workspace& workspace = mpView->data()->mWorkspace;
    for (const Toggle& toggle : kToggles)
        if (toggle.id == id)
            (workspace.*toggle.set)(action->isChecked());
    emit signalChanged();
}

void DialogStatusBar::slotColor(Color color)
{
    if (!mpView || mUpdating)
        return;
    mpView->data()->mWorkspace.setBackgroundColor(color);
    emit signalChanged();
}

void DialogStatusBar::slotSnap(QString value)
{
    if (!mpView || mUpdating)
        return;
    bool ok = false;
    // Text that is not a number, the empty string included, sets the snap space to 0: "12.5" gives
    // 12.5, "abc" gives 0.
    const double space = value.toDouble(&ok);
    // "nan" and "inf" read as numbers but would travel into the view file.
    mpView->data()->mWorkspace.setSnapSpace(ok && std::isfinite(space) ? space : 0.0);
    emit signalChanged();
}

void DialogStatusBar::slotMousePosition(double x, double y)
{
    // Two decimals: 3.14159 shows as "3.14", and -2 as "-2.00".
    mpX->setText(QString::number(x, 'f', 2));
    mpY->setText(QString::number(y, 'f', 2));
}

void DialogStatusBar::slotZoom(float zoom)
{
    // Zoom is a factor shown as a rounded percent: 1.25 shows "Zoom 125 %", and 0.3333 shows "Zoom
    // 33 %".
    mpZoom->setText(QString::asprintf("Zoom %.0f %%", static_cast<double>(zoom) * 100.0));
}

void DialogStatusBar::slotSelection(QString value)
{
    mpSelection->setText(value);
}

void DialogStatusBar::slotUndoText(QString value)
{
    mpUndo->setText(value);
}

} // namespace Quarn2D
