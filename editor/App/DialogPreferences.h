// SPDX-License-Identifier: GPL-3.0-or-later
// The user's preferences: the fonts the editor offers and the automatic
// backup. Modeless; "Close" only hides it.
#pragma once

#include "DialogPages.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QwtSwitch;

namespace Quarn2D {

class QwtToolButton;

class DialogPreferences : public DialogPages
{
    Q_OBJECT

public:
    explicit DialogPreferences(QWidget* parent);

    // Refills every control from the font store and the settings; nothing
    // while the dialog is hidden.
    void updateDialog() override;

    // Whether a font file may be deleted here: only a file that, with every
    // link resolved, lies inside the user or the temporary font folder.
    static bool fontDeletable(const QString& path);

    QLabel* previewLabel() const { return mpPreview; }
    QwtToolButton* addFontButton() const { return mpAddFont; }
    QwtToolButton* deleteFontButton() const { return mpDeleteFont; }
    QTreeWidget* fontList() const { return mpFontList; }
    QwtSwitch* backupSwitch() const { return mpBackupOn; }
    QSpinBox* backupTimeBox() const { return mpBackupTime; }
    QLineEdit* backupPathField() const { return mpBackupPath; }

public slots:
    void slotFontSelection();
    void slotFontAdd();
    void slotFontDelete();
    void slotBackupOn(bool on);
    void slotBackupTime(int minutes);

signals:
    // A font was added or deleted, or a backup setting changed.
    void signalChanged();

private:
    QWidget* createFontPage();
    QWidget* createBackupPage();

    bool mGuard = false;
    // The destination of the last "Add Font": its row is selected on refill.
    QString mLastFont;

    QLabel* mpPreview = nullptr;
    QwtToolButton* mpAddFont = nullptr;
    QwtToolButton* mpDeleteFont = nullptr;
    QTreeWidget* mpFontList = nullptr;
    QwtSwitch* mpBackupOn = nullptr;
    QSpinBox* mpBackupTime = nullptr;
    QLineEdit* mpBackupPath = nullptr;
};

} // namespace Quarn2D
