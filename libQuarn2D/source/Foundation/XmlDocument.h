// SPDX-License-Identifier: GPL-3.0-or-later
// An XML document: a declaration and, for every writer, one root element.
#pragma once

#include "XmlElement.h"

#include <memory>
#include <string>

class TiXmlDocument;

namespace Quarn2D {

class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The document takes the element over.
    void appendElement(XmlElement& element);
    XmlElement root() const;

    // Replaces the file only once the new text is completely on disk.
    bool write(const std::string& path);
    bool writeToBuffer(std::string& out);
    bool read(const std::string& path);
    bool readFromBuffer(const std::string& text);
    void print(XmlElement& element, std::string& out);

    // Documents nested deeper than this are refused before parsing: the
    // parser, printer and destructor all recurse per level.
    static constexpr int kMaxDepth = 512;
    // The deepest element nesting of an XML text, found without parsing it.
    static int nestingDepth(const std::string& text);

private:
    bool parse(const std::string& text, int encoding);

    std::unique_ptr<TiXmlDocument> mDocument;
};

} // namespace Quarn2D
