// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's status bar: run controls and workspace toggles of the
// current view, the mouse position, zoom, selection and undo texts.
#pragma once

#include "Foundation/Color.h"

#include <QIcon>
#include <QStatusBar>
#include <QString>

#include <map>

class QAction;
class QActionGroup;
class QLabel;
class QToolBar;

namespace Quarn2D {

class QwtLineEdit;
class View;
class WidgetColorButton;

class DialogStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit DialogStatusBar(QWidget* parent);

    // The view may be null; it is never owned.
    void setView(View* view);
    // Fills the controls from the view's workspace without writing back.
    void updateToolbar();
    // The action of the command id, made on the first call.
    QAction* createAction(int id, const QIcon& icon, const QString& text, QObject* receiver);

    QAction* action(int id) const;
    QwtLineEdit* snapField() const { return mpSnap; }
    WidgetColorButton* colorButton() const { return mpColor; }
    QLabel* zoomLabel() const { return mpZoom; }
    QLabel* xLabel() const { return mpX; }
    QLabel* yLabel() const { return mpY; }
    QLabel* selectionLabel() const { return mpSelection; }
    QLabel* undoLabel() const { return mpUndo; }

public slots:
    void slotMousePosition(double x, double y);
    void slotZoom(float zoom);
    void slotSelection(QString value);
    void slotUndoText(QString value);

signals:
    // A workspace setting changed through the status bar.
    void signalChanged();
    // Every action triggered here; its data is the command id.
    void signalAction(QAction* action);

private slots:
    void slotAction(QAction* action);
    void slotColor(Color color);
    void slotSnap(QString value);

private:
    void createActions();
    void createToolbar();
    QWidget* createPositionBlock();

    View* mpView = nullptr;
    bool mUpdating = false;
    std::map<int, QAction*> mActions;
    QActionGroup* mpGroup = nullptr;
    QToolBar* mpToolBar = nullptr;
    WidgetColorButton* mpColor = nullptr;
    QwtLineEdit* mpSnap = nullptr;
    QLabel* mpZoom = nullptr;
    QLabel* mpX = nullptr;
    QLabel* mpY = nullptr;
    QLabel* mpSelection = nullptr;
    QLabel* mpUndo = nullptr;
};

} // namespace Quarn2D
