// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogAbout.h"

#include "Foundation/Revision.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextStream>
#include <QToolBox>
#include <QVBoxLayout>

namespace Quarn2D {

namespace {

// A sunken horizontal rule; the caller's grid layout places it between rows of the about page.
QFrame* makeLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A rich-text label whose links open in the system browser and whose text can be selected and its
// links followed, as in a text browser.
QLabel* makeRichLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}

} // namespace

DialogAbout::DialogAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
{
    setWindowTitle(tr("Quarn2D"));
    setWindowIcon(QIcon(":/icons/iconShapes.svg"));
    // A white palette for the whole dialog; the child widgets inherit it unless they set their
    // own.
    setPalette(QPalette(Qt::white));

    mpLayout = new QVBoxLayout(this);
    mpLayout->setContentsMargins(15, 15, 15, 15);
    mpLayout->setSpacing(15);
    mpTabs = new QTabWidget(this);

    mpAboutPage = new QWidget(mpTabs);
    mpAboutLayout = new QGridLayout(mpAboutPage);
    mpAboutLayout->setSpacing(15);
    // The version, release date, project and licence lines are joined with <br>, which the
    // rich-text label shows as line breaks.
    const QString text = QString::fromStdString(Revision::getRevisionString()) + "<br>"
        + tr("Release Date: ") + QString::fromStdString(Revision::revisionDate()) + "<br>"
        + "The Quarn2D project<br>"
        + "Licence: GPL-3.0-or-later";
    mpText = makeRichLabel(text, mpAboutPage);
    mpText->setAlignment(Qt::AlignCenter);
    // Row 0 spans both columns, above the rule, the logo beside the licence notice, and the
    // closing rule.
    mpAboutLayout->addWidget(mpText, 0, 0, 1, 2);
    mpLine = makeLine(mpAboutPage);
    mpAboutLayout->addWidget(mpLine, 1, 0, 1, 2);
    mpLogo = new QLabel(mpAboutPage);
    // The SVG logo is rendered to a 96 by 96 pixmap.
    mpLogo->setPixmap(QIcon(":/images/Quarn2D_Logo.svg").pixmap(96, 96));
    mpAboutLayout->addWidget(mpLogo, 2, 0);
    mpAddress = makeRichLabel(
        "Quarn2D is free software: you can redistribute it and/or modify it<br>"
        "under the terms of the GNU General Public License as published by<br>"
        "the Free Software Foundation, either version 3 of the License, or<br>"
        "(at your option) any later version.",
        mpAboutPage);
    mpAboutLayout->addWidget(mpAddress, 2, 1);
    mpAboutLayout->addWidget(makeLine(mpAboutPage), 3, 0, 1, 2);
    mpTabs->addTab(mpAboutPage, tr("About"));

    mpThirdPage = new QWidget(mpTabs);
    mpThirdLayout = new QVBoxLayout(mpThirdPage);
    mpLicenses = new QToolBox(mpThirdPage);
    // The open licence's tab is shown bold on orange, so it stands out among the other headings.
    mpLicenses->setStyleSheet("QToolBox::tab:selected {font: bold;background: orange;}");
    mpThirdLayout->addWidget(mpLicenses);
    mpTabs->addTab(mpThirdPage, tr("3rd party"));

    mpLayout->addWidget(mpTabs);
    mpClose = new QPushButton(tr("Close"), this);
    mpLayout->addWidget(mpClose);
    connect(mpClose, &QPushButton::clicked, this, &DialogAbout::slotClose);

    // The licences are filled in before sizing, so the minimum size hint counts the tool box with
    // its items.
    updateLicenses();
    resize(minimumSizeHint());
}

void DialogAbout::updateLicenses()
{
    const QString folder = ":/ThirdLicenses/";
    // QDir's default sort is by name, ignoring case, so the items follow the file names; an empty
    // or missing folder leaves the tool box with no items.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString& name : files) {
        QFile file(folder + name);
        // A file that cannot be opened is skipped and gets no item.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        QString heading;
        // An empty file has no heading to show.
        if (!in.readLineInto(&heading))
            continue;
        // The browser is created only after a heading was read, so a file yields either a full
        // item or none.
        auto* browser = new QTextBrowser(mpThirdPage);
        browser->setOpenExternalLinks(true);
        mpLicenses->addItem(browser, heading);
        // Every further line is HTML ending in a line break; the text goes
        // in at once, which keeps the longest licence fast to show.
        QString html;
        QString line;
        while (in.readLineInto(&line))
            html += line + "<br>";
        // The text is inserted at the cursor, which leaves the view at its end; moving the cursor
        // back to the start opens each licence at its top.
        browser->insertHtml(html);
        browser->moveCursor(QTextCursor::Start);
    }
}

void DialogAbout::slotClose()
{
    // Only hidden: the object keeps its tabs and licence items, so showing it again needs no
    // rebuild.
    hide();
}

} // namespace Quarn2D
