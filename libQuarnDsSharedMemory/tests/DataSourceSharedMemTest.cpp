// SPDX-License-Identifier: GPL-3.0-or-later
// The shared-memory source as a view gets it: from the plug-in that the
// registry finds beside this program.
#include "DataSourceSharedMem.h"
#include "DataSource/DataSources.h"
#include "DataSource/DsFieldDecoder.h"
#include "View/View.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Quarn2D;

namespace {

using Field = DsFieldDecoder;

// Builds a value whose text is the source's own number text for n, so a setting given here reads
// the same by its text or by its number.
DsValue number(double n)
{
    return DsValue{DataSource::numberText(n), n};
}

// A value no decode produces, so that an unchanged variable shows.
const DsValue Untouched{"untouched", -12345.0};

// Keys of this process alone: the process id keeps parallel test runs apart.
key_t testKey(int n)
{
    // Shifting the process id by four leaves room for n from 0 to 15 before keys of neighbouring
    // process ids could meet; these tests use 1 to 12. For process id 1000 and n 3 the key is the
    // base plus 16003.
    return static_cast<key_t>(0x51000000 + (getpid() << 4) + n);
}

// Size 0 and no flags only look up an existing segment: the result is its id, or negative when the
// key has none. Nothing is ever created here.
int segmentId(key_t key)
{
    return shmget(key, 0, 0);
}

// The struct is filled only when the key names a segment and IPC_STAT succeeds; on false its
// contents are not to be used.
bool segmentStatus(key_t key, shmid_ds& status)
{
    const int id = segmentId(key);
    return id >= 0 && shmctl(id, IPC_STAT, &status) == 0;
}

// Removes the segment of a key when the test ends, whoever made it.
class SegmentGuard
{
public:
    explicit SegmentGuard(key_t key) : mKey(key) {}
    // IPC_RMID marks the segment for removal, and the kernel frees it once the last attachment
    // goes. A key with no segment is passed over quietly, so the guard also fits tests where the
    // segment is already gone.
    ~SegmentGuard()
    {
        const int id = segmentId(mKey);
        if (id >= 0)
            shmctl(id, IPC_RMID, nullptr);
    }
    key_t key() const { return mKey; }

private:
    key_t mKey;
};

// Another process makes the segment (mode 0600), writes bytes at an offset
// and leaves, so the segment's creator is not us.
bool writerMakesSegment(key_t key, size_t size, const std::string& bytes = std::string(), size_t offset = 0)
{
    // The child creates with IPC_EXCL, so an existing segment under the key makes it exit with 1;
    // 2 marks a failed attach. _exit skips the child's copy of the framework's exit handlers and
    // buffered output.
    const pid_t pid = fork();
    if (pid == 0) {
        const int id = shmget(key, size, IPC_CREAT | IPC_EXCL | 0600);
        if (id < 0)
            _exit(1);
        void* address = shmat(id, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1))
            _exit(2);
        // A new segment starts zero-filled, so with no bytes it stays all zeros; offset plus the
        // byte count must stay within size.
        std::memcpy(static_cast<char*>(address) + offset, bytes.data(), bytes.size());
        shmdt(address);
        _exit(0);
    }
    int status = 0;
    // True only when the child ran to a normal exit with code 0; a failed fork gives a negative
    // pid and false.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Writes into an existing segment as a writer would, and detaches again.
bool poke(key_t key, size_t offset, const std::string& bytes)
{
    // Attaches read-write in this process, unlike the source's read-only mapping; each call adds
    // one attachment and takes it away again, so shm_nattch is as before.
    const int id = segmentId(key);
    if (id < 0)
        return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1))
        return false;
    std::memcpy(static_cast<char*>(address) + offset, bytes.data(), bytes.size());
    return shmdt(address) == 0;
}

SmartPtr<DataSource> makeSource(double key, double size, double endian = 0)
{
    // 601 is the id the plug-in registers under; a null result means the registry has no such
    // type, and every test asserts on it before use.
    SmartPtr<DataSource> source = DataSources::instance().createDataSource(601);
    if (source.isNull())
        return source;
    // All three settings are given as numbers. In the endian test, Endian 0 decodes the
    // little-endian bytes written there and 1 their reversed order.
    source->setDsProperty(DataSourceSharedMem::SettingKey, number(key));
    source->setDsProperty(DataSourceSharedMem::SettingSize, number(size));
    source->setDsProperty(DataSourceSharedMem::SettingEndian, number(endian));
    return source;
}

void addField(DataSource& source, double offset, double type, double stringSize = 0)
{
    DsVariable variable;
    // Names run v0, v1 and on from the count before the add, so they stay distinct and a field's
    // index in variables() is its place in the order of adding.
    variable.setName("v" + std::to_string(source.variables().size()));
    source.addVariable(variable);
    // The settings and the marker value go on the entry the source itself holds, the last of its
    // list, not on the local variable.
    DsVariable& added = source.variables().back();
    added.setDsProperty(Field::ParamOffset, number(offset));
    added.setDsProperty(Field::ParamType, number(type));
    added.setDsProperty(Field::ParamStringSize, number(stringSize));
    // Preset to Untouched so a check can tell a decoded value from a field the source skipped.
    added.value() = Untouched;
}

