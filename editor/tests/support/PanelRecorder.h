// SPDX-License-Identifier: GPL-3.0-or-later
// Records what a property panel sends, in order, as short texts:
// "changed", "register:<label>", "start:<label>", "finish".
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace QuarnEditorTest {

class PanelRecorder
{
public:
    PanelRecorder(const PanelRecorder&) = delete;
    PanelRecorder& operator=(const PanelRecorder&) = delete;

    template <typename Panel>
    explicit PanelRecorder(Panel& panel)
    {
        QObject::connect(&panel, &Panel::signalChanged, &mContext, [this]() { log << "changed"; });
        QObject::connect(&panel, &Panel::signalRegisterUndo, &mContext,
                         [this](const QString& label) { log << "register:" + label; });
        QObject::connect(&panel, &Panel::signalStartUndo, &mContext,
                         [this](const QString& label) { log << "start:" + label; });
        QObject::connect(&panel, &Panel::signalFinishUndo, &mContext, [this]() { log << "finish"; });
    }

    QStringList log;

private:
    // Ends the connections with the recorder.
    QObject mContext;
};

} // namespace QuarnEditorTest
