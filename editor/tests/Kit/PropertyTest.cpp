// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Kit/Property.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <string>
#include <vector>

using QuarnEditorTest::TempDir;

namespace {

// The root element's name is not checked. The entries cover spellings of true, integer parsing,
// duplicates, foreign and nested elements, a missing id and character references.
const char kSettings[] = R"(<?xml version="1.0" encoding="UTF-8" ?>
<Anything>
    <Property id="On1" value="true" />
    <Property id="On2" value="TRUE" />
    <Property id="On3" value="True" />
    <Property id="Off1" value="1" />
    <Property id="Off2" value="yes" />
    <Property id="Off3" value="true " />
    <Property id="Int1" value="12abc" />
    <Property id="Int2" value="abc" />
    <Property id="Int3" value="  -7" />
    <Property id="Twice" value="first" />
    <Setting id="Other" value="skipped" />
    <Property id="Twice" value="second">
        <Property id="Nested" value="skipped" />
    </Property>
    <Property value="no id" />
    <!-- R&D -->
    <Property id="Refs" value="R&amp;D &lt;&#x41;&#66;&gt; &quot;&apos;" />
</Anything>
)";

} // namespace

TEST(PropertyTest, ReadsTheXmlFileAndConvertsOnAccess)
{
    TempDir dir;
    Property store;
    ASSERT_TRUE(store.readXmlFile(dir.write("QuarnConfig.xml", kSettings)));

    struct SwitchCase
    {
        const char* key;
        bool expected;
    };
    const SwitchCase switches[] = {{"On1", true},   {"On2", true},   {"On3", true},
                                   {"Off1", false}, {"Off2", false}, {"Off3", false}};
    for (const SwitchCase& c : switches) {
        SCOPED_TRACE(c.key);
        // The default is the opposite of the expected answer, so a pass shows the value was read
        // and not defaulted. Only "true", in any letter case and with nothing around it, turns a
        // switch on. "1", "yes" and a trailing space turn it off.
        EXPECT_EQ(store.getSwitch(c.key, !c.expected), c.expected);
    }
    // The stored string stays raw. Only getSwitch judges it.
    EXPECT_EQ(store.getString("Off3", ""), "true ");

    // Numbers come from the leading digits after leading blanks: "12abc" gives 12 and "  -7" gives
    // -7. "abc" gives 0, not the default, because the key exists.
    EXPECT_EQ(store.getInt("Int1", 5), 12);
    EXPECT_EQ(store.getInt("Int2", 5), 0);
    EXPECT_EQ(store.getInt("Int3", 5), -7);
    EXPECT_EQ(store.getDouble("Int1", 5.0), 12.0);
    EXPECT_EQ(store.getDouble("Int2", 5.0), 0.0);

    // Absent keys give the default, whatever the getter.
    EXPECT_EQ(store.getString("Missing", "def"), "def");
    EXPECT_EQ(store.getInt("Missing", 42), 42);
    EXPECT_EQ(store.getDouble("Missing", 2.5), 2.5);
    EXPECT_TRUE(store.getSwitch("Missing", true));

    // The later of two entries wins; other element names and nested
    // elements are not read; a missing id is the empty key.
    EXPECT_EQ(store.getString("Twice", ""), "second");
    EXPECT_EQ(store.getString("Other", "absent"), "absent");
    EXPECT_EQ(store.getString("Nested", "absent"), "absent");
    EXPECT_EQ(store.getString("", "absent"), "no id");
    // Named, hexadecimal and decimal references are all decoded in values.
    EXPECT_EQ(store.getString("Refs", ""), "R&D <AB> \"'");
}

TEST(PropertyTest, FailedReadKeepsTheTable)
{
    TempDir dir;
    Property store;
    // This entry is set before the failing reads, so each check shows that a failed read leaves
    // earlier entries in place.
    store.setString("Kept", "yes");
    const std::string bad = dir.write("bad.xml", "<Quarn2D-Properties><Property id=");
    // The parser drops an "&" that starts no reference it reads: the value
    // would change at the next save.
    std::vector<std::string> paths = {bad, dir.path("missing.xml"), dir.path("")};
    for (const char* value : {"/tmp/R&D", "R & D", "&D;", "&#x;", "&#;", "&amp", "&#12"})
        paths.push_back(dir.write(std::string("amp") + std::to_string(paths.size()) + ".xml",
                                  std::string("<R><Property id=\"k\" value=\"") + value + "\"/></R>"));
    // A file far larger than any settings file.
    paths.push_back(dir.write("large.xml", "<R><Property id=\"k\" value=\"" + std::string(Property::kMaxFileBytes, 'x') +
                                               "\"/></R>"));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(store.readXmlFile(path));
        EXPECT_EQ(store.getString("Kept", ""), "yes");
        // fileName() takes the new path even when the read fails.
        EXPECT_EQ(store.fileName(), path);
    }
}