// Starts the source and returns what it printed on standard output.
std::string start(DataSource& source)
{
    // Only stdout is captured here; tests that also want stderr start that capture before calling
    // this and collect it afterward.
    testing::internal::CaptureStdout();
    source.startView();
    return testing::internal::GetCapturedStdout();
}

// What one frame printed, on either stream.
struct Printed
{
    std::string out;
    std::string err;
};

Printed frame(DataSource& source)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    source.calculate();
    Printed printed;
    // Both streams are read back after the single frame, so a frame that prints nothing yields two
    // empty strings, which the clock tests compare against.
    printed.err = testing::internal::GetCapturedStderr();
    printed.out = testing::internal::GetCapturedStdout();
    return printed;
}

// The source reads its time from the test: checks come when the test says.
void driveClock(DataSource& source, const double& now)
{
    // The lambda holds a reference to now, so the caller's variable must outlive every frame;
    // changing it between frames is how a test moves time. The cast takes the 601 type to be this
    // class.
    static_cast<DataSourceSharedMem&>(source).setClock([&now] { return now; });
}

// The writer restarts: its segment goes and, with bytes, a new one of the
// size comes under the same key.
bool restartWriter(key_t key, size_t size = 0, const std::string& bytes = std::string())
{
    // With size 0 the writer only goes away and leaves no segment under the key; a removal that
    // fails returns false before anything new is made.
    const int id = segmentId(key);
    if (id >= 0 && shmctl(id, IPC_RMID, nullptr) != 0)
        return false;
    // The new segment comes from a child process, so, like the first, its creator is not this
    // process.
    return size == 0 || writerMakesSegment(key, size, bytes);
}

std::string line(const char* text, unsigned key, long long a = 0, long long b = 0)
{
    char buffer[256];
    // The format gets the key, then two long long values in that order, so each pattern uses one
    // %x first and at most two %lld after; unused arguments are ignored, and output past 255
    // characters is cut.
    std::snprintf(buffer, sizeof buffer, text, key, a, b);
    return buffer;
}

const DsValue& value(DataSource& source, size_t index)
{
    // at() throws for an index past the fields, so a wrong index fails the test instead of reading
    // past the list.
    return source.variables().at(index).value();
}

// The permissions of this process's mappings of a key's segment, as
// /proc/self/maps lists them ("r--s" for a read-only shared mapping).
std::vector<std::string> mappings(key_t key)
{
    char name[32];
    // Linux names a System V segment's mapping by its key in eight hex digits after /SYSV, so each
    // attachment of the key in this process gives one matching line.
    std::snprintf(name, sizeof name, "/SYSV%08x", static_cast<unsigned>(key));
    std::vector<std::string> result;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos)
            result.push_back(line.substr(line.find(' ') + 1, 4));
    return result;
}

std::vector<int> ids(const DataSources& registry)
{
    std::vector<int> result;
    // The ids come in the registry's own order, so comparing two lists also compares their order.
    for (const auto& entry : registry.dataSources())
        result.push_back(entry.first);
    return result;
}

} // namespace

TEST(DataSourceSharedMemTest, RegistryFindsThePluginBesideTheProgram)
{
    // The registry looks in the program's folder, so the plug-in must be there and readable.
    const std::string folder = DataSources::programFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(access((folder + "libQuarnDsSharedMemory.so").c_str(), R_OK), 0);
    // One copy: no versioned names that would register the type twice.
    for (const char* other : {"libQuarnDsSharedMemory.so.0", "libQuarnDsSharedMemory.so.4"})
        EXPECT_NE(access((folder + other).c_str(), F_OK), 0) << other;

    // Beside every built-in type.
    std::vector<int> expected = ids(DataSources(QuarnTest::TempFolder().path()));
    // A registry over an empty temporary folder holds only the built-in types; the real one must
    // list exactly those, with 601 last.
    expected.push_back(601);
    EXPECT_EQ(ids(DataSources::instance()), expected);

    const DataSourceInfo info = DataSources::instance().dataSources().at(601);
    EXPECT_EQ(info.name, "SHM Data");
    EXPECT_EQ(info.userName, "Shm");
    EXPECT_EQ(info.id, 601);
    ASSERT_NE(info.create, nullptr);

    // Each list is checked against three names and kinds, with ids 0 to 2 in order and a default
    // of text "0" and number 0.
    const struct
    {
        const std::vector<DsProperty>& list;
        std::vector<std::string> names;
        std::vector<EDataPropertyType> types;
    } lists[] = {{info.properties, {"Key", "Size", "Endian"}, {DsTextLine, DsTextLine, DsComboBox}},
                 {info.parameterProperties, {"Offset", "Type", "Size(String)"}, {DsTextLine, DsComboBox, DsTextLine}}};
    for (const auto& l : lists) {
        ASSERT_EQ(l.list.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(l.names[i]);
            EXPECT_EQ(l.list[i].id(), i);
            EXPECT_EQ(l.list[i].name(), l.names[i]);
            EXPECT_EQ(l.list[i].type(), l.types[i]);
            EXPECT_EQ(l.list[i].dsDefault().text, "0");
            EXPECT_EQ(l.list[i].dsDefault().number, 0);
        }
    }
    // The entries are the field decoder's.
    EXPECT_EQ(info.properties[2].comboBoxEntries().size(), 2u);
    // 11 kinds for Type against 2 byte orders for Endian.
    EXPECT_EQ(info.parameterProperties[1].comboBoxEntries().size(), 11u);

    // A new source has its settings at their defaults and touches no segment.
    SmartPtr<DataSource> source = DataSources::instance().createDataSource(601);
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(source->info()->id, 601);
    // Ids 0 to 2 are the Key, Size and Endian settings, as the list checked above names them.
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(source->dsProperty(id).text, "0");
}

