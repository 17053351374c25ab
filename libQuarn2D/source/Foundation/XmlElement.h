// SPDX-License-Identifier: GPL-3.0-or-later
// Typed access to one XML element; the only way the system reads or writes XML.
#pragma once

#include "Color.h"

#include <glm/mat4x4.hpp>

#include <string>

class TiXmlElement;

namespace Quarn2D {

class XmlNode;

// A non-owning handle on an element. An element made from a name belongs to
// the tree it is appended to and is freed with that tree's document. Elements
// made from names form the trees that are written; parsed documents are
// read (and may be edited) but not joined with those.
class XmlElement
{
public:
    explicit XmlElement(const std::string& name);
    explicit XmlElement(TiXmlElement* element = nullptr);
    explicit XmlElement(XmlNode* node);

    bool valid() const { return mElement != nullptr || mNode != nullptr; }
    std::string name() const;

    // Child walk: firstElement(), then nextElement() while valid.
    XmlElement firstElement() const;
    XmlElement nextElement() const;
    // False (with a diagnostic) when the child already has a parent or the
    // two come from a parsed and a built tree.
    bool appendElement(XmlElement& child);

    // The parsed element, or the built one: exactly one is set on a valid handle.
    TiXmlElement* data() const { return mElement; }
    XmlNode* node() const { return mNode; }

    void setAttributeString(const std::string& name, const std::string& value);
    void setAttributeInt(const std::string& name, int value);
    // "0x" and lower-case hexadecimal digits of the value taken as unsigned.
    void setAttributeHex(const std::string& name, int value);
    void setAttributeBool(const std::string& name, bool value);
    // Six significant digits, "." as decimal point whatever the locale.
    void setAttributeDouble(const std::string& name, double value);
    // A double that must read back unchanged (data-source settings: keys,
    // ports, sizes); see doubleToExactText.
    void setAttributeDoubleExact(const std::string& name, double value);
    // "none", or "#aarrggbb".
    void setAttributeColor(const std::string& name, const Color& value);
    // Anchor names "leftUpper" (1) ... "leftCenter" (8); anything else "center".
    void setAttributePosition(const std::string& name, int anchor);
    // m[0][0] m[0][1] m[1][0] m[1][1] m[2][0] m[2][1].
    void setAttributeMatrix(const std::string& name, const glm::mat4& m);

    std::string getAttributeString(const std::string& name, const std::string& def) const;
    // C integer literal with automatic base; no digits gives 0.
    int getAttributeInt(const std::string& name, int def) const;
    double getAttributeDouble(const std::string& name, double def) const;
    // True exactly for "true".
    bool getAttributeBool(const std::string& name, bool def) const;
    Color getAttributeColor(const std::string& name, const Color& def) const;
    // 1..8 for the anchor names, 9 otherwise.
    int getAttributePosition(const std::string& name) const;
    glm::mat4 getAttributeMatrixGlm(const std::string& name, const glm::mat4& def) const;

    // Locale-independent number forms shared by the attribute helpers.
    static std::string doubleToText(double value);
    // A text that reads back as the same bits: whole numbers with every
    // digit, other values as doubleToText writes them when that is exact,
    // else the shortest exact form.
    static std::string doubleToExactText(double value);
    // The leading number of the text; false when there is none.
    static bool textToDouble(const char* text, double& value, const char** end = nullptr);

private:
    const char* attribute(const std::string& name) const;

    TiXmlElement* mElement = nullptr;
    XmlNode* mNode = nullptr;
};

} // namespace Quarn2D
