// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogHelp.h"

#include "DataSource/DataSources.h"
#include "WidgetPdfViewPoppler.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Quarn2D {

DialogHelp::DialogHelp(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Quarn2D Help"));
    auto* layout = new QVBoxLayout(this);
    mpViewer = new WidgetPdfViewPoppler(this);
    layout->addWidget(mpViewer);
    mpViewer->setDocument(manualPath());
    mpViewer->slotFitWidth();
    mpClose = new QPushButton(tr("Close"), this);
    layout->addWidget(mpClose);
    connect(mpClose, &QPushButton::clicked, this, &DialogHelp::slotClose);
    resize(900, 800);
}

QString DialogHelp::manualPath()
{
    // Found from the program, as fonts and plug-ins are, so the manual is
    // there whatever folder the editor starts in.
    return QString::fromStdString(DataSources::programFolder()) + "../doc/Quarn2D.pdf";
}

void DialogHelp::slotClose()
{
    hide();
}

void DialogHelp::slotPrint()
{
}

} // namespace Quarn2D