TEST(DataSourceSharedMemTest, ReadsWhatAWriterPutsAndLeavesItsSegment)
{
    SegmentGuard segment(testKey(1));
    // The writer puts a field's eight bytes at offset 8; the 3.25 checked after the start is read
    // from them.
    ASSERT_TRUE(writerMakesSegment(segment.key(), 64, std::string("\0\0\0\0\0\0\x0a\x40", 8), 8));
    // Kept to show at the end that the source neither replaced nor removed the writer's segment.
    const int id = segmentId(segment.key());

    SmartPtr<DataSource> source = makeSource(segment.key(), 64);
    ASSERT_FALSE(source.isNull());
    addField(*source, 8, Field::Double);

    // Nothing is attached before the start.
    source->calculate();
    EXPECT_EQ(value(*source, 0).text, Untouched.text);

    // The start line carries the key in decimal, the Size, the key as the source's number text
    // and, after fd, the segment id found by the lookup.
    EXPECT_EQ(start(*source), "DataSourceSharedMem::startView key " + std::to_string(segment.key()) +
                                  " size 64 <" + DataSource::numberText(segment.key()) + "> fd " +
                                  std::to_string(id) + " test 0x78 mSwap 0\n");
    // One read-only shared mapping: the source attaches but cannot write.
    EXPECT_EQ(mappings(segment.key()), std::vector<std::string>{"r--s"});
    source->calculate();
    EXPECT_EQ(value(*source, 0).number, 3.25);
    EXPECT_EQ(value(*source, 0).text, "3.250000");

    // Every frame reads the segment as it is then.
    ASSERT_TRUE(poke(segment.key(), 8, std::string("\0\0\0\0\0\0\xf0\xbf", 8)));
    source->calculate();
    // The new bytes show without a restart, so each frame decodes from the attached memory as it
    // is at that moment.
    EXPECT_EQ(value(*source, 0).number, -1);

    source->stopView();
    EXPECT_TRUE(mappings(segment.key()).empty());
    ASSERT_TRUE(poke(segment.key(), 8, std::string("\0\0\0\0\0\0\x0a\x40", 8)));
    // The bytes change back after the stop, yet the value keeps -1: a stopped source decodes
    // nothing.
    source->calculate();
    EXPECT_EQ(value(*source, 0).number, -1);

    // Nobody is attached, but the segment is the writer's.
    shmid_ds status{};
    ASSERT_TRUE(segmentStatus(segment.key(), status));
    EXPECT_EQ(segmentId(segment.key()), id);
    // Same id, no attachments: the stop detached but did not remove a segment the source did not
    // make.
    EXPECT_EQ(status.shm_nattch, 0u);
}

TEST(DataSourceSharedMemTest, EndianSettingPicksTheByteOrder)
{
    // Each value in little-endian bytes; the fields lie at odd offsets. The
    // decoder's own test covers every field kind.
    const struct
    {
        const char* name;
        int kind;
        std::string little;
        double value;
    } cases[] = {
        {"Double", Field::Double, std::string("\x00\x00\x00\x00\x00\x00\x04\xc0", 8), -2.5},
        {"UChar", Field::UChar, "\xff", 255},
        {"Int", Field::Int, std::string("\x00\x01\x00\x00", 4), 256},
    };
    SegmentGuard segment(testKey(2));
    ASSERT_TRUE(writerMakesSegment(segment.key(), 128));
    // Both byte orders use the one segment with a new source each time, so the pokes of the second
    // run overwrite those of the first.
    for (int big : {0, 1}) {
        SmartPtr<DataSource> source = makeSource(segment.key(), 128, big);
        ASSERT_FALSE(source.isNull());
        for (size_t i = 0; i < std::size(cases); ++i) {
            std::string field = cases[i].little;
            // For the big-endian run the bytes go in reversed, so both runs must decode to the
            // same value.
            if (big)
                std::reverse(field.begin(), field.end());
            // Offsets 1, 10 and 19 give each field nine bytes, room for the eight-byte Double; the
            // Double at 1 and the Int at 19 are off their natural alignment.
            ASSERT_TRUE(poke(segment.key(), 9 * i + 1, field));
            addField(*source, 9 * i + 1, cases[i].kind);
        }
        // The start line shows the byte swap that the Endian setting chose.
        EXPECT_NE(start(*source).find(big ? "mSwap 1" : "mSwap 0"), std::string::npos);
        source->calculate();
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + (big ? " big" : " little"));
            EXPECT_EQ(value(*source, i).number, cases[i].value);
            // The text must be the source's number text of the same value, as pinned below.
            EXPECT_EQ(value(*source, i).text, DataSource::numberText(cases[i].value));
        }
        source->stopView();
    }
    // Pins the number text format that the text checks above rely on.
    EXPECT_EQ(DataSource::numberText(255), "255.000000");
}

