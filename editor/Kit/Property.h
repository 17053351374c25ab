// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's settings: text values under text keys, kept in QuarnConfig.xml.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class Property
{
public:
    // The editor's one store; other instances are for tools and tests.
    static Property& instance();

    // Larger settings files are not read.
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;

    // Both read calls leave the table as it was when the file does not read.
    bool readXmlFile(const std::string& path);
    bool readXmlFile();
    // Entries with an empty value are left out of the file.
    bool writeXmlFile(const std::string& path);
    bool writeXmlFile();

    // The line format key = "value"; the editor itself uses the XML file.
    bool readConfigFile(const std::string& path);
    bool writeConfigFile(const std::string& path);
    // Reads the remembered file again in the line format, comments included.
    bool update();
    // Removes every leading and trailing character that is in the set.
    static void strip(std::string& text, const std::string& set);

    // A getter gives the default only when the key is absent.
    std::string getString(const std::string& key, const std::string& def) const;
    int getInt(const std::string& key, int def) const;
    double getDouble(const std::string& key, double def) const;
    // True only for "true", "TRUE" and "True".
    bool getSwitch(const std::string& key, bool def) const;

    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setDouble(const std::string& key, double value);
    void setSwitch(const std::string& key, bool value);
    // The keys that begin with prefix, in table order.
    std::vector<std::string> keys(const std::string& prefix) const;

    const std::string& fileName() const { return mFileName; }

private:
    bool readLines(const std::string& path, bool skipComments);

    // std::string orders its keys byte by byte, as the file does.
    std::map<std::string, std::string> mTable;
    std::string mFileName;
};
