// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer: shows one view file in a window of its own.
#include "CmdLine.h"
#include "QuarnWidget.h"
#include "QuitSignals.h"
#include "ViewFilePath.h"
#include "ViewerOptions.h"

#include <QApplication>
#include <QSurfaceFormat>

#include <cstdio>
#include <string>
#include <vector>

using namespace Quarn2D;

int main(int argc, char* argv[])
{
    // Diagnostics go to standard output; redirected it would hold them back
    // until exit, and lose them in a crash.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Before any window exists, so -h and bad options need no display.
    CmdLine& cmdLine = CmdLine::instance();
    addViewerOptions(cmdLine);
    bool ok = cmdLine.parse(argc, argv);
    std::string text;
    int x = 0;
    int y = 0;
    cmdLine.getParameter("-x", text);
    ok = readPosition("-x", text, x) && ok;
    cmdLine.getParameter("-y", text);
    ok = readPosition("-y", text, y) && ok;
    if (!ok || cmdLine.getSwitch("-h")) {
        cmdLine.printUsage();
        return 0;
    }

    // Every signal only asks the loop to end: the widget's destructor stops
    // the view, which releases its sockets and shared-memory segments, and a
    // second signal that ended the process at once would leave them behind.
    QuitSignals quitSignals([](int) { QCoreApplication::quit(); }, QuitSignals::Repeat::React);
    quitSignals.install();

    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(8);
    format.setSwapInterval(1);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication application(argc, argv);
    quitSignals.watch();
    {
        Qt::WindowFlags flags;
        if (cmdLine.getSwitch("-nb"))
            flags = Qt::Window | Qt::FramelessWindowHint;
        if (cmdLine.getSwitch("-top"))
            flags |= Qt::WindowStaysOnTopHint;
        QuarnWidget widget(flags, cmdLine.getSwitch("-hc"));

        const std::vector<std::string> files = cmdLine.files();
        if (!files.empty()) {
            std::string folder;
            cmdLine.getParameter("-p", folder);
            widget.loadView(viewFilePath(folder, files.front()));
        }

        widget.show();
        widget.move(x, y);
        application.exec();
    }
    quitSignals.unwatch();
    return 0;
}