TEST(DataSourceSharedMemTest, TextFieldsEndAtTheSegmentSize)
{
    SegmentGuard segment(testKey(3));
    // Bytes 0 to 7 hold two four-byte text fields, the second with a zero after its first letter;
    // bytes 60 to 63 are filled just below.
    ASSERT_TRUE(writerMakesSegment(segment.key(), 64, std::string("ABCDA\0CD", 8)));
    ASSERT_TRUE(poke(segment.key(), 60, "WXYZ"));
    SmartPtr<DataSource> source = makeSource(segment.key(), 64);
    ASSERT_FALSE(source.isNull());
    // A Size(String) of 4 yields at most 3 characters, the text ends at the first zero byte, and a
    // field whose 4 bytes run past byte 64 is skipped: 61 plus 4 is 65.
    const struct
    {
        const char* name;
        double offset;
        double size;
        const char* text;
    } cases[] = {
        {"ABCD", 0, 4, "ABC"},
        {"A zero C D", 4, 4, "A"},
        {"at the end", 60, 4, "WXY"},
        {"past the end", 61, 4, nullptr},
    };
    for (const auto& c : cases)
        addField(*source, c.offset, Field::String, c.size);
    start(*source);
    source->calculate();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A skipped field keeps Untouched's text.
        EXPECT_EQ(value(*source, i).text, cases[i].text ? cases[i].text : Untouched.text);
        // A text never changes the number.
        EXPECT_EQ(value(*source, i).number, Untouched.number);
    }
    source->stopView();
}

