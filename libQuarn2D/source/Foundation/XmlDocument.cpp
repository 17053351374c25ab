// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlDocument.h"

#include "Message.h"
#include "MiscFile.h"
#include "XmlNode.h"

#include <tinyxml.h>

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

// Length of the well-formed UTF-8 sequence at text[i], 0 when there is none.
size_t utf8Length(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const auto tail = [&](size_t k) { return byte(k) >= 0x80 && byte(k) <= 0xBF; };
    const unsigned c = byte(0);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        return byte(1) >= low && byte(1) <= high && tail(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        return byte(1) >= low && byte(1) <= high && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

// The document's strings are UTF-8, as the writer declares. A byte that
// starts no UTF-8 sequence (a Latin-1 file, a broken one) is taken as the
// Latin-1 character it is: read as-is it would be written back under the
// UTF-8 declaration, and TinyXML's UTF-8 mode steps over the byte after a
// lead byte, even a closing quote.
std::string validUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8Length(text, i);
        if (n > 0) {
            out.append(text, i, n);
            i += n;
        } else {
            const unsigned char c = static_cast<unsigned char>(text[i++]);
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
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
        return true;
    }
    TiXmlPrinter printer;
    printer.SetIndent(kIndent);
    printer.SetLineBreak("\n");
    mDocument->Accept(&printer);
    out = printer.Str();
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
    return true;
}

bool XmlDocument::read(const std::string& path)
{
    std::string text;
    if (!Misc::readFile(path, text))
        return false;
    return parse(validUtf8(foldLineEnds(text)), TIXML_ENCODING_UTF8);
}

bool XmlDocument::readFromBuffer(const std::string& text)
{
    return parse(validUtf8(foldLineEnds(text)), TIXML_ENCODING_UTF8);
}

bool XmlDocument::parse(const std::string& text, int encoding)
{
    if (nestingDepth(text) > kMaxDepth) {
        std::printf("XmlDocument::read: elements nested deeper than %d, document refused\n", kMaxDepth);
        return false;
    }
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(text.c_str(), nullptr, static_cast<TiXmlEncoding>(encoding));
    if (document->Error())
        return false;
    mDocument = std::move(document);
    mNodes.clear();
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
}

int XmlDocument::nestingDepth(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    const size_t n = text.size();
    size_t i = 0;
    auto skipPast = [&](const char* marker) {
        const size_t end = text.find(marker, i);
        i = end == std::string::npos ? n : end + std::char_traits<char>::length(marker);
    };
    while (i < n) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (i + 1 < n && (text[i + 1] == '?' || text[i + 1] == '!')) {
            skipPast(">");
        } else if (i + 1 < n && text[i + 1] == '/') {
            --depth;
            skipPast(">");
        } else {
            // An opening tag: find its end outside quoted attribute values.
            char quote = 0;
            size_t j = i + 1;
            for (; j < n; ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            const bool selfClosing = j < n && text[j - 1] == '/';
            if (!selfClosing && ++depth > deepest)
                deepest = depth;
            i = j + 1;
        }
    }
    return deepest;
}

} // namespace Quarn2D
