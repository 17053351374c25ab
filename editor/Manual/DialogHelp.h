// SPDX-License-Identifier: GPL-3.0-or-later
// The manual window: the PDF viewer on the manual that lies beside the
// programs' folder. Closing it only hides it.
#pragma once

#include <QDialog>

class QPushButton;

namespace Quarn2D {

class WidgetPdfViewPoppler;

class DialogHelp : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHelp(QWidget* parent);

    // "../doc/Quarn2D.pdf" from the folder of the running program.
    static QString manualPath();
    WidgetPdfViewPoppler* viewer() const { return mpViewer; }

public slots:
    void slotClose();
    // PENDING(printing): not connected; the manual window offers no printing.
    void slotPrint();

private:
    WidgetPdfViewPoppler* mpViewer = nullptr;
    QPushButton* mpClose = nullptr;
};

} // namespace Quarn2D