TEST(DataSourceSharedMemTest, FieldsOutsideTheReadableSizeAreSkipped)
{
    SegmentGuard segment(testKey(4));
    // All 64 bytes are non-zero, so every field that is read changes its text away from Untouched.
    ASSERT_TRUE(writerMakesSegment(segment.key(), 64, std::string(64, '\x01')));
    // A field is read only when its offset plus its width fits in Size: a Double at 56 ends at 64
    // and reads, at 57 it ends at 65 and does not; a Short at 15 ends at 17, past a Size of 16.
    const struct
    {
        const char* name;
        double size;
        double offset;
        double kind;
        bool read;
    } cases[] = {
        {"Double at 56", 64, 56, Field::Double, true},
        {"Double at 57", 64, 57, Field::Double, false},
        {"Float at 60", 64, 60, Field::Float, true},
        {"Float at 61", 64, 61, Field::Float, false},
        {"UChar at 63", 64, 63, Field::UChar, true},
        {"UChar at 64", 64, 64, Field::UChar, false},
        // A smaller Size bounds the reads although the segment goes on.
        {"UChar at 15 of 16", 16, 15, Field::UChar, true},
        {"UChar at 16 of 16", 16, 16, Field::UChar, false},
        {"Short at 15 of 16", 16, 15, Field::Short, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source per case, each with one field at index 0, started and stopped so no
        // attachment carries over to the next case.
        SmartPtr<DataSource> source = makeSource(segment.key(), c.size);
        ASSERT_FALSE(source.isNull());
        addField(*source, c.offset, c.kind);
        start(*source);
        source->calculate();
        EXPECT_EQ(value(*source, 0).text != Untouched.text, c.read);
        source->stopView();
    }
}

TEST(DataSourceSharedMemTest, RefusedSettingsAttachNothing)
{
    SegmentGuard segment(testKey(5));
    // A 32-byte segment that no case may attach, replace or remove.
    ASSERT_TRUE(writerMakesSegment(segment.key(), 32, "\x07"));
    const double key = segment.key();
    // Key must be a whole number in 0..4294967295 and Size in 0..2147483647; NaN, negatives and
    // numbers past the top are refused, while a Size above the writer's 32 bytes, or a zero Size
    // for a key without a segment, fail in shmget.
    const struct
    {
        const char* name;
        double key;
        double size;
        const char* message;
    } cases[] = {
        {"key NaN", NAN, 16, "DataSourceSharedMem::openShm: Key <nan> is not a whole number"},
        {"key 1e30", 1e30, 16, "DataSourceSharedMem::openShm: Key <1000000000000000019884624838656.000000>"},
        {"key -1", -1, 16, "DataSourceSharedMem::openShm: Key <-1.000000> is not a whole number"},
        {"key 2^32", 4294967296.0, 16, "is not a whole number in 0..4294967295"},
        {"size -1", key, -1, "DataSourceSharedMem::openShm: Size <-1.000000> is not a whole number"},
        {"size NaN", key, NAN, "DataSourceSharedMem::openShm: Size <nan> is not a whole number"},
        {"size 1e30", key, 1e30, "is not a whole number in 0..2147483647"},
        {"larger than the writer's segment", key, 33, "DataSourceSharedMem::openShm: shmget: "},
        {"zero size for a new segment", static_cast<double>(testKey(6)), 0, "DataSourceSharedMem::openShm: shmget: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears anything made under testKey(6), the key of the last case, so a segment made by
        // mistake cannot carry into the next case.
        SegmentGuard unused(testKey(6));
        SmartPtr<DataSource> source = makeSource(c.key, c.size);
        ASSERT_FALSE(source.isNull());
        addField(*source, 0, Field::UChar);
        // stderr capture is opened around start(), which captures stdout itself, so both streams
        // of the start are kept.
        testing::internal::CaptureStderr();
        const std::string out = start(*source);
        const std::string err = testing::internal::GetCapturedStderr();
        // A message may come on either stream, so both are searched together.
        EXPECT_NE((out + err).find(c.message), std::string::npos) << out << err;
        // The start line comes all the same.
        EXPECT_NE(out.find("test 0x78 mSwap 0\n"), std::string::npos) << out;
        // No case attaches the writer's segment.
        EXPECT_TRUE(mappings(segment.key()).empty());
        source->calculate();
        EXPECT_EQ(value(*source, 0).text, Untouched.text);
        source->stopView();
        // Nothing was made under testKey(6), not even by the zero-Size case that asked for it.
        EXPECT_LT(segmentId(testKey(6)), 0);
    }
    char hexKey[32];
    // After a failing shmget the source also prints the key in hex; the 33-byte case below checks
    // for that line.
    std::snprintf(hexKey, sizeof hexKey, "key = 0x%x\n", static_cast<unsigned>(segment.key()));
    SmartPtr<DataSource> source = makeSource(key, 33);
    testing::internal::CaptureStderr();
    start(*source);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(hexKey), std::string::npos);
    // The writer's segment is untouched.
    EXPECT_GE(segmentId(segment.key()), 0);
}

TEST(DataSourceSharedMemTest, TwoSourcesShareOneSegment)
{
    // Made by the first source of this process, or by a writer.
    for (bool byWriter : {false, true}) {
        SCOPED_TRACE(byWriter ? "writer's segment" : "our segment");
        SegmentGuard segment(testKey(7));
        if (byWriter) {
            ASSERT_TRUE(writerMakesSegment(segment.key(), 16));
        }
        // Two sources of one process with the same key and Size must end up on one segment, not
        // two.
        SmartPtr<DataSource> first = makeSource(segment.key(), 16);
        SmartPtr<DataSource> second = makeSource(segment.key(), 16);
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        addField(*first, 0, Field::UChar);
        addField(*second, 0, Field::UChar);
        start(*first);
        start(*second);

        shmid_ds status{};
        ASSERT_TRUE(segmentStatus(segment.key(), status));
        // shm_nattch counts both attachments.
        EXPECT_EQ(status.shm_nattch, 2u);
        EXPECT_EQ(status.shm_segsz, 16u);
        if (!byWriter) {
            // The creator is this process when no writer came first: the first source made the
            // segment and the second found it by key.
            EXPECT_EQ(status.shm_cpid, getpid());
            // Owner and group only: other local users cannot change the display.
            EXPECT_EQ(status.shm_perm.mode & 0777, 0660u);
        }
        EXPECT_EQ(mappings(segment.key()), (std::vector<std::string>{"r--s", "r--s"}));

        // One write is seen by both on their next frame, as both map the same memory.
        ASSERT_TRUE(poke(segment.key(), 0, "\x05"));
        first->calculate();
        second->calculate();
        EXPECT_EQ(value(*first, 0).number, 5);
        EXPECT_EQ(value(*second, 0).number, 5);

        // The first to stop leaves the segment to the other.
        first->stopView();
        // The write after the first stop reaches the second, so the first stop neither removed the
        // segment nor cut off the other source.
        ASSERT_TRUE(poke(segment.key(), 0, "\x06"));
        second->calculate();
        EXPECT_EQ(value(*second, 0).number, 6);
        // A second stop of an already stopped source leaves the other's value as it was.
        first->stopView();
        EXPECT_EQ(value(*second, 0).number, 6);

        second->stopView();
        // After the last detach a segment the source made is gone, while a writer's stays.
        EXPECT_EQ(segmentId(segment.key()) >= 0, byWriter);
    }
}

TEST(DataSourceSharedMemTest, RestartAndDestructionReleaseTheSegment)
{
    for (bool byWriter : {false, true}) {
        SCOPED_TRACE(byWriter ? "writer's segment" : "our segment");
        SegmentGuard segment(testKey(8));
        if (byWriter) {
            ASSERT_TRUE(writerMakesSegment(segment.key(), 16));
        }
        {
            // The inner scope ends the source's life while it still holds an attachment, so the
            // destructor does the release.
            SmartPtr<DataSource> source = makeSource(segment.key(), 16);
            ASSERT_FALSE(source.isNull());
            start(*source);
            // A second start does not keep the first attachment.
            start(*source);
            shmid_ds status{};
            ASSERT_TRUE(segmentStatus(segment.key(), status));
            // One attachment after two starts: the second start let go of the first attachment
            // before attaching again.
            EXPECT_EQ(status.shm_nattch, 1u);
        }
        // Destroyed while running: detached, and removed when it was ours.
        EXPECT_TRUE(mappings(segment.key()).empty());
        EXPECT_EQ(segmentId(segment.key()) >= 0, byWriter);
    }
    // A stop without an attachment touches no segment and says nothing.
    SmartPtr<DataSource> idle = makeSource(testKey(8), 16);
    ASSERT_FALSE(idle.isNull());
    testing::internal::CaptureStderr();
    idle->stopView();
    idle->stopView();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DataSourceSharedMemTest, PrivateKeyMakesAFreshSegmentPerRun)
{
    // Key 0 is IPC_PRIVATE for System V shared memory, so each start gets a new segment that
    // cannot be looked up by key.
    SmartPtr<DataSource> source = makeSource(0, 32);
    ASSERT_FALSE(source.isNull());
    double now = 0.0;
    driveClock(*source, now);
    addField(*source, 0, Field::UChar);
    std::vector<int> segments;
    for (int run = 0; run < 2; ++run) {
        const std::string out = start(*source);
        const size_t at = out.find(" fd ");
        ASSERT_NE(at, std::string::npos) << out;
        // The id is read from the number after " fd " in the start line, as a private segment
        // cannot be found by key.
        const int id = std::atoi(out.c_str() + at + 4);
        ASSERT_GE(id, 0) << out;
        segments.push_back(id);
        shmid_ds status{};
        ASSERT_EQ(shmctl(id, IPC_STAT, &status), 0);
        EXPECT_EQ(status.shm_nattch, 1u);

        // The key is never looked up again: the checks keep the source on
        // its own segment and make no other.
        void* address = shmat(id, nullptr, 0);
        ASSERT_NE(address, reinterpret_cast<void*>(-1));
        // Written through the test's own read-write attachment and detached at once, so nattch
        // returns to the source's one.
        static_cast<char*>(address)[0] = static_cast<char>(10 + run);
        shmdt(address);
        // Three frames a second apart let the source check three times; on its private segment
        // each check passes without a line and makes nothing new.
        for (int second = 1; second <= 3; ++second) {
            now += 1.0;
            const Printed printed = frame(*source);
            EXPECT_EQ(printed.out + printed.err, "");
        }
        EXPECT_EQ(value(*source, 0).number, 10 + run);
        ASSERT_EQ(shmctl(id, IPC_STAT, &status), 0);
        EXPECT_EQ(status.shm_nattch, 1u);
        source->stopView();
        // Gone with the stop.
        EXPECT_NE(shmctl(id, IPC_STAT, &status), 0);
    }
    // Two runs, two segments: the second start made a new one instead of reusing the first.
    EXPECT_NE(segments[0], segments[1]);
}

TEST(DataSourceSharedMemTest, FollowsAWriterThatReplacesItsSegment)
{
    // The first segment is the writer's, or the source made it before any
    // writer came.
    for (bool byWriter : {true, false}) {
        SCOPED_TRACE(byWriter ? "writer's segment" : "our segment");
        SegmentGuard segment(testKey(9));
        const unsigned key = static_cast<unsigned>(segment.key());
        if (byWriter) {
            ASSERT_TRUE(writerMakesSegment(segment.key(), 16, "\x01"));
        }
        SmartPtr<DataSource> source = makeSource(segment.key(), 16);
        ASSERT_FALSE(source.isNull());
        // Time starts at 100 and moves only when the test sets now, so the check times below are
        // exact.
        double now = 100.0;
        driveClock(*source, now);
        addField(*source, 0, Field::UChar);
        start(*source);
        // The first segment's id, used later to show it is freed after the source's detach.
        const int first = segmentId(segment.key());
        ASSERT_TRUE(poke(segment.key(), 0, "\x01"));
        source->calculate();
        EXPECT_EQ(value(*source, 0).number, 1);

        // The replacement holds 32 bytes, more than the Size of 16, which the source accepts.
        ASSERT_TRUE(restartWriter(segment.key(), 32, "\x02"));
        const int second = segmentId(segment.key());
        // Not yet a second since the start: still the old segment.
        now = 100.9;
        Printed printed = frame(*source);
        EXPECT_EQ(printed.out + printed.err, "");
        // Still 1: the old segment, though removed, stays attached until the next check.
        EXPECT_EQ(value(*source, 0).number, 1);

        // Exactly one second after the start the check runs: it sees the old id gone, detaches and
        // attaches the new segment within this one frame.
        now = 101.0;
        printed = frame(*source);
        // The byte count read is the Size of 16, not the new segment's 32.
        EXPECT_EQ(printed.out,
                  line("DataSourceSharedMem::calculate: segment 0x%x (id %lld) was removed, detached\n", key, first) +
                      line("DataSourceSharedMem::calculate: attached segment 0x%x (id %lld), reading %lld bytes\n",
                           key, second, 16));
        EXPECT_EQ(printed.err, "");
        // The value from the new segment is decoded in the same frame as the attach.
        EXPECT_EQ(value(*source, 0).number, 2);
        // The old one is gone with the detach; the new one is read-only to us.
        shmid_ds status{};
        // IPC_STAT fails on the first id: the source's detach took the last attachment of a
        // segment marked for removal.
        EXPECT_NE(shmctl(first, IPC_STAT, &status), 0);
        EXPECT_EQ(mappings(segment.key()), std::vector<std::string>{"r--s"});

        // A segment that stays is kept, and the next check is a second on.
        now = 101.5;
        ASSERT_TRUE(poke(segment.key(), 0, "\x03"));
        // The poke shows at 101.5 with no check due: the frames read every time, and only the
        // segment check waits a second.
        EXPECT_EQ(frame(*source).out, "");
        EXPECT_EQ(value(*source, 0).number, 3);
        now = 103.0;
        // 103 is past the check due at 102; a kept segment again prints nothing.
        EXPECT_EQ(frame(*source).out, "");

        // The new segment is the writer's: the stop leaves it.
        source->stopView();
        // In both rounds the second segment is a writer's, so it outlives the stop.
        EXPECT_EQ(segmentId(segment.key()), second);
        now = 200.0;
        // A frame long after the stop neither checks nor attaches again.
        source->calculate();
        EXPECT_TRUE(mappings(segment.key()).empty());
    }
}

TEST(DataSourceSharedMemTest, WaitsWithItsValuesUntilASegmentThatFitsAppears)
{
    SegmentGuard segment(testKey(10));
    const unsigned key = static_cast<unsigned>(segment.key());
    ASSERT_TRUE(writerMakesSegment(segment.key(), 64, std::string("\x05\0\0\0", 4)));
    SmartPtr<DataSource> source = makeSource(segment.key(), 64);
    ASSERT_FALSE(source.isNull());
    double now = 0.0;
    driveClock(*source, now);
    // An Int at offset 0, so each writer's first four bytes set the value.
    addField(*source, 0, Field::Int);
    start(*source);
    source->calculate();
    ASSERT_EQ(value(*source, 0).number, 5);
    const int first = segmentId(segment.key());

    // Each state prints once, however many checks it lasts.
    const std::string noSegment = line("DataSourceSharedMem::calculate: no segment 0x%x, the values stay until one appears\n", key);
    // The numbers in this message are the segment's bytes, then the Size setting.
    const std::string tooSmall = line("DataSourceSharedMem::calculate: segment 0x%x has %lld bytes, Size asks for %lld, "
                                      "the values stay until one that fits appears\n",
                                      key, 16, 64);
    // With no size the writer only leaves; nothing replaces its segment.
    ASSERT_TRUE(restartWriter(segment.key()));
    now = 1.0;
    // The detach goes to stdout and the waiting to stderr.
    Printed printed = frame(*source);
    EXPECT_EQ(printed.out, line("DataSourceSharedMem::calculate: segment 0x%x (id %lld) was removed, detached\n", key, first));
    EXPECT_EQ(printed.err, noSegment);
    EXPECT_TRUE(mappings(segment.key()).empty());
    // Half-second frames over three seconds cross several checks, yet the state is the same and
    // nothing prints again.
    for (now = 2.0; now < 5.0; now += 0.5) {
        printed = frame(*source);
        EXPECT_EQ(printed.out + printed.err, "") << now;
    }
    // No segment is made by the source.
    EXPECT_LT(segmentId(segment.key()), 0);
    EXPECT_EQ(value(*source, 0).number, 5);

    // Smaller than Size: the source does not attach it, so the value stays 5.
    ASSERT_TRUE(writerMakesSegment(segment.key(), 16, std::string("\x06\0\0\0", 4)));
    for (now = 6.0; now < 9.0; now += 1.0) {
        printed = frame(*source);
        EXPECT_EQ(printed.out, "");
        // Only the first check in the too-small state prints; the checks at 7 and 8 stay quiet.
        EXPECT_EQ(printed.err, now == 6.0 ? tooSmall : "") << now;
    }
    EXPECT_EQ(value(*source, 0).number, 5);

    // A fitting segment of 64 bytes replaces the small one.
    ASSERT_TRUE(restartWriter(segment.key(), 64, std::string("\x07\0\0\0", 4)));
    now = 10.0;
    printed = frame(*source);
    // Attached at the check at 10, reading the Size's 64 bytes, with 7 decoded in the same frame.
    EXPECT_EQ(printed.out, line("DataSourceSharedMem::calculate: attached segment 0x%x (id %lld), reading %lld bytes\n",
                                key, segmentId(segment.key()), 64));
    EXPECT_EQ(printed.err, "");
    EXPECT_EQ(value(*source, 0).number, 7);

    // Gone again: the line comes again, as the state changed in between.
    ASSERT_TRUE(restartWriter(segment.key()));
    now = 11.0;
    // noSegment prints again because an attached state came between.
    EXPECT_EQ(frame(*source).err, noSegment);
    source->stopView();
}

TEST(DataSourceSharedMemTest, AFailedStartIsNotRetried)
{
    SegmentGuard segment(testKey(11));
    const unsigned key = static_cast<unsigned>(segment.key());
    ASSERT_TRUE(writerMakesSegment(segment.key(), 16, "\x01"));
    // A Size of 64 against the writer's 16 bytes makes the start fail.
    SmartPtr<DataSource> source = makeSource(segment.key(), 64);
    ASSERT_FALSE(source.isNull());
    double now = 0.0;
    driveClock(*source, now);
    addField(*source, 0, Field::UChar);

    testing::internal::CaptureStderr();
    const std::string out = start(*source);
    const std::string err = testing::internal::GetCapturedStderr();
    // Three stderr lines: the error text from shmget, the key in hex, and the size mismatch ending
    // with no attachment.
    EXPECT_EQ(err, "DataSourceSharedMem::openShm: shmget: Invalid argument\n" + line("key = 0x%x\n", key) +
                       line("DataSourceSharedMem::openShm: segment 0x%x has %lld bytes, Size asks for %lld, no segment "
                            "is attached\n",
                            key, 16, 64));
    // After the failure the start line reports size 0.
    EXPECT_NE(out.find(" size 0 "), std::string::npos) << out;

    // A segment that fits comes later: this run stays without one.
    ASSERT_TRUE(restartWriter(segment.key(), 64, "\x02"));
    // Three checks a second apart, with a fitting segment present, attach nothing in this run.
    for (now = 1.0; now < 4.0; now += 1.0) {
        const Printed printed = frame(*source);
        EXPECT_EQ(printed.out + printed.err, "");
    }
    // Untouched: no frame of this run decoded a value.
    EXPECT_EQ(value(*source, 0).text, Untouched.text);
    EXPECT_TRUE(mappings(segment.key()).empty());
    source->stopView();

    // The next run takes it.
    start(*source);
    // A new start finds the 64-byte segment at once and reads its first byte.
    source->calculate();
    EXPECT_EQ(value(*source, 0).number, 2);
    source->stopView();
}

// Every key of these tests is above a million: a saved source that comes
// back attaches the writer's segment, not one of a rounded key.
TEST(DataSourceSharedMemTest, ASavedSourceLoadsBackOnTheSameSegment)
{
    SegmentGuard segment(testKey(12));
    // Checked here, not assumed, so the claim above holds for this process id.
    ASSERT_GT(segment.key(), 1000000);
    ASSERT_TRUE(writerMakesSegment(segment.key(), 64, std::string("\0\0\0\0\0\0\x0a\x40", 8), 8));
    SmartPtr<DataSource> source = makeSource(segment.key(), 64);
    ASSERT_FALSE(source.isNull());
    addField(*source, 8, Field::Double);

    const QuarnTest::TempFolder folder;
    const std::string exchange = folder.file("source.xml");
    const std::string viewFile = folder.file("view.q2d");
    View view;
    // One copy goes to an exchange file and another into a saved view; both are read back below.
    ASSERT_TRUE(view.exportDataSource(exchange, *source));
    view.dataSources().append(source);
    ASSERT_TRUE(view.saveView(viewFile, true));
    View loaded;
    ASSERT_TRUE(loaded.loadView(viewFile));
    ASSERT_EQ(loaded.dataSources().size(), 1u);
    const struct
    {
        const char* name;
        SmartPtr<DataSource> source;
    } cases[] = {{"exchange file", view.importDataSource(exchange)}, {"view file", loaded.dataSources().first()}};
    // The files go once both sources are read back, so neither source depends on them afterward.
    std::remove(exchange.c_str());
    std::remove(viewFile.c_str());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.source.isNull());
        const double key = c.source->dsProperty(DataSourceSharedMem::SettingKey).number;
        // The key must come back exactly, not rounded by the text written to the files.
        EXPECT_EQ(key, segment.key());
        start(*c.source);
        c.source->calculate();
        EXPECT_EQ(value(*c.source, 0).number, 3.25);
        c.source->stopView();
        // What a wrong key made goes with the stop; the writer's stays.
        if (key != segment.key()) {
            EXPECT_LT(segmentId(static_cast<key_t>(key)), 0);
        }
        EXPECT_GE(segmentId(segment.key()), 0);
    }
}
