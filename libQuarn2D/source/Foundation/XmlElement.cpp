// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlElement.h"

#include "Message.h"
#include "MiscString.h"
#include "XmlNode.h"

#include <tinyxml.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace Quarn2D {

namespace {

const char* const kAnchorNames[] = {"leftUpper",  "centerUpper", "rightUpper", "rightCenter",
                                    "rightLower", "centerLower", "leftLower",  "leftCenter"};

// Numbers in files always use ".", whatever LC_NUMERIC the process has.
locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A pair of characters read as base 16; reading stops at the first
// non-digit, so a pair cut short or without a digit reads 0.
unsigned char hexPair(const std::string& text, size_t pos)
{
    int value = 0;
    for (size_t i = pos; i < pos + 2 && i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return static_cast<unsigned char>(value);
}

} // namespace

XmlElement::XmlElement(const std::string& name) : mNode(new XmlNode(name)) {}

XmlElement::XmlElement(TiXmlElement* element) : mElement(element) {}

XmlElement::XmlElement(XmlNode* node) : mNode(node) {}

std::string XmlElement::name() const
{
    if (mNode)
        return mNode->name();
    return mElement ? mElement->ValueStr() : std::string();
}

XmlElement XmlElement::firstElement() const
{
    if (mNode)
        return XmlElement(mNode->firstChild());
    return XmlElement(mElement ? mElement->FirstChildElement() : nullptr);
}

XmlElement XmlElement::nextElement() const
{
    if (mNode)
        return XmlElement(mNode->next());
    return XmlElement(mElement ? mElement->NextSiblingElement() : nullptr);
}

bool XmlElement::appendElement(XmlElement& child)
{
    if (!valid() || !child.valid())
        return false;
    if (mNode && child.mNode) {
        if (mNode->append(child.mNode))
            return true;
        logMsg("XmlElement::appendElement: <%s> already has a parent, not appended\n", child.mNode->name().c_str());
        return false;
    }
    if (mElement && child.mElement) {
        mElement->LinkEndChild(child.mElement);
        return true;
    }
    logMsg("XmlElement::appendElement: <%s> and <%s> belong to a parsed and a built tree, not appended\n",
           name().c_str(), child.name().c_str());
    return false;
}

const char* XmlElement::attribute(const std::string& name) const
{
    if (mNode) {
        const std::string* value = mNode->attribute(name);
        return value ? value->c_str() : nullptr;
    }
    return mElement ? mElement->Attribute(name.c_str()) : nullptr;
}

std::string XmlElement::doubleToText(double value)
{
    // The "%g" of a classic-locale stream: to_chars is defined as printf in
    // the C locale, needs no locale switch and is several times faster than
    // snprintf, which counts when a save writes hundreds of thousands.
    char text[32];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ec == std::errc() ? size_t(result.ptr - text) : 0);
}

std::string XmlElement::doubleToExactText(double value)
{
    // Every whole number up to 2^53 is a double of its own: all digits, so a
    // key or a size is read the way it was typed. -0 is left to "%g" ("-0").
    constexpr double kWholeLimit = 9007199254740992.0;
    if (std::trunc(value) == value && std::fabs(value) <= kWholeLimit && !(value == 0 && std::signbit(value)))
        return std::to_string(static_cast<long long>(value));
    // Texts that were exact before stay as they were written.
    std::string text = doubleToText(value);
    double back = 0;
    if (textToDouble(text.c_str(), back) && std::memcmp(&back, &value, sizeof value) == 0)
        return text;
    char shortest[32];
    const std::to_chars_result result = std::to_chars(shortest, shortest + sizeof shortest, value);
    return result.ec == std::errc() ? std::string(shortest, size_t(result.ptr - shortest)) : text;
}

bool XmlElement::textToDouble(const char* text, double& value, const char** end)
{
    char* stop = nullptr;
    const double v = strtod_l(text, &stop, cLocale());
    if (end)
        *end = stop;
    if (stop == text)
        return false;
    value = v;
    return true;
}

void XmlElement::setAttributeString(const std::string& name, const std::string& value)
{
    if (mNode)
        mNode->setAttribute(name, value);
    else if (mElement)
        mElement->SetAttribute(name, value);
}

