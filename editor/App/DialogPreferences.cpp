// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPreferences.h"

#include "Kit/Property.h"
#include "Kit/UserDialogs.h"

#include "Foundation/StandardLocations.h"
#include "Kit/QwtSwitch.h"
#include "Kit/QwtToolButton.h"
#include "Resources/FontContainer.h"
#include "Resources/TempFontFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace Quarn2D {

namespace {

// Roles on column 0 that carry the raw family, the style code, the deletable flag and the path,
// because the shown text may carry " [Monospaced]" or only a file name.
enum FontRole {
    FamilyRole = Qt::UserRole,
    StyleRole = Qt::UserRole + 1,
    DeletableRole = Qt::UserRole + 2,
    PathRole = Qt::UserRole + 3,
};

// Maps the style codes 1, 2, 4 and 8 to their labels; any other code gives empty text.
QString styleText(int style)
{
    switch (style) {
    case 1: return DialogPreferences::tr("Normal");
    case 2: return DialogPreferences::tr("Bold");
    case 4: return DialogPreferences::tr("Italic");
    case 8: return DialogPreferences::tr("Bold/Italic");
    default: return QString();
    }
}

// The folder with every link resolved and a closing "/", empty when it does
// not exist: a prefix that no other folder's files can match.
QString canonicalFolder(const std::string& folder)
{
    // canonicalFilePath is empty for a path that does not exist. The added "/" keeps "/x/fonts"
    // from matching "/x/fontsold/a.ttf".
    const QString path = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
    return path.isEmpty() ? QString() : path + "/";
}

} // namespace

DialogPreferences::DialogPreferences(QWidget* parent) : DialogPages(parent, tr("Quarn2D Preferences"))
{
    // Item ids 0 and 1 match the order in which the two pages are added to the stack.
    addItem(tr("Fonts"), QIcon(":/icons/iconText.svg"), 0, nullptr);
    addItem(tr("Backup"), QIcon(":/icons/iconBackup.svg"), 1, nullptr);

    mpPages->addWidget(createFontPage());
    mpPages->addWidget(createBackupPage());
    // The stretches 1 and 3 give the page list a quarter of the row's width.
    layOut(1, 3, {650, 450});

    // Connected after the create functions, which set these pointers.
    connect(mpAddFont, &QToolButton::clicked, this, &DialogPreferences::slotFontAdd);
    connect(mpDeleteFont, &QToolButton::clicked, this, &DialogPreferences::slotFontDelete);
    connect(mpFontList, &QTreeWidget::itemSelectionChanged, this, &DialogPreferences::slotFontSelection);
    connect(mpBackupOn, &QwtSwitch::toggled, this, &DialogPreferences::slotBackupOn);
    connect(mpBackupTime, &QSpinBox::valueChanged, this, &DialogPreferences::slotBackupTime);
}

