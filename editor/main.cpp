// SPDX-License-Identifier: GPL-3.0-or-later
// The editor program. Start-up so far: the built-in style and an empty window.
#include "App/StyleHandler.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setStyleSheet(StyleHandler::instance().readStyle(":/styles/style.Quarn2D.css"));
    QMainWindow window;
    window.setWindowTitle("Quarn2D  ");
    window.setWindowIcon(QIcon(":/icons/iconShapes.svg"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
