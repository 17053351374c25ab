// SPDX-License-Identifier: GPL-3.0-or-later
// Modal picker of a data-source type for a new data source.
#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Quarn2D {

class DialogGetDataSource : public QDialog
{
    Q_OBJECT

public:
    // The chosen type id with ok true, or 0 with ok false when cancelled.
    static int getDatasource(bool& ok);

    explicit DialogGetDataSource(QWidget* parent);

    // One row per type the registry can create, in ascending id.
    void fillList();
    int dataSource() const { return mDataSource; }

public slots:
    void slotSelect();
    // A double click chooses the row and accepts.
    void slotSelect(QListWidgetItem* item);
    void slotOk();
    void slotCancel();

private:
    void choose(QListWidgetItem* item);

    int mDataSource = 0;
    bool mChosen = false;
    QListWidget* mpList = nullptr;
    QPushButton* mpOk = nullptr;
};

} // namespace Quarn2D
