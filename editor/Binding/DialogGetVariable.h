// SPDX-License-Identifier: GPL-3.0-or-later
// Modal picker of one variable of a view's data sources, reused for the
// whole run.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace Quarn2D {

class DataSource;
class View;
class WidgetFindItem;

class DialogGetVariable : public QDialog
{
    Q_OBJECT

public:
    // The chosen reference "source.variable"; empty for a cancel or a source
    // row. ok, when given, is false only for a cancel.
    static QString getVariable(QWidget* parent, View* view, const QString& current,
                               bool* ok = nullptr);

    explicit DialogGetVariable(QWidget* parent);

    // Shows the view's variables with current preselected, at the size the
    // dialog had last.
    void setView(View* view, const QString& current);
    void fillList();
    QString variable() const { return mVariable; }

    // The one instance getVariable uses; null before its first call.
    static DialogGetVariable* instance() { return mpDialog; }

public slots:
    void slotSelect();
    // A double click chooses the row and accepts.
    void slotSelect(QTreeWidgetItem* item, int column);
    void slotOk();
    void slotCancel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The source's row and its variables' rows; the last row that names the
    // reference to preselect, or null.
    QTreeWidgetItem* addSource(DataSource& source);

    // Made again once the parent it was made with is gone.
    static QPointer<DialogGetVariable> mpDialog;

    QString mVariable;
    View* mpView = nullptr;
    QString mCurrent;
    QSize mSize{-1, -1};
    QIcon mIconDataSource;
    QIcon mIconVariable;
    QTreeWidget* mpTree = nullptr;
    WidgetFindItem* mpFindItem = nullptr;
};

} // namespace Quarn2D
