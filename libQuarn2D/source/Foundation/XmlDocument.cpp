// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlDocument.h"

#include "Message.h"
#include "MiscFile.h"
#include "MiscString.h"
#include "XmlNode.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Quarn2D {

namespace {

const char* const kIndent = "    ";
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

// TinyXML reads files with CR-LF folded to LF; text from memory gets the same.
std::string foldLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The document's strings are UTF-8, as the writer declares. A byte that
// starts no UTF-8 sequence (a Latin-1 file, a broken one) is taken as the
// Latin-1 character it is: read as-is it would be written back under the
// UTF-8 declaration, and TinyXML's UTF-8 mode steps over the byte after a
// lead byte, even a closing quote. Both passes copy the whole text; most
// files need neither.
void normalize(std::string& text)
{
    if (text.find('\r') != std::string::npos)
        text = foldLineEnds(text);
    Misc::makeValidUtf8(text);
}

// Walks the tags of an XML text as the parser splits them: comments, CDATA,
// declarations and quoted attribute values hide what looks like a tag, and
// "<" before an ASCII character other than a letter or "_" opens no element
// (the parser takes every byte from 0x7F up for a letter). open(begin,
// nameEnd, end, selfClosing) gets an element's start tag [begin, end);
// close(begin, end) an end tag.
template <typename Open, typename Close>
void scanTags(const std::string& text, Open open, Close close)
{
    const size_t n = text.size();
    size_t i = 0;
    auto skipPast = [&](const char* marker) {
        const size_t end = text.find(marker, i);
        i = end == std::string::npos ? n : end + std::char_traits<char>::length(marker);
    };
    while (i < n) {
        if (text[i] != '<') {
            const size_t next = text.find('<', i);
            i = next == std::string::npos ? n : next;
            continue;
        }
        const unsigned char c = i + 1 < n ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (text.compare(i, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (c == '/') {
            const size_t begin = i;
            skipPast(">");
            close(begin, i);
        } else if (c < 0x7F && !std::isalpha(c) && c != '_') {
            // Declarations, processing instructions and what the parser keeps as unknown.
            skipPast(">");
        } else {
            // A start tag: its end is the first ">" outside quoted attribute values.
            char quote = 0;
            size_t j = i + 1;
            size_t nameEnd = 0;
            for (; j < n; ++j) {
                const char ch = text[j];
                if (quote) {
                    if (ch == quote)
                        quote = 0;
                } else if (ch == '"' || ch == '\'') {
                    quote = ch;
                } else if (ch == '>') {
                    break;
                }
                if (nameEnd == 0 && (ch == '>' || ch == '/' || std::isspace(static_cast<unsigned char>(ch))))
                    nameEnd = j;
            }
            const bool selfClosing = j < n && text[j - 1] == '/';
            const size_t end = j < n ? j + 1 : n;
            open(i, nameEnd == 0 ? j : nameEnd, end, selfClosing);
            i = end;
        }
    }
}

} // namespace

XmlDocument::XmlDocument() : mDocument(new TiXmlDocument)
{
    mDocument->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::appendElement(XmlElement& element)
{
    if (XmlNode* node = element.node()) {
        if (node->owned() || mDocument->RootElement()) {
            logMsg("XmlDocument::appendElement: <%s> has a parent or the document was parsed, not appended\n",
                   node->name().c_str());
            return false;
        }
        node->setOwned();
        mNodes.emplace_back(node);
        return true;
    }
    if (!element.valid())
        return false;
    if (!mNodes.empty()) {
        logMsg("XmlDocument::appendElement: a parsed <%s> cannot join a built document, not appended\n",
               element.name().c_str());
        return false;
    }
    mDocument->LinkEndChild(element.data());
    return true;
}

XmlElement XmlDocument::root() const
{
    if (!mNodes.empty())
        return XmlElement(mNodes.front().get());
    return XmlElement(mDocument->RootElement());
}

bool XmlDocument::write(const std::string& path)
{
    std::string text;
    writeToBuffer(text);
    return Misc::writeFileAtomic(path, text);
}

bool XmlDocument::writeToBuffer(std::string& out)
{
    if (!mNodes.empty()) {
        size_t size = std::char_traits<char>::length(kDeclaration);
        for (const auto& node : mNodes)
            size += node->printedSize(0);
        // A little room for escapes, which the size leaves out.
        out.clear();
        out.reserve(size + size / 64);
        out = kDeclaration;
        for (const auto& node : mNodes)
            node->print(out, 0);
        // A built tree holds what its callers set, an older file's Latin-1
        // names among them: repaired as read text is, so the file is the
        // UTF-8 it declares.
        Misc::makeValidUtf8(out);
        return true;
    }
    TiXmlPrinter printer;
    printer.SetIndent(kIndent);
    printer.SetLineBreak("\n");
    mDocument->Accept(&printer);
    out = printer.Str();
    // A character reference can decode to bytes that are no UTF-8 (a lone
    // surrogate, a code above U+10FFFF): printed texts are repaired as raw
    // text is, so what was read prints as what it reads back as.
    Misc::makeValidUtf8(out);
    return true;
}

bool XmlDocument::writeToBuffer(std::string& out, XmlElement& part, const std::function<bool()>& produce)
{
    XmlNode* target = part.node();
    std::vector<XmlNode*> path;
    for (XmlNode* node = mNodes.empty() ? nullptr : mNodes.back().get(); node && target; node = node->lastChild()) {
        path.push_back(node);
        if (node == target)
            break;
    }
    if (path.empty() || path.back() != target) {
        logMsg("XmlDocument::writeToBuffer: the part is not the last element of a built document, nothing written\n");
        return false;
    }
    out = kDeclaration;
    for (size_t i = 0; i + 1 < mNodes.size(); ++i)
        mNodes[i]->print(out, 0);
    const int depth = int(path.size()) - 1;
    for (int level = 0; level < depth; ++level) {
        path[level]->printStart(out, level);
        for (XmlNode* child = path[level]->firstChild(); child != path[level + 1]; child = child->next())
            child->print(out, level + 1);
    }
    // Its children decide whether the part prints as one tag or two.
    bool opened = false;
    for (bool more = true; more;) {
        more = produce();
        if (target->firstChild() && !opened) {
            target->printStart(out, depth);
            opened = true;
        }
        for (XmlNode* child = target->firstChild(); child; child = child->next())
            child->print(out, depth + 1);
        target->clearChildren();
    }
    if (opened)
        target->printEnd(out, depth);
    else
        target->print(out, depth);
    for (int level = depth - 1; level >= 0; --level)
        path[level]->printEnd(out, level);
    Misc::makeValidUtf8(out);
    return true;
}

bool XmlDocument::read(const std::string& path)
{
    std::string text;
    if (!Misc::readFile(path, text))
        return false;
    normalize(text);
    return parse(text, TIXML_ENCODING_UTF8);
}

bool XmlDocument::readFromBuffer(const std::string& text)
{
    std::string normalized = text;
    normalize(normalized);
    return parse(normalized, TIXML_ENCODING_UTF8);
}

bool XmlDocument::readOutline(std::string text, const std::vector<std::string>& path)
{
    normalize(text);
    // Matched elements sit at this depth, the root at 1.
    const size_t level = path.size() + 1;
    std::vector<std::vector<Span>> parts;
    std::vector<Span> cuts;
    // Per open level down to the matched one: does it lie on the path?
    std::vector<char> onPath;
    size_t depth = 0;
    size_t deepest = 0;
    bool rootSeen = false;
    bool inPart = false;
    bool balanced = true;
    size_t childBegin = 0;
    scanTags(
        text,
        [&](size_t begin, size_t nameEnd, size_t end, bool selfClosing) {
            const size_t d = depth + 1;
            if (d <= level) {
                bool on;
                if (d == 1) {
                    // Only the first root element is the document's root.
                    on = !rootSeen;
                    rootSeen = true;
                } else {
                    on = onPath[d - 2] && text.compare(begin + 1, nameEnd - begin - 1, path[d - 2]) == 0;
                }
                // An empty matched element still counts: the k-th part is the k-th match.
                if (on && d == level) {
                    parts.emplace_back();
                    if (!selfClosing) {
                        cuts.push_back({end, end});
                        inPart = true;
                    }
                }
                if (!selfClosing)
                    onPath.push_back(on);
            } else if (d == level + 1 && inPart) {
                childBegin = begin;
                if (selfClosing)
                    parts.back().push_back({begin, end});
            }
            if (!selfClosing) {
                depth = d;
                deepest = std::max(deepest, depth);
            }
        },
        [&](size_t begin, size_t end) {
            if (depth == 0) {
                balanced = false;
                return;
            }
            if (inPart && depth == level + 1) {
                parts.back().push_back({childBegin, end});
            } else if (inPart && depth == level) {
                cuts.back().end = begin;
                inPart = false;
            }
            if (depth <= level)
                onPath.pop_back();
            --depth;
        });
    if (deepest > size_t(kMaxDepth)) {
        std::printf("XmlDocument::read: elements nested deeper than %d, document refused\n", kMaxDepth);
        return false;
    }
    // Tags the scan cannot pair up: the parser reads the whole text and gives its verdict.
    if (!balanced || depth != 0 || inPart)
        return parse(text, TIXML_ENCODING_UTF8);

    std::string outline;
    size_t from = 0;
    for (const Span& cut : cuts) {
        outline.append(text, from, cut.begin - from);
        from = cut.end;
    }
    outline.append(text, from, std::string::npos);
    if (!parse(outline, TIXML_ENCODING_UTF8))
        return false;
    mText = std::move(text);
    mParts = std::move(parts);
    return true;
}

bool XmlDocument::readPart(size_t index, const std::function<void(XmlElement&)>& each) const
{
    if (index >= mParts.size())
        return false;
    std::string text;
    TiXmlDocument document;
    document.SetTabSize(0);
    for (const Span& span : mParts[index]) {
        text.assign(mText, span.begin, span.end - span.begin);
        document.Clear();
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        TiXmlElement* element = document.RootElement();
        if (document.Error() || !element)
            return false;
        XmlElement handle(element);
        each(handle);
    }
    return true;
}

bool XmlDocument::parse(const std::string& text, int encoding)
{
    if (nestingDepth(text) > kMaxDepth) {
        std::printf("XmlDocument::read: elements nested deeper than %d, document refused\n", kMaxDepth);
        return false;
    }
    auto document = std::make_unique<TiXmlDocument>();
    // Nothing asks where an element stood: no row and column per node.
    document->SetTabSize(0);
    document->Parse(text.c_str(), nullptr, static_cast<TiXmlEncoding>(encoding));
    if (document->Error())
        return false;
    mDocument = std::move(document);
    mNodes.clear();
    mText.clear();
    mParts.clear();
    return true;
}

void XmlDocument::print(XmlElement& element, std::string& out)
{
    if (XmlNode* node = element.node()) {
        out.clear();
        node->print(out, 0);
        return;
    }
    TiXmlPrinter printer;
    printer.SetIndent(kIndent);
    printer.SetLineBreak("\n");
    if (element.valid())
        element.data()->Accept(&printer);
    out = printer.Str();
    Misc::makeValidUtf8(out);
}

int XmlDocument::nestingDepth(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    scanTags(
        text,
        [&](size_t, size_t, size_t, bool selfClosing) {
            if (!selfClosing && ++depth > deepest)
                deepest = depth;
        },
        [&](size_t, size_t) { --depth; });
    return deepest;
}

} // namespace Quarn2D
