// SPDX-License-Identifier: GPL-3.0-or-later
// The object tree of a view. PENDING(object browser): operations and signals
// only; the tree itself comes later.
#pragma once

#include <QStringList>
#include <QWidget>

namespace Quarn2D {

class View;

class WidgetObjectBrowser : public QWidget
{
    Q_OBJECT

public:
    // dock: the main window's variant, whose rows carry eye and lock toggles.
    WidgetObjectBrowser(QWidget* parent, bool dock);

    // Rebuilds the tree for the view; null empties it.
    void update(View* view);
    void updateSelection();
    void updateNames();

    // PENDING(object browser): the main window's calls so far by method name, in order,
    // and the view last handed in; tests read them until the tree exists.
    const QStringList& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    View* view() const { return mpView; }

signals:
    void selectionChanged();
    void signalToolButton(int id);
    void signalDialogAction();
    void signalDialogTransformation();

private:
    View* mpView = nullptr;
    QStringList mCalls;
};

} // namespace Quarn2D
