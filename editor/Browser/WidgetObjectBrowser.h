// SPDX-License-Identifier: GPL-3.0-or-later
// The object tree of a view: one row per object of the view's current list,
// with the object's transformations, actions and children below it. Keeps the
// tree's selection and the view's in step both ways and rebuilds its rows at
// most once per 200 ms. Sources: WidgetObjectBrowser.cpp (construction,
// rebuild), WidgetObjectBrowserSelection.cpp (selection, names, scrolling),
// WidgetObjectBrowserToggles.cpp (eye and lock toggles, browser menu).
#pragma once

#include "Foundation/PtrList.h"
#include "Foundation/SmartPtr.h"

#include <QModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <map>
#include <unordered_map>

class QAction;
class QActionGroup;
class QIcon;
class QItemSelection;
class QMenu;
class QTimer;
class QTreeWidgetItem;

namespace Quarn2D {

class Action;
class Object;
class QwtToolButton;
class QwtTreeWidget;
class Transformation;
class View;
class WidgetFindItem;

class WidgetObjectBrowser : public QWidget
{
    Q_OBJECT

public:
    // toggles: the main window's variant, whose object rows carry eye and
    // lock boxes and which shows the two all-buttons.
    WidgetObjectBrowser(QWidget* parent, bool toggles);

    // Shows the view (may be null); rebuilds at once or when the 200 ms
    // window of the last rebuild ends.
    void update(View* view);
    // Marks the rows of what the view has selected.
    void updateSelection();
    // Copies every object's name into its row again.
    void updateNames();
    // A QAbstractItemView::SelectionMode value: 1 single, 3 extended.
    void setSelectionMode(int mode);
    // Scroll just far enough to show the entry's row; nothing without one.
    void showAction(SmartPtr<Action> action);
    void showTransformation(SmartPtr<Transformation> transformation);

    View* view() const { return mView; }
    QwtTreeWidget* tree() const { return mTree; }
    WidgetFindItem* findItem() const { return mFindItem; }
    QTimer* timer() const { return mTimer; }
    QMenu* menu() const { return mMenu; }
    QwtToolButton* buttonEditAll() const { return mButtonEditAll; }
    QwtToolButton* buttonShowAll() const { return mButtonShowAll; }

signals:
    void selectionChanged();
    void signalToolButton(int button);
    void signalDialogAction();
    void signalDialogTransformation();

public slots:
    void slotExpanded(QTreeWidgetItem* pItem);
    void slotCollapsed(QTreeWidgetItem* pItem);
    void slotContextMenu(QPoint point);
    void slotSelection();
    void slotTimeout();
    void slotAction(QAction* pAction);
    void slotDoubleClick(QTreeWidgetItem* pItem, int column);
    void slotVisible(const QModelIndex& index, bool visible);
    void slotEditable(const QModelIndex& index, bool edit);
    void slotEditAll();
    void slotShowHideAll();
    void slotToolTip(const QString& tooltip);

private:
    void fillList(QTreeWidgetItem* parent, PtrList<Object>& list);
    void fillTransformations(QTreeWidgetItem* parent, SmartPtr<Object> object);
    void fillActions(QTreeWidgetItem* parent, SmartPtr<Object> object);
    void setObjectIcon(QTreeWidgetItem* item, SmartPtr<Object> object);
    void setLayerIcon(QTreeWidgetItem* item);
    // The selection state of each row that the view's lists reach.
    using RowMarks = std::unordered_map<const QTreeWidgetItem*, bool>;
    void updateSelection(PtrList<Object>& list, RowMarks& marks);
    // The rows below parent that end up selected (marked so, or unmarked and
    // selected now), as ranges of adjacent rows.
    void collectSelection(QTreeWidgetItem* parent, const QModelIndex& parentIndex, const RowMarks& marks,
                          QItemSelection& selection) const;
    void updateNames(PtrList<Object>& list);
    // Removes every row, entry and hit; the rows may hold another view's objects.
    void clearRows();
    static void setVisibleEnabled(PtrList<Object>& list, bool visible);
    static void setEditEnabled(PtrList<Object>& list, bool edit);
    QAction* createAction(int id, const QIcon& icon, const QString& text, QObject* parent);
    void createActions();
    void createMenus();

    QwtTreeWidget* mTree = nullptr;
    WidgetFindItem* mFindItem = nullptr;
    QwtToolButton* mButtonEditAll = nullptr;
    QwtToolButton* mButtonShowAll = nullptr;
    View* mView = nullptr;
    std::map<SmartPtr<Object>, QTreeWidgetItem*> mObjectItems;
    std::map<SmartPtr<Action>, QTreeWidgetItem*> mActionItems;
    std::map<SmartPtr<Transformation>, QTreeWidgetItem*> mTransformationItems;
    QTreeWidgetItem* mScrollItem = nullptr;
    QTimer* mTimer = nullptr;
    bool mUpdatePending = false;
    // Raised while the browser itself changes rows or selection.
    bool mUpdating = true;

    QPixmap mPixmapCircle;
    QPixmap mPixmapRectangle;
    QPixmap mPixmapText;
    QPixmap mPixmapCurve;
    QPixmap mPixmapWorkspace;
    QPixmap mPixmapMask;
    QPixmap mPixmapAction;
    QPixmap mPixmapTransformation;

    std::map<int, QAction*> mActions;
    QActionGroup* mActionGroup = nullptr;
    QMenu* mMenu = nullptr;
};

} // namespace Quarn2D
