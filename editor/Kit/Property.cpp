// SPDX-License-Identifier: GPL-3.0-or-later
#include "Property.h"

#include "Foundation/MiscFile.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>

using Quarn2D::XmlDocument;
using Quarn2D::XmlElement;

namespace {

// The XML layout is a root element of this name holding one element per entry, with id and value
// attributes.
const char kRootName[] = "Quarn2D-Properties";
const char kEntryName[] = "Property";

// Key and value of one line of the text format; a line without "=" is a key.
void splitLine(const std::string& line, std::string& key, std::string& value)
{
    // Only the first "=" splits the line, so "a = b = c" gives key "a" and value "b = c". The
    // quotes are stripped from the value's ends, so name = "x y" gives x y.
    const std::string::size_type pos = line.find('=');
    key = line.substr(0, pos);
    value = pos == std::string::npos ? std::string() : line.substr(pos + 1);
    Property::strip(key, " \t");
    Property::strip(value, " \t\"");
}

bool startsWith(const std::string& text, size_t at, const char* prefix)
{
    // at must not be past the end of text. Every caller passes the position of a character it has
    // already found.
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Length of the reference at text[at] ("&"), 0 when it is none. The parser
// reads the five named ones and numeric ones only.
size_t referenceLength(const std::string& text, size_t at)
{
    for (const char* named : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (startsWith(text, at, named))
            return std::char_traits<char>::length(named);
    const bool hex = startsWith(text, at, "&#x");
    if (!hex && !startsWith(text, at, "&#"))
        return 0;
    // The digits start right after "&#" or "&#x".
    size_t end = at + (hex ? 3 : 2);
    const size_t first = end;
    while (end < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[end]))
                                     : std::isdigit(static_cast<unsigned char>(text[end]))))
        ++end;
    // A reference needs at least one digit and a ";" right after the digits: "&#65;" has length 5,
    // while "&#;" and a trailing "&#65" have length 0.
    return end > first && end < text.size() && text[end] == ';' ? end + 1 - at : 0;
}

// The parser drops an "&" that starts no reference ("R&D" reads as "RD"):
// such a file is not well-formed, and the value would change at the next
// save. Comments and CDATA hold any "&".
bool referencesIntact(const std::string& text)
{
    // Only "&" and "<" matter. A comment or CDATA section is skipped whole, so an "&" inside it is
    // never checked, and an unclosed one runs to the end of the text.
    for (size_t i = text.find_first_of("&<"); i != std::string::npos; i = text.find_first_of("&<", i)) {
        if (text[i] == '&') {
            const size_t n = referenceLength(text, i);
            if (n == 0)
                return false;
            // Skips the whole reference, so the next search starts after its ";".
            i += n;
        } else if (startsWith(text, i, "<!--")) {
            const size_t end = text.find("-->", i + 4);
            i = end == std::string::npos ? text.size() : end + 3;
        } else if (startsWith(text, i, "<![CDATA[")) {
            const size_t end = text.find("]]>", i + 9);
            i = end == std::string::npos ? text.size() : end + 3;
        } else {
            // Any other "<", such as a tag, is stepped past one character at a time.
            ++i;
        }
    }
    return true;
}

} // namespace

Property& Property::instance()
{
    // A function-local static: it is built on the first call, and C++ makes that first
    // construction thread-safe.
    static Property property;
    return property;
}

bool Property::readXmlFile(const std::string& path)
{
    // The path is remembered even when reading fails, so a later writeXmlFile() saves there.
    mFileName = path;
    return readXmlFile();
}

bool Property::readXmlFile()
{
    std::string text;
    XmlDocument document;
    // Three gates come first: a read limited in size, the reference check, then parsing. Any
    // failure returns before the table is touched.
    if (!Quarn2D::Misc::readFile(mFileName, text, kMaxFileBytes) || !referencesIntact(text) ||
        !document.readFromBuffer(text))
        return false;
    // Each entry goes in under its id attribute. An element without an id goes under "", and a
    // repeated id keeps its last value.
    std::map<std::string, std::string> table;
    const XmlElement root = document.root();
    // A document without a valid root still counts as read, and the table ends up empty.
    if (root.valid()) {
        for (XmlElement e = root.firstElement(); e.valid(); e = e.nextElement()) {
            // Elements with other names are skipped.
            if (e.name() == kEntryName)
                table[e.getAttributeString("id", "")] = e.getAttributeString("value", "");
        }
    }
    mTable.swap(table);
    return true;
}

