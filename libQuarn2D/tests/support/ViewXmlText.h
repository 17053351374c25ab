// SPDX-License-Identifier: GPL-3.0-or-later
// View.xml of saved views as text, for comparing saves.
#pragma once

#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"
#include "View/ViewLoader.h"

#include <string>

namespace QuarnTest {

// An entry of a view archive as text; empty when it cannot be read.
inline std::string zipEntry(const std::string& path, const std::string& name)
{
    Quarn2D::ViewLoader loader;
    std::string text;
    loader.readFromZipFile(path, name, text, Quarn2D::ViewLoader::kMaxXmlBytes);
    return text;
}

// View.xml printed again without the save's date and path.
inline std::string normalisedXml(const std::string& text)
{
    Quarn2D::XmlDocument document;
    if (!document.readFromBuffer(text))
        return "(does not parse)";
    for (Quarn2D::XmlElement e = document.root().firstElement(); e.valid(); e = e.nextElement()) {
        if (e.name() == "View") {
            e.setAttributeString("date", "");
            e.setAttributeString("name", "");
        }
    }
    std::string out;
    document.writeToBuffer(out);
    return out;
}

} // namespace QuarnTest
