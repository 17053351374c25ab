// SPDX-License-Identifier: GPL-3.0-or-later
// The user's preferences: the fonts the editor offers and the automatic
// backup. Modeless; "Close" only hides it.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QwtSwitch;

namespace Quarn2D {

class QwtToolButton;

class DialogPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPreferences(QWidget* parent);

    // Refills every control from the font store and the settings; nothing
    // while the dialog is hidden.
    void updateDialog();
    // Appends a page entry; a null parent puts it at the top level.
    QTreeWidgetItem* addItem(const QString& text, const QIcon& icon, int id,
                             QTreeWidgetItem* parent);
    QTreeWidgetItem* addItem(const QString& text, int id, QTreeWidgetItem* parent);

    // Whether a font file may be deleted here: only a file that, with every
    // link resolved, lies inside the user or the temporary font folder.
    static bool fontDeletable(const QString& path);

    QTreeWidget* pageList() const { return mpPageList; }
    QStackedWidget* pageStack() const { return mpPages; }
    QLabel* previewLabel() const { return mpPreview; }
    QwtToolButton* addFontButton() const { return mpAddFont; }
    QwtToolButton* deleteFontButton() const { return mpDeleteFont; }
    QTreeWidget* fontList() const { return mpFontList; }
    QwtSwitch* backupSwitch() const { return mpBackupOn; }
    QSpinBox* backupTimeBox() const { return mpBackupTime; }
    QLineEdit* backupPathField() const { return mpBackupPath; }
    QPushButton* closeButton() const { return mpClose; }

public slots:
    void slotSelection(QTreeWidgetItem* item, int column);
    void slotFontSelection();
    void slotFontAdd();
    void slotFontDelete();
    void slotBackupOn(bool on);
    void slotBackupTime(int minutes);
    void slotClose();

signals:
    // A font was added or deleted, or a backup setting changed.
    void signalChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createFontPage();
    QWidget* createBackupPage();

    bool mGuard = false;
    // The destination of the last "Add Font": its row is selected on refill.
    QString mLastFont;

    QTreeWidget* mpPageList = nullptr;
    QStackedWidget* mpPages = nullptr;
    QLabel* mpPreview = nullptr;
    QwtToolButton* mpAddFont = nullptr;
    QwtToolButton* mpDeleteFont = nullptr;
    QTreeWidget* mpFontList = nullptr;
    QwtSwitch* mpBackupOn = nullptr;
    QSpinBox* mpBackupTime = nullptr;
    QLineEdit* mpBackupPath = nullptr;
    QPushButton* mpClose = nullptr;
};

} // namespace Quarn2D
