// SPDX-License-Identifier: GPL-3.0-or-later
// Edits the data sources of one view and the variables of the selected
// source, with forms built from the source type's setting descriptions.
// Split by topic: DialogDataSource.cpp (layout, lists, selection),
// DialogDataSourceCommands.cpp (source and variable commands),
// DialogDataSourceForms.cpp (the two setting forms).
#pragma once

#include "DataSource/DataSource.h"
#include "Foundation/SmartPtr.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>

#include <map>
#include <string>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace Quarn2D {

class DsVariable;
class QwtSyntaxHighlighter;
class QwtToolButton;
class View;

class DialogDataSource : public QDialog
{
    Q_OBJECT

public:
    explicit DialogDataSource(QWidget* parent);
    ~DialogDataSource() override;

    // Shows the view's data sources; null empties the dialog, and nothing
    // acts until the next view.
    void update(View* view);
    View* view() const { return mpView; }

signals:
    void selectionChanged();

public slots:
    void slotNewDataSource();
    void slotDeleteDataSource();
    void slotExportDataSource();
    void slotImportDataSource();
    void slotSelectDataSource();
    void slotDsName(QTreeWidgetItem* pItem, int column);
    void slotDsComboBox(int id, int value);
    void slotDsSpinBox(int id, double value);
    void slotDsText(int id, const QString& text);
    void slotNewVariable();
    void slotDeleteVariable();
    void slotCopyVariable();
    void slotRenameVariable();
    void slotFindVariable();
    void slotSelectVariable();
    void slotVariableName(const QString& text);
    void slotVariableDefaultValue(const QString& text);
    void slotVariableOutput();
    void slotVariableComboBox(int id, int value);
    void slotVariableSpinBox(int id, double value);
    void slotVariableText(int id, const QString& text);
    void slotUpdateDs();

private:
    void buildSourceBox();
    void buildVariableBox();
    void buildOptionBoxes();

    void updateDsList(bool selectLast);
    void updateVariableList(bool selectLast);
    // The row's source becomes current (none for null) and the controls follow.
    void setCurrentSource(QTreeWidgetItem* item);
    void setCurrentVariableRow(QListWidgetItem* item);
    // The variable the current row stands for; null when the row is gone or
    // the source's list no longer holds it where the row says.
    DsVariable* currentVariable() const;
    // While the view runs its actions point into the variable lists: true,
    // after a warning, for the commands that would reallocate or free them.
    bool refuseWhileRunning();

    void fillDsOptions();
    void fillVariableOptions();
    void updateVariableOptions();
    void updateVariables();
    void clearForm(QList<QWidget*>& widgets);

    View* mpView = nullptr;
    SmartPtr<DataSource> mCurrentSource;
    QListWidgetItem* mpCurrentVariable = nullptr;
    bool mUpdating = false;
    std::string mCopyName;
    QIcon mIconDataSource;
    QIcon mIconVariable;
    QTimer* mpTimer = nullptr;

    QTreeWidget* mpDsTree = nullptr;
    QListWidget* mpVariableList = nullptr;
    QwtToolButton* mpNewDs = nullptr;
    QwtToolButton* mpDeleteDs = nullptr;
    QwtToolButton* mpExportDs = nullptr;
    QwtToolButton* mpImportDs = nullptr;
    QwtToolButton* mpNewVariable = nullptr;
    QwtToolButton* mpCopyVariable = nullptr;
    QwtToolButton* mpDeleteVariable = nullptr;
    QwtToolButton* mpRenameVariable = nullptr;
    QwtToolButton* mpFindVariable = nullptr;
    QGroupBox* mpDsBox = nullptr;
    QGroupBox* mpDsOptionsBox = nullptr;
    QGroupBox* mpVariableBox = nullptr;
    QGroupBox* mpVariableOptionsBox = nullptr;
    QGridLayout* mpDsOptionsGrid = nullptr;
    QGridLayout* mpVariableOptionsGrid = nullptr;
    QLineEdit* mpVariableName = nullptr;
    QLineEdit* mpVariableDefault = nullptr;
    QPushButton* mpVariableOutput = nullptr;

    QwtSyntaxHighlighter* mpHighlighter = nullptr;
    QList<QWidget*> mDsWidgets;
    QList<QWidget*> mVariableWidgets;
    // Per-variable description position to its editor.
    std::map<unsigned, QWidget*> mVariableEditors;
};

} // namespace Quarn2D
