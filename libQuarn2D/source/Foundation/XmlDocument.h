// SPDX-License-Identifier: GPL-3.0-or-later
// An XML document: a declaration and, for every writer, one root element.
#pragma once

#include "XmlElement.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;

namespace Quarn2D {

class XmlNode;

class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The document takes the element over; false (with a diagnostic) when it
    // has a parent or would join a built tree with a parsed one.
    bool appendElement(XmlElement& element);
    XmlElement root() const;

    // Replaces the file only once the new text is completely on disk.
    bool write(const std::string& path);
    bool writeToBuffer(std::string& out);
    // The same text, with the children of part (a built element that is the
    // last child at every level above it) made while printing: produce is
    // called until it returns false, and the children it appended each time
    // are printed and freed, so a large document never exists as one tree.
    // False (nothing printed) when part is not such an element.
    bool writeToBuffer(std::string& out, XmlElement& part, const std::function<bool()>& produce);
    bool read(const std::string& path);
    bool readFromBuffer(const std::string& text);
    // Reads the text as readFromBuffer does, except that the elements at
    // path (names below the root, e.g. {"View", "Geometry"}) come into the
    // tree without children: readPart parses those one at a time, so a large
    // document never exists as one tree.
    bool readOutline(std::string text, const std::vector<std::string>& path);
    // How many elements the path matched, in document order.
    size_t partCount() const { return mParts.size(); }
    // Parses each child element of the index-th matched element on its own
    // and hands it to each; false as soon as one does not parse.
    bool readPart(size_t index, const std::function<void(XmlElement&)>& each) const;
    void print(XmlElement& element, std::string& out);

    // Documents nested deeper than this are refused before parsing: the
    // parser, printer and destructor all recurse per level.
    static constexpr int kMaxDepth = 512;
    // The deepest element nesting of an XML text, found without parsing it.
    static int nestingDepth(const std::string& text);

private:
    bool parse(const std::string& text, int encoding);

    struct Span
    {
        size_t begin;
        size_t end;
    };

    std::unique_ptr<TiXmlDocument> mDocument;
    // The outline's whole text and, per matched element, its children's spans in it.
    std::string mText;
    std::vector<std::vector<Span>> mParts;
    // Top-level elements built for writing; printed by our own printer, which
    // lays them out as the parser's printer does, without its per-attribute
    // allocations.
    std::vector<std::unique_ptr<XmlNode>> mNodes;
};

} // namespace Quarn2D