TEST(PropertyTest, WritesNonEmptyEntriesInByteOrder)
{
    TempDir dir;
    Property store;
    store.setString("OpenFile2", "b.q2d");
    // "OpenFile10" must come before "OpenFile2" in the file, because keys compare byte by byte and
    // '1' sorts before '2'.
    store.setString("OpenFile10", "a & <b>.q2d");
    // Empty values are left out of the written file.
    store.setString("Empty", "");
    store.setInt("Int", -15);
    store.setSwitch("Switch", false);
    store.setDouble("Small", 1e-7);
    store.setDouble("Tenth", 0.1);
    const std::string path = dir.path("QuarnConfig.xml");
    ASSERT_TRUE(store.writeXmlFile(path));

    const std::string text = TempDir::read(path);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u) << text;
    EXPECT_NE(text.find("<Quarn2D-Properties>"), std::string::npos) << text;
    // The ampersand and the angle brackets are escaped in the written value.
    const auto ten = text.find("<Property id=\"OpenFile10\" value=\"a &amp; &lt;b&gt;.q2d\" />");
    const auto two = text.find("<Property id=\"OpenFile2\" value=\"b.q2d\" />");
    ASSERT_NE(ten, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos) << text;
    EXPECT_LT(ten, two);
    EXPECT_EQ(text.find("Empty"), std::string::npos) << text;

    // The empty value reads empty until the file is read again.
    EXPECT_EQ(store.getString("Empty", "def"), "");
    Property again;
    ASSERT_TRUE(again.readXmlFile(path));
    EXPECT_EQ(again.getString("Empty", "def"), "def");
    EXPECT_EQ(again.getString("OpenFile10", ""), "a & <b>.q2d");
    EXPECT_EQ(again.getString("Int", ""), "-15");
    EXPECT_EQ(again.getString("Switch", ""), "false");
    // Doubles are written short, 1e-7 as "1e-07" and 0.1 as "0.1". Ints and switches are written
    // as plain text.
    EXPECT_EQ(again.getString("Small", ""), "1e-07");
    EXPECT_EQ(again.getString("Tenth", ""), "0.1");

    // Without a path the remembered file is written and read.
    again.setInt("Int", 3);
    // Both stores remember the same path from their earlier write or read, so this argument-less
    // write and read meet in one file.
    ASSERT_TRUE(again.writeXmlFile());
    ASSERT_TRUE(store.readXmlFile());
    EXPECT_EQ(store.getInt("Int", 0), 3);
}