bool Property::writeXmlFile(const std::string& path)
{
    mFileName = path;
    return writeXmlFile();
}

bool Property::writeXmlFile()
{
    XmlDocument document;
    XmlElement root(kRootName);
    document.appendElement(root);
    // The map's order makes the file list entries sorted by key.
    for (const auto& [key, value] : mTable) {
        if (value.empty())
            continue;
        XmlElement entry(kEntryName);
        entry.setAttributeString("id", key);
        entry.setAttributeString("value", value);
        root.appendElement(entry);
    }
    return document.write(mFileName);
}

bool Property::readConfigFile(const std::string& path)
{
    mFileName = path;
    // Blank lines and lines that start with "#" or ";" are skipped.
    if (readLines(path, true))
        return true;
    std::printf("Property::readConfigFile : error opening <%s>\n", path.c_str());
    return false;
}

bool Property::writeConfigFile(const std::string& path)
{
    mFileName = path;
    std::string text;
    for (const auto& [key, value] : mTable)
        text += key + " = \"" + value + "\"\n";
    return Quarn2D::Misc::writeFileAtomic(path, text);
}

bool Property::update()
{
    // With comments not skipped, a line "# x" becomes the key "# x" and a blank line becomes the
    // key "" with an empty value.
    return readLines(mFileName, false);
}

bool Property::readLines(const std::string& path, bool skipComments)
{
    // Read in binary, so the bytes arrive exactly as they are in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The table is cleared only once the file has opened, so a file that fails to open leaves the
    // old settings in place.
    mTable.clear();
    std::string::size_type start = 0;
    // Only lines that end in "\n" count.
    for (std::string::size_type end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        strip(line, " \t");
        if (skipComments && (line.empty() || line[0] == '#' || line[0] == ';'))
            continue;
        std::string key;
        std::string value;
        splitLine(line, key, value);
        // A key that appears twice keeps the value from its later line.
        mTable[key] = value;
    }
    return true;
}

void Property::strip(std::string& text, const std::string& set)
{
    // Text made only of characters in the set becomes empty. For example, stripping " \"" from "
    // \"x\" " gives "x".
    const std::string::size_type first = text.find_first_not_of(set);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::string::size_type last = text.find_last_not_of(set);
    text = text.substr(first, last - first + 1);
}

std::vector<std::string> Property::keys(const std::string& prefix) const
{
    std::vector<std::string> found;
    // lower_bound finds the first key not less than prefix. Keys with the prefix follow it in one
    // run in byte order, so the loop stops at the first key without it. An empty prefix lists
    // every key.
    for (auto it = mTable.lower_bound(prefix); it != mTable.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        found.push_back(it->first);
    return found;
}

std::string Property::getString(const std::string& key, const std::string& def) const
{
    const auto it = mTable.find(key);
    // A key that is present with an empty value gives "", not def.
    return it == mTable.end() ? def : it->second;
}

int Property::getInt(const std::string& key, int def) const
{
    const auto it = mTable.find(key);
    if (it == mTable.end())
        return def;
    // strtol reads leading digits only: "12abc" gives 12 and "abc" gives 0. The long result is
    // then narrowed to int.
    return static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

double Property::getDouble(const std::string& key, double def) const
{
    const auto it = mTable.find(key);
    if (it == mTable.end())
        return def;
    // strtod in the "C" locale: the process locale never changes a setting.
    double value = 0.0;
    // A value that does not parse gives 0.0, not def.
    return XmlElement::textToDouble(it->second.c_str(), value) ? value : 0.0;
}

bool Property::getSwitch(const std::string& key, bool def) const
{
    const auto it = mTable.find(key);
    if (it == mTable.end())
        return def;
    const std::string& v = it->second;
    // Any other text, such as "yes" or "1", reads as false.
    return v == "true" || v == "TRUE" || v == "True";
}

void Property::setString(const std::string& key, const std::string& value)
{
    mTable[key] = value;
}

void Property::setInt(const std::string& key, int value)
{
    // std::to_string writes an int without locale separators, so strtol reads it back.
    mTable[key] = std::to_string(value);
}

void Property::setDouble(const std::string& key, double value)
{
    std::ostringstream out;
    // The classic locale writes "." as the decimal point, which getDouble expects. The default
    // precision of six significant digits stores 3.14159265 as "3.14159".
    out.imbue(std::locale::classic());
    out << value;
    mTable[key] = out.str();
}

void Property::setSwitch(const std::string& key, bool value)
{
    // Written as "true" or "false", both of which getSwitch reads back.
    mTable[key] = value ? "true" : "false";
}
