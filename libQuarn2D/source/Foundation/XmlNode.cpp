// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlNode.h"

#include <utility>

namespace Quarn2D {

namespace {

// Bytes below 32 and the five markup characters need a reference; bytes from 128 up pass through
// unchanged, so multi-byte text is copied as is.
bool needsEscape(unsigned char c)
{
    return c < 32 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'';
}

} // namespace

XmlNode::XmlNode(const std::string& name) : mName(name) {}

// Attributes are freed first; clearChildren then deletes each child, whose own destructor frees
// its subtree, so the recursion is as deep as the tree.
XmlNode::~XmlNode()
{
    for (Attribute* attribute = mFirstAttribute; attribute;) {
        Attribute* next = attribute->next;
        delete attribute;
        attribute = next;
    }
    clearChildren();
}

void XmlNode::clearChildren()
{
    for (XmlNode* child = mFirstChild; child;) {
        XmlNode* next = child->mNext;
        delete child;
        child = next;
    }
    // Resetting both ends lets a later append start a fresh list; the node keeps its name and
    // attributes.
    mFirstChild = nullptr;
    mLastChild = nullptr;
}

void XmlNode::setAttribute(const std::string& name, std::string value)
{
    // A linear search: setting a name again keeps its place and only the value changes, so
    // printing follows the order in which names were first set.
    for (Attribute* attribute = mFirstAttribute; attribute; attribute = attribute->next) {
        if (attribute->name == name) {
            attribute->value = std::move(value);
            return;
        }
    }
    Attribute* attribute = new Attribute{name, std::move(value), nullptr};
    // The tail pointer makes each new attribute an append without walking the list.
    if (mLastAttribute)
        mLastAttribute->next = attribute;
    else
        mFirstAttribute = attribute;
    mLastAttribute = attribute;
}

const std::string* XmlNode::attribute(const std::string& name) const
{
    for (const Attribute* attribute = mFirstAttribute; attribute; attribute = attribute->next)
        if (attribute->name == name)
            return &attribute->value;
    return nullptr;
}

bool XmlNode::append(XmlNode* child)
{
    // The owned flag keeps a node out of a second child list, where two parents would each free
    // it; a node never appended still has a null mNext, so it ends the list.
    if (!child || child == this || child->mOwned)
        return false;
    child->mOwned = true;
    if (mLastChild)
        mLastChild->mNext = child;
    else
        mFirstChild = child;
    mLastChild = child;
    return true;
}

void XmlNode::print(std::string& out, int depth) const
{
    // For example, a at depth 0 with one child b prints "<a>\n    <b />\n</a>\n".
    if (mFirstChild) {
        printStart(out, depth);
        for (const XmlNode* child = mFirstChild; child; child = child->mNext)
            child->print(out, depth + 1);
        printEnd(out, depth);
        return;
    }
    printTag(out, depth);
    out += " />\n";
}

void XmlNode::printStart(std::string& out, int depth) const
{
    printTag(out, depth);
    out += ">\n";
}

void XmlNode::printEnd(std::string& out, int depth) const
{
    out.append(size_t(depth) * 4, ' ');
    out += "</";
    out += mName;
    out += ">\n";
}

void XmlNode::printTag(std::string& out, int depth) const
{
    out.append(size_t(depth) * 4, ' ');
    out += '<';
    out += mName;
    for (const Attribute* attribute = mFirstAttribute; attribute; attribute = attribute->next) {
        out += ' ';
        appendEscaped(out, attribute->name);
        // The quote is chosen on the raw value; inside it both are escaped anyway.
        const char quote = attribute->value.find('"') == std::string::npos ? '"' : '\'';
        out += '=';
        out += quote;
        appendEscaped(out, attribute->value);
        out += quote;
    }
}

size_t XmlNode::printedSize(int depth) const
{
    const size_t indent = size_t(depth) * 4;
    // "<name" and " />\n"; with children ">\n" and the closing tag instead.
    size_t size = indent + 1 + mName.size() + 4;
    // The blank, "=" and both quotes add 4 per attribute; a childless a at depth 1 without
    // attributes gives 4 + 1 + 1 + 4 = 10, the length of "    <a />\n".
    for (const Attribute* attribute = mFirstAttribute; attribute; attribute = attribute->next)
        size += attribute->name.size() + attribute->value.size() + 4;
    // The closing tag adds indent + name + 4, and ">\n" replaces " />\n", two fewer, which nets
    // indent + name + 2.
    if (mFirstChild)
        size += indent + mName.size() + 2;
    for (const XmlNode* child = mFirstChild; child; child = child->mNext)
        size += child->printedSize(depth + 1);
    return size;
}

void XmlNode::appendEscaped(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t plain = i;
        // Runs of plain characters are appended in one piece.
        while (plain < n && !needsEscape(static_cast<unsigned char>(text[plain])))
            ++plain;
        out.append(text, i, plain - i);
        i = plain;
        if (i == n)
            break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        // Only control bytes reach this case, so the high digit is 0 or 1: a tab, 9, becomes
        // "&#x09;".
        default:
            out += "&#x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            out += ';';
            break;
        }
        ++i;
    }
}

} // namespace Quarn2D
