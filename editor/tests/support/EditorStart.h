// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's start-up pieces for tests that build a main window: the
// command line it reads and a view tab as the tabs code will add it.
#pragma once

#include "App/DialogMain.h"
#include "App/DialogView.h"
#include "App/Quarn.h"
#include "Canvas/QuarnWidget.h"
#include "CmdLine.h"
#include "View/View.h"

#include <QTabWidget>

#include <string>
#include <vector>

namespace QuarnEditorTest {

// The editor's options parsed from these arguments (program name added).
inline void parseEditorArguments(std::vector<std::string> args)
{
    Quarn2D::CmdLine& cmdLine = Quarn2D::CmdLine::instance();
    cmdLine.clear();
    Quarn2D::Quarn::registerOptions(cmdLine);
    args.insert(args.begin(), "quarn-editor");
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    cmdLine.parse(static_cast<int>(argv.size()), argv.data());
}

// A view window appended as the current tab, the main window observing its View.
inline Quarn2D::DialogView* addViewTab(Quarn2D::DialogMain& dialogMain)
{
    auto* page = new Quarn2D::DialogView(&dialogMain);
    QTabWidget* tabs = dialogMain.tabWidget();
    tabs->setCurrentIndex(tabs->addTab(page, "Quarn2D"));
    page->quarnWidget()->view()->attach(&dialogMain);
    return page;
}

} // namespace QuarnEditorTest
