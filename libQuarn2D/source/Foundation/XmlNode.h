// SPDX-License-Identifier: GPL-3.0-or-later
// An element built for writing: its name, attributes in the order set, children.
#pragma once

#include <cstddef>
#include <string>

namespace Quarn2D {

// A save builds tens of thousands of elements: one small allocation per
// element and per attribute, where the parser's tree takes several larger
// ones per attribute and prints through temporary strings.
class XmlNode
{
public:
    explicit XmlNode(const std::string& name);
    // Frees the children with the node.
    ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    const std::string& name() const { return mName; }
    // Setting an attribute again replaces its value in its place.
    void setAttribute(const std::string& name, std::string value);
    // Null when the attribute is not set.
    const std::string* attribute(const std::string& name) const;

    // Takes the child over; false (nothing changes) when it already has an owner.
    bool append(XmlNode* child);
    bool owned() const { return mOwned; }
    void setOwned() { mOwned = true; }
    XmlNode* firstChild() const { return mFirstChild; }
    XmlNode* lastChild() const { return mLastChild; }
    XmlNode* next() const { return mNext; }
    // Frees the children, so that a document written in parts can drop what is printed.
    void clearChildren();

    // The element and its children at depth levels of four blanks, a line
    // break after every tag, an element without children closed by " />".
    void print(std::string& out, int depth) const;
    // The two tags of an element with children, for printing it in parts.
    void printStart(std::string& out, int depth) const;
    void printEnd(std::string& out, int depth) const;
    // What print adds, escapes aside: enough to reserve the text of a whole
    // document once instead of copying it at every doubling.
    size_t printedSize(int depth) const;
    // Markup characters, both quotes and control characters as references;
    // a text that looks like a reference is escaped too, so it reads back as set.
    static void appendEscaped(std::string& out, const std::string& text);

private:
    // Indent, "<", the name and the attributes.
    void printTag(std::string& out, int depth) const;

    // Each attribute a small block of its own: a per-node array of them is
    // a mid-sized block, and the allocator serves tens of thousands of those
    // much more slowly after a large tree was freed than it serves small ones.
    struct Attribute
    {
        std::string name;
        std::string value;
        Attribute* next;
    };

    std::string mName;
    Attribute* mFirstAttribute = nullptr;
    Attribute* mLastAttribute = nullptr;
    XmlNode* mFirstChild = nullptr;
    XmlNode* mLastChild = nullptr;
    XmlNode* mNext = nullptr;
    bool mOwned = false;
};

} // namespace Quarn2D