TEST(PropertyTest, KeysWithAPrefixComeInTableOrder)
{
    Property store;
    for (const char* key : {"OpenFile2", "OpenFile10", "OpenFile", "OpenFil", "OpenFilf", "Open", "RecentFile1"})
        store.setString(key, "x");
    // An empty value is still in the table.
    store.setString("OpenFileX", "");
    const struct
    {
        const char* prefix;
        std::vector<std::string> keys;
    } cases[] = {
        {"OpenFile", {"OpenFile", "OpenFile10", "OpenFile2", "OpenFileX"}},
        {"OpenFile1", {"OpenFile10"}},
        {"Open", {"Open", "OpenFil", "OpenFile", "OpenFile10", "OpenFile2", "OpenFileX", "OpenFilf"}},
        {"", {"Open", "OpenFil", "OpenFile", "OpenFile10", "OpenFile2", "OpenFileX", "OpenFilf", "RecentFile1"}},
        {"OpenFile3", {}},
        {"Z", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(store.keys(c.prefix), c.keys);
    }
    EXPECT_TRUE(Property().keys("").empty());
}

// A reference to a lone surrogate decodes to bytes that are no UTF-8: saved
// raw, they read back as other characters at every start.
TEST(PropertyTest, AValueByCharacterReferenceSavesAndReadsBackUnchanged)
{
    TempDir dir;
    const std::string path = dir.write("QuarnConfig.xml", "<R><Property id=\"k\" value=\"&#xD800;\"/></R>");
    Property store;
    ASSERT_TRUE(store.readXmlFile(path));
    EXPECT_EQ(store.getString("k", ""), "\xc3\xad\xc2\xa0\xc2\x80");
    ASSERT_TRUE(store.writeXmlFile(path));
    const std::string first = TempDir::read(path);
    Property again;
    ASSERT_TRUE(again.readXmlFile(path));
    EXPECT_EQ(again.getString("k", ""), store.getString("k", ""));
    ASSERT_TRUE(again.writeXmlFile(path));
    // The second save must match the first byte for byte, so nothing drifts over repeated saves.
    EXPECT_EQ(TempDir::read(path), first);
}

TEST(PropertyTest, NumbersIgnoreTheProcessLocale)
{
    // A German numeric locale uses a comma as the decimal mark. A locale-bound parser would stop
    // at the dot in "1.5", and a locale-bound printer would write "2,25".
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    Property store;
    store.setString("Value", "1.5");
    const double value = store.getDouble("Value", 0.0);
    store.setDouble("Written", 2.25);
    // The locale is set back before the checks, so later tests in the process run under "C"
    // whatever the result.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(store.getString("Written", ""), "2.25");
}

// A write that cannot finish leaves the previous file and the table alone,
// in both formats.
TEST(PropertyTest, FailedWriteKeepsFileAndTable)
{
    TempDir dir;
    const std::string previous = dir.write("QuarnConfig.xml", "the previous file");
    Property store;
    // At 4096 bytes, the value is far over the 512-byte file-size limit set below, so those writes
    // are cut short.
    store.setString("Key", std::string(4096, 'x'));

    struct Case
    {
        const char* name;
        bool xml;
        bool sizeLimit;
        std::string path;
    };
    const Case cases[] = {
        {"xml, folder missing", true, false, dir.path("missing/QuarnConfig.xml")},
        {"xml, cut short", true, true, previous},
        {"text, folder missing", false, false, dir.path("missing/QuarnConfig.txt")},
        {"text, cut short", false, true, previous},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool written = true;
        const auto write = [&] {
            written = c.xml ? store.writeXmlFile(c.path) : store.writeConfigFile(c.path);
        };
        if (c.sizeLimit) {
            // Root ignores permissions but not the file-size limit.
            struct rlimit old;
            getrlimit(RLIMIT_FSIZE, &old);
            // With SIGXFSZ ignored, going over the limit makes the write fail with an error rather
            // than end the process. The limit and the handler are restored right after.
            void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = old;
            small.rlim_cur = 512;
            setrlimit(RLIMIT_FSIZE, &small);
            write();
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
        } else {
            write();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(store.getString("Key", ""), std::string(4096, 'x'));
        // The cut-short cases write to the previous file's own path, so its unchanged content
        // shows it was not replaced by a partial file.
        EXPECT_EQ(TempDir::read(previous), "the previous file");
    }
}

TEST(PropertyTest, StripRemovesTheSetAtBothEnds)
{
    struct Case
    {
        const char* text;
        const char* set;
        const char* expected;
    };
    const Case cases[] = {
        {" \t key \t", " \t", "key"},
        {"\"a \"b\"\"", " \t\"", "a \"b"},
        {" \t \t", " \t", ""},
        {"", " ", ""},
        {"inner  blanks", " ", "inner  blanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        Property::strip(text, c.set);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(PropertyTest, ReadsTheTextFormat)
{
    TempDir dir;
    // Key and value are trimmed around the first '=', and the value's quotes are stripped as a
    // set, so "value"" gives value. Lines starting with # or ; are skipped, as are blank lines. A
    // later key wins, and the final line, with no newline, is not taken.
    const std::string path = dir.write("settings.txt",
                                       "  Spaced   =   \"two words\"   \n"
                                       "Quotes = \"value\"\"\n"
                                       "# Comment = \"skipped\"\n"
                                       "; Other = \"skipped\"\n"
                                       "\n"
                                       "Equals = \"a=b\"\n"
                                       "Spaced = \"replaced\"\n"
                                       "Unended = \"not read\"");
    Property store;
    store.setString("Old", "gone");
    // readConfigFile replaces the table, so "Old", set before the read, is gone afterwards.
    ASSERT_TRUE(store.readConfigFile(path));
    EXPECT_EQ(store.getString("Spaced", ""), "replaced");
    EXPECT_EQ(store.getString("Quotes", ""), "value");
    EXPECT_EQ(store.getString("Equals", ""), "a=b");
    for (const char* key : {"# Comment", "#", "; Other", ";", "", "Unended", "Old"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.getString(key, "absent"), "absent");
    }

    // update() reads comment lines too, as keys.
    ASSERT_TRUE(store.update());
    EXPECT_EQ(store.getString("# Comment", ""), "skipped");
    EXPECT_EQ(store.getString("Spaced", ""), "replaced");
}

TEST(PropertyTest, MissingTextFileKeepsTheTable)
{
    TempDir dir;
    Property store;
    store.setString("Kept", "yes");
    const std::string path = dir.path("missing.txt");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(store.readConfigFile(path));
    // Only readConfigFile reports the failed open, on standard output, with the path in angle
    // brackets.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Property::readConfigFile : error opening <" + path + ">\n");
    EXPECT_EQ(store.getString("Kept", ""), "yes");

    // update() fails silently on the same file.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(store.update());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(store.getString("Kept", ""), "yes");
}

TEST(PropertyTest, TextFormatRoundTrip)
{
    TempDir dir;
    Property store;
    store.setString("b", "two");
    store.setString("a", "");
    const std::string path = dir.path("settings.txt");
    ASSERT_TRUE(store.writeConfigFile(path));
    // The text format is written in key order and keeps empty values, unlike the XML file, so "a"
    // reads back as empty rather than absent.
    EXPECT_EQ(TempDir::read(path), "a = \"\"\nb = \"two\"\n");
    Property again;
    ASSERT_TRUE(again.readConfigFile(path));
    EXPECT_EQ(again.getString("a", "absent"), "");
    EXPECT_EQ(again.getString("b", ""), "two");
}

TEST(PropertyTest, InstanceIsOneStore)
{
    // instance() is one process-wide store, so "Shared" stays set for any later test in the same
    // process.
    Property::instance().setString("Shared", "1");
    EXPECT_EQ(&Property::instance(), &Property::instance());
    EXPECT_EQ(Property::instance().getString("Shared", ""), "1");
}