QWidget* DialogPreferences::createFontPage()
{
    auto* page = new QWidget(mpPages);
    auto* grid = new QGridLayout(page);

    mpPreview = new QLabel(page);
    mpPreview->setAlignment(Qt::AlignCenter);
    mpPreview->setFixedHeight(50);
    mpPreview->setStyleSheet("background-color: #ffffffff");
    grid->addWidget(mpPreview, 0, 0, 1, 2);

    mpAddFont = commandButton(page, tr("Add Font"), ":/icons/iconAdd.svg");
    grid->addWidget(mpAddFont, 1, 0);
    mpDeleteFont = commandButton(page, tr("Delete Font"), ":/icons/iconDelete.svg");
    // Stays disabled until slotFontSelection finds a selected deletable font.
    mpDeleteFont->setEnabled(false);
    grid->addWidget(mpDeleteFont, 1, 1);

    mpFontList = new QTreeWidget(page);
    mpFontList->setColumnCount(3);
    mpFontList->setHeaderHidden(true);
    mpFontList->setRootIsDecorated(false);
    grid->addWidget(mpFontList, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* DialogPreferences::createBackupPage()
{
    auto* page = new QWidget(mpPages);
    auto* grid = new QGridLayout(page);

    grid->addWidget(new QLabel(tr("Automatic Backup"), page), 0, 0);
    mpBackupOn = new QwtSwitch(page);
    grid->addWidget(mpBackupOn, 0, 1);

    grid->addWidget(new QLabel(tr("Backup every"), page), 1, 0);
    mpBackupTime = new QSpinBox(page);
    // setValue clamps a stored value outside 1 to 60 minutes into this range.
    mpBackupTime->setRange(1, 60);
    mpBackupTime->setSuffix(tr(" min"));
    grid->addWidget(mpBackupTime, 1, 1);

    grid->addWidget(new QLabel(tr("Path"), page), 2, 0);
    mpBackupPath = new QLineEdit(page);
    // Display only: each refill takes the path from StandardLocations::backupPath.
    mpBackupPath->setReadOnly(true);
    grid->addWidget(mpBackupPath, 2, 1);
    // An empty row far below takes the spare height, so the three rows stay at the top.
    grid->setRowStretch(20, 1);
    return page;
}

// Both the file and the folders are resolved through links before the prefix test. Example: a file
// resolving to /home/u/fonts/a.ttf is deletable when the user font folder resolves to
// /home/u/fonts/. A missing file is never deletable.
bool DialogPreferences::fontDeletable(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const QString& folder : {canonicalFolder(StandardLocations::userFontPath()),
                                  canonicalFolder(StandardLocations::tempFontPath())}) {
        if (!folder.isEmpty() && file.startsWith(folder))
            return true;
    }
    return false;
}

void DialogPreferences::updateDialog()
{
    if (!isVisible())
        return;
    // While set, the setChecked and setValue calls below reach slotBackupOn and slotBackupTime but
    // write nothing back.
    mGuard = true;
    // Clearing drops the selection; only the font in mLastFont is selected again below.
    mpFontList->clear();

    FontContainer& store = FontContainer::instance();
    QTreeWidgetItem* remembered = nullptr;
    // Green marks fonts outside the user and temp folders, which cannot be deleted.
    const QBrush fixed(QColor(0, 150, 0));
    for (const FontContainer::FontFile& entry : store.files()) {
        const QString path = QString::fromStdString(entry.file);
        // The store keeps a deleted file registered for the texts that use it.
        if (!QFileInfo::exists(path))
            continue;
        const QString family = QString::fromStdString(entry.family);
        auto* item = new QTreeWidgetItem(mpFontList);
        item->setText(0, store.monoSpaced(entry.family) ? family + tr(" [Monospaced]") : family);
        item->setText(1, styleText(entry.style));
        item->setText(2, path.mid(path.lastIndexOf('/') + 1));
        item->setIcon(0, QIcon(":/icons/iconText.svg"));
        const bool deletable = fontDeletable(path);
        item->setData(0, FamilyRole, family);
        item->setData(0, StyleRole, entry.style);
        item->setData(0, DeletableRole, deletable ? 1 : 0);
        item->setData(0, PathRole, path);

        QFont font = this->font();
        // Each row is drawn in the dialog font, made bold for codes 2 and 8 and italic for codes 4
        // and 8.
        font.setBold(entry.style == 2 || entry.style == 8);
        font.setItalic(entry.style == 4 || entry.style == 8);
        for (int column = 0; column < 3; ++column) {
            item->setFont(column, font);
            if (!deletable)
                item->setForeground(column, fixed);
        }
        // Matches only when the store's path string equals the one slotFontAdd built.
        if (!mLastFont.isEmpty() && path == mLastFont)
            remembered = item;
    }
    if (remembered) {
        remembered->setSelected(true);
        mpFontList->scrollToItem(remembered, QAbstractItemView::PositionAtCenter);
    }
    for (int column = 0; column < 3; ++column)
        mpFontList->resizeColumnToContents(column);

    const Property& settings = Property::instance();
    // With no stored keys, backup is on every 1 minute.
    mpBackupOn->setChecked(settings.getSwitch("AutomaticBackupOn", true));
    mpBackupTime->setValue(settings.getInt("AutomaticBackupTime", 1));
    mpBackupPath->setText(QString::fromStdString(StandardLocations::backupPath()));
    mGuard = false;
}

void DialogPreferences::slotFontSelection()
{
    // Disabled first, then enabled again if any selected item is deletable.
    mpDeleteFont->setEnabled(false);
    FontContainer& store = FontContainer::instance();
    for (QTreeWidgetItem* item : mpFontList->selectedItems()) {
        const std::string family = item->data(0, FamilyRole).toString().toStdString();
        const FontPreview preview =
            store.font(family, item->data(0, StyleRole).toInt()).preview(family, 32);
        // ARGB32 needs 4 bytes per pixel, so a 100x32 preview needs 12800 bytes. A smaller or
        // empty buffer leaves the previous pixmap in place. size_t keeps the product from
        // overflowing int.
        if (preview.width > 0 && preview.height > 0
            && preview.data.size() >= size_t(preview.width) * size_t(preview.height) * 4) {
            const QImage image(preview.data.data(), preview.width, preview.height,
                               preview.width * 4, QImage::Format_ARGB32);
            // scaled() copies, so the pixels outlive the preview's buffer.
            mpPreview->setPixmap(QPixmap::fromImage(
                image.scaled(mpPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
        if (item->data(0, DeletableRole).toInt() == 1)
            mpDeleteFont->setEnabled(true);
    }
}

void DialogPreferences::slotFontAdd()
{
    Property& settings = Property::instance();
    const QString source = UserDialogs::current().openFileName(
        this, tr("Open Truetype Font"), QString::fromStdString(settings.getString("FontLoadFilePath", "")),
        tr("Truetype Font (*.ttf *.TTF);;All Files (*.*)"));
    // An empty result is a cancelled dialog.
    if (source.isEmpty())
        return;

    const QString destination = QString::fromStdString(StandardLocations::userFontPath())
        + QFileInfo(source).fileName();
    // QFile::copy never replaces a file: an existing font of that name stays.
    if (!QFile::copy(source, destination))
        std::printf("error copying <%s> <%s>\n", source.toLocal8Bit().constData(),
                    destination.toLocal8Bit().constData());
    // Set even when the copy fails, so an existing font of the same name is the one selected after
    // the refill.
    mLastFont = destination;

    // The rescan takes in what other programs extracted: held from now on.
    TempFontFolder::instance().claimAll();
    FontContainer::instance().scanFonts();
    updateDialog();
    // Example: /a/b/f.ttf is stored as /a/b, the start folder for the next open dialog.
    settings.setString("FontLoadFilePath", source.left(source.lastIndexOf('/')).toStdString());
    emit signalChanged();
}

void DialogPreferences::slotFontDelete()
{
    mpDeleteFont->setEnabled(false);
    const QList<QTreeWidgetItem*> selected = mpFontList->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item is deleted.
    const QString path = selected.first()->data(0, PathRole).toString();
    // Asked again now: the file or a link on its way may have changed since
    // the list was filled.
    if (!fontDeletable(path))
        std::printf("DialogPreferences::slotFontDelete: <%s> is not in a user font folder, "
                    "not deleted\n",
                    path.toLocal8Bit().constData());
    else if (!QFile::remove(path))
        std::printf("error deleting <%s\n", path.toLocal8Bit().constData());

    // The rescan and the refill run even when nothing was removed, so the list matches the files
    // on disk.
    TempFontFolder::instance().claimAll();
    FontContainer::instance().scanFonts();
    updateDialog();
    emit signalChanged();
}

void DialogPreferences::slotBackupOn(bool on)
{
    // Skips the writes that updateDialog's own setChecked would cause.
    if (mGuard)
        return;
    Property::instance().setSwitch("AutomaticBackupOn", on);
    // Each toggle writes the settings file at once and then emits signalChanged.
    Property::instance().writeXmlFile();
    emit signalChanged();
}

void DialogPreferences::slotBackupTime(int minutes)
{
    if (mGuard)
        return;
    // Every step of the spin box writes the settings file.
    Property::instance().setInt("AutomaticBackupTime", minutes);
    Property::instance().writeXmlFile();
    emit signalChanged();
}

} // namespace Quarn2D