void XmlElement::setAttributeInt(const std::string& name, int value)
{
    setAttributeString(name, std::to_string(value));
}

void XmlElement::setAttributeHex(const std::string& name, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    setAttributeString(name, text);
}

void XmlElement::setAttributeBool(const std::string& name, bool value)
{
    setAttributeString(name, value ? "true" : "false");
}

void XmlElement::setAttributeDouble(const std::string& name, double value)
{
    setAttributeString(name, doubleToText(value));
}

void XmlElement::setAttributeDoubleExact(const std::string& name, double value)
{
    setAttributeString(name, doubleToExactText(value));
}

void XmlElement::setAttributeColor(const std::string& name, const Color& value)
{
    setAttributeString(name, value.none() ? std::string("none") : value.name());
}

void XmlElement::setAttributePosition(const std::string& name, int anchor)
{
    setAttributeString(name, anchor >= 1 && anchor <= 8 ? kAnchorNames[anchor - 1] : "center");
}

void XmlElement::setAttributeMatrix(const std::string& name, const glm::mat4& m)
{
    std::string text = doubleToText(m[0][0]);
    for (double v : {m[0][1], m[1][0], m[1][1], m[2][0], m[2][1]})
        text += ' ' + doubleToText(v);
    setAttributeString(name, text);
}

std::string XmlElement::getAttributeString(const std::string& name, const std::string& def) const
{
    const char* text = attribute(name);
    if (!text)
        return def;
    std::string value(text);
    // A character reference can decode to bytes that are no UTF-8 (a lone
    // surrogate): repaired as raw text is, so the value saves and reads back
    // unchanged.
    Misc::makeValidUtf8(value);
    return value;
}

int XmlElement::getAttributeInt(const std::string& name, int def) const
{
    const char* text = attribute(name);
    if (!text)
        return def;
    return static_cast<int>(std::strtol(text, nullptr, 0));
}

double XmlElement::getAttributeDouble(const std::string& name, double def) const
{
    const char* text = attribute(name);
    double value = def;
    if (!text || !textToDouble(text, value))
        return def;
    return value;
}

bool XmlElement::getAttributeBool(const std::string& name, bool def) const
{
    const char* text = attribute(name);
    if (!text)
        return def;
    return std::strcmp(text, "true") == 0;
}

Color XmlElement::getAttributeColor(const std::string& name, const Color& def) const
{
    Color result = def;
    const char* raw = attribute(name);
    if (!raw)
        return result;
    const std::string text(raw);
    if (text == "none") {
        result.setNone(true);
        return result;
    }
    // Up to six characters cannot hold a colour: keep the default.
    if (text.size() < 7)
        return result;
    // The first character ("#") is skipped without being tested.
    result.setAlpha(hexPair(text, 1));
    result.setRed(hexPair(text, 3));
    result.setGreen(hexPair(text, 5));
    result.setBlue(hexPair(text, 7));
    return result;
}

int XmlElement::getAttributePosition(const std::string& name) const
{
    const char* text = attribute(name);
    if (!text)
        return 9;
    for (int i = 0; i < 8; ++i)
        if (std::strcmp(text, kAnchorNames[i]) == 0)
            return i + 1;
    return 9;
}

glm::mat4 XmlElement::getAttributeMatrixGlm(const std::string& name, const glm::mat4& def) const
{
    glm::mat4 m = def;
    const char* text = attribute(name);
    if (!text)
        return m;
    double values[6] = {0, 0, 0, 0, 0, 0};
    const char* pos = text;
    for (double& v : values) {
        const char* end = nullptr;
        if (!textToDouble(pos, v, &end))
            break;
        pos = end;
    }
    m[0][0] = static_cast<float>(values[0]);
    m[0][1] = static_cast<float>(values[1]);
    m[1][0] = static_cast<float>(values[2]);
    m[1][1] = static_cast<float>(values[3]);
    m[2][0] = static_cast<float>(values[4]);
    m[2][1] = static_cast<float>(values[5]);
    return m;
}

} // namespace Quarn2D
