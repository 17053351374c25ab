// SPDX-License-Identifier: GPL-3.0-or-later
// For tests that open, save and close views in a main window: a per-user
// data folder of the test program's own, settings keys reset between tests,
// and small view files to open.
#pragma once

#include "Kit/Property.h"
#include "Foundation/StandardLocations.h"
#include "Model/Group.h"
#include "Model/Rectangle.h"
#include "View/View.h"
#include "support/TempDir.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace QuarnEditorTest {

// Run from a static initialiser: HOME becomes the program's own folder
// before the first test asks for the data folder.
inline bool useOwnHome(const char* applicationName)
{
    Quarn2D::StandardLocations::setApplicationName(applicationName);
    return useProgramHome();
}

inline QString dataFile(const char* name)
{
    return QString::fromStdString(Quarn2D::StandardLocations::dataPath()) + "/" + name;
}

// No open-file or recent-file keys in the store, no layout or settings files.
inline void resetWindowState()
{
    Property& settings = Property::instance();
    for (int i = 0; i < 30; ++i)
        settings.setString("OpenFile" + std::to_string(i), "");
    for (int i = 1; i <= 6; ++i)
        settings.setString("RecentFile" + std::to_string(i), "");
    for (const char* name : {"QuarnState.bin", "QuarnGeometry.bin", "QuarnConfig.xml"})
        std::filesystem::remove(dataFile(name).toStdString());
}

// A view file holding one group (named "Parts") with a rectangle inside.
inline void writeGroupView(const std::string& path)
{
    Quarn2D::View view;
    auto* group = new Quarn2D::Group;
    group->objects().append(Quarn2D::SmartPtr<Quarn2D::Object>(new Quarn2D::Rectangle));
    Quarn2D::PropertyObject record = group->propertyObject();
    record.name = "Parts";
    group->setPropertyObject(record);
    group->recalcGroup();
    view.objects().append(Quarn2D::SmartPtr<Quarn2D::Object>(group));
    view.saveView(path, false);
}

// The smallest file of the old binary format: header, settings, end mark.
inline void writeOldView(const std::string& path)
{
    std::string bytes("Quarn View");
    bytes.resize(30, '\0');
    auto word = [&bytes](uint32_t v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        bytes.append(b, 4);
    };
    auto number = [&word](float f) {
        uint32_t u = 0;
        static_assert(sizeof u == sizeof f, "");
        std::memcpy(&u, &f, 4);
        word(u);
    };
    word(3);
    word(3);
    for (float f : {10.0f, 20.0f, 300.0f, 200.0f, 0.0f, 0.0f, 0.0f})
        number(f);
    for (int i = 0; i < 4; ++i)
        word(0);
    word(0xFFFFFFFFu);
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace QuarnEditorTest
