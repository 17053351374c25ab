// SPDX-License-Identifier: GPL-3.0-or-later
// The editor program. Start-up so far: an empty main window.
#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Quarn2D  ");
    window.setWindowIcon(QIcon(":/icons/iconShapes.svg"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
