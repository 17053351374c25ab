// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/XmlNode.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Quarn2D;

namespace {

// The same element built both ways: ours and the parser's, which printed
// every file written before.
struct TwinTrees
{
    // Holds the same element as our node and as a TinyXML element; set writes each attribute to
    // both, and children appended later belong to their parents in each tree.
    explicit TwinTrees(const std::string& name) : ours(new XmlNode(name)), theirs(new TiXmlElement(name)) {}
    void set(const std::string& name, const std::string& value)
    {
        ours->setAttribute(name, value);
        theirs->SetAttribute(name, value);
    }
    std::string printedByUs() const
    {
        std::string out;
        ours->print(out, 0);
        return out;
    }
    // Four-space indent and "\n" line breaks are set so that the parser's printer uses the layout
    // that print produces.
    std::string printedByTheParser() const
    {
        TiXmlPrinter printer;
        printer.SetIndent("    ");
        printer.SetLineBreak("\n");
        theirs->Accept(&printer);
        return printer.Str();
    }
    std::unique_ptr<XmlNode> ours;
    std::unique_ptr<TiXmlElement> theirs;
};

// A value made mostly of what escaping has to get right.
std::string awkwardValue(std::mt19937& random)
{
    // A NUL piece is built with std::string(1, '\0') because the literal "\0" would be an empty
    // string.
    static const std::vector<std::string> pieces = {"&", "#", "x", ";", "<", ">", "\"", "'", "a", "1", " ",
                                                    "&#x", "&#x41;", "&amp;", "\t", "\n", "\r", "\x01", "\x1f",
                                                    "\x7f", "\xc3\xbc", "\xe2\x82\xac", "\xff", std::string(1, '\0')};
    std::string value;
    // Up to seven pieces, so empty values occur too.
    const int count = int(random() % 8);
    for (int i = 0; i < count; ++i)
        value += pieces[random() % pieces.size()];
    return value;
}

} // namespace

TEST(XmlNodeTest, EveryByteIsPrintedAsTheParserPrintsIt)
{
    // Each byte value from 0 to 255 is tried alone, between letters, after "&#x", inside an
    // unfinished reference and before each quote kind.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string c(1, char(byte));
        for (const std::string& value : {c, "a" + c + "b", "&#x" + c, "&#x4" + c + ";", c + "\"", c + "'"}) {
            SCOPED_TRACE(testing::Message() << "byte " << byte << " in <" << value << ">");
            TwinTrees e("E");
            e.set("v", value);
            EXPECT_EQ(e.printedByUs(), e.printedByTheParser());
        }
    }
}

TEST(XmlNodeTest, RandomTreesArePrintedAsTheParserPrintsThem)
{
    // The fixed seed makes every run build the same trees.
    std::mt19937 random(49);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TwinTrees root("Root");
        // Every element made so far stays a candidate parent, so the trees grow both deep and wide
        // at random.
        std::vector<std::pair<XmlNode*, TiXmlElement*>> open = {{root.ours.get(), root.theirs.get()}};
        const int elements = int(random() % 12);
        for (int i = 0; i < elements; ++i) {
            const auto parent = open[random() % open.size()];
            const std::string name = "E" + std::to_string(i);
            XmlNode* ours = new XmlNode(name);
            TiXmlElement* theirs = new TiXmlElement(name);
            // Some names set twice: the second value replaces the first in its place.
            const int attributes = int(random() % 6);
            for (int a = 0; a < attributes; ++a) {
                // Only four names, a0 to a3, are drawn for up to five attributes, so repeats are
                // common.
                const std::string attribute = "a" + std::to_string(random() % 4);
                const std::string value = awkwardValue(random);
                ours->setAttribute(attribute, value);
                theirs->SetAttribute(attribute, value);
            }
            // Once appended, the parent owns ours, and LinkEndChild gives theirs to the TinyXML
            // parent, so neither is deleted here.
            ASSERT_TRUE(parent.first->append(ours));
            parent.second->LinkEndChild(theirs);
            open.emplace_back(ours, theirs);
        }
        const std::string printed = root.printedByUs();
        ASSERT_EQ(printed, root.printedByTheParser());
        // The size leaves out only what escaping adds.
        EXPECT_LE(root.ours->printedSize(0), printed.size());
    }
}

TEST(XmlNodeTest, AttributesAndChildren)
{
    XmlNode node("N");
    // attribute returns a pointer that is null when the name is absent; names are case-sensitive,
    // so "A" is not found.
    EXPECT_EQ(node.attribute("a"), nullptr);
    node.setAttribute("a", "1");
    node.setAttribute("b", "2");
    // Setting "a" again replaces its value in place, so it still prints before "b".
    node.setAttribute("a", "3");
    ASSERT_NE(node.attribute("a"), nullptr);
    EXPECT_EQ(*node.attribute("a"), "3");
    EXPECT_EQ(node.attribute("A"), nullptr);

    // After a successful append the parent owns the child, so it is not deleted here.
    XmlNode* child = new XmlNode("C");
    EXPECT_TRUE(node.append(child));
    EXPECT_TRUE(child->owned());
    // A node has one owner: appending it again, or a node to itself, changes nothing.
    XmlNode other("O");
    EXPECT_FALSE(other.append(child));
    EXPECT_FALSE(other.append(&other));
    EXPECT_FALSE(other.append(nullptr));
    EXPECT_EQ(other.firstChild(), nullptr);
    EXPECT_EQ(node.firstChild(), child);
    EXPECT_EQ(child->next(), nullptr);
    std::string out;
    node.print(out, 1);
    // Depth 1 indents by four spaces and the child by one level more; an element with no children
    // prints as "<C />".
    EXPECT_EQ(out, "    <N a=\"3\" b=\"2\">\n        <C />\n    </N>\n");
    // Here printedSize equals the output length because nothing in it needs escaping.
    EXPECT_EQ(node.printedSize(1), out.size());
}
