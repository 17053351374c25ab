// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSourceUdp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

using namespace Quarn2D;

namespace {

// Pairs a number with its numberText form, the same "%f" text a decoded value carries (e.g. 258 is
// "258.000000").
DsValue number(double n)
{
    return DsValue{DataSource::numberText(n), n};
}

// A value no decode produces, so that an unchanged variable shows.
const DsValue Untouched{"untouched", -12345.0};

// Parameters are set on the stored copy from variables().back(), after adding. addVariable resets
// every registered parameter to its default, so values set before the add would be lost. The value
// starts as Untouched, so any write by a decode shows.
void addField(DataSourceUdp& source, const std::string& name, double offset, double type, double stringSize = 0)
{
    DsVariable variable;
    variable.setName(name);
    source.addVariable(variable);
    DsVariable& added = source.variables().back();
    added.setDsProperty(DataSourceUdp::ParamOffset, number(offset));
    added.setDsProperty(DataSourceUdp::ParamType, number(type));
    added.setDsProperty(DataSourceUdp::ParamStringSize, number(stringSize));
    added.value() = Untouched;
}

// Writes the port, size and endian settings. Port 0 lets the system pick a free port when the
// socket is bound.
void configure(DataSourceUdp& source, double port, double size, double endian)
{
    source.setDsProperty(DataSourceUdp::SettingPort, number(port));
    source.setDsProperty(DataSourceUdp::SettingSize, number(size));
    source.setDsProperty(DataSourceUdp::SettingEndian, number(endian));
}

// A source listening on a loopback port of the system's choice and a
// socket that sends to it.
class UdpFixture : public testing::Test
{
protected:
    // stdout is captured because startView prints a setup line. getsockname reads back the port
    // the system picked, so the sender can target that port on loopback.
    void start(double size, double endian)
    {
        configure(mSource, 0, size, endian);
        testing::internal::CaptureStdout();
        mSource.startView();
        testing::internal::GetCapturedStdout();
        ASSERT_GE(mSource.socketDescriptor(), 0);
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        ASSERT_EQ(getsockname(mSource.socketDescriptor(), reinterpret_cast<sockaddr*>(&bound), &length), 0);
        mTarget.sin_family = AF_INET;
        mTarget.sin_port = bound.sin_port;
        mTarget.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        mSender = socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(mSender, 0);
    }

    // stopView closes the source's socket. The sender is closed only when start created it, since
    // a test that never called start leaves it at -1.
    void TearDown() override
    {
        mSource.stopView();
        if (mSender >= 0)
            close(mSender);
    }

    // The test fails unless sendto reports the whole datagram as sent.
    void send(const std::string& bytes)
    {
        ASSERT_EQ(sendto(mSender, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&mTarget),
                         sizeof mTarget),
                  static_cast<ssize_t>(bytes.size()));
    }

    // Waits until a datagram is queued (not a fixed sleep), then runs a frame.
    void frame()
    {
        // Waits up to 5000 ms, and requires that exactly this one descriptor became readable,
        // before calculate reads what is queued.
        pollfd p{mSource.socketDescriptor(), POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 5000), 1);
        mSource.calculate();
    }

    // at() throws on a bad index instead of reading past the list.
    const DsValue& value(size_t index) { return mSource.variables().at(index).value(); }

    DataSourceUdp mSource;
    int mSender = -1;
    sockaddr_in mTarget{};
};

} // namespace

// Before startView there is no socket (-1) and no buffer (size 0). Three settings and three
// parameters are registered with ids 0 to 2, each defaulting to "0".
TEST(DataSourceUdpTest, DescribesItsSettings)
{
    DataSourceUdp source;
    const DataSourceInfo* info = source.info();
    EXPECT_EQ(info->name, "UDP Socket Data");
    EXPECT_EQ(info->userName, "Udp");
    EXPECT_EQ(info->id, 4);
    EXPECT_EQ(source.socketDescriptor(), -1);
    EXPECT_EQ(source.bufferSize(), 0);

    const std::vector<std::string> settings = {"Port", "Size", "Endian"};
    const std::vector<std::string> parameters = {"Offset", "Type", "Size(String)"};
    ASSERT_EQ(info->properties.size(), settings.size());
    ASSERT_EQ(info->parameterProperties.size(), parameters.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(info->properties[i].id(), i);
        EXPECT_EQ(info->properties[i].name(), settings[i]);
        EXPECT_EQ(info->properties[i].dsDefault().text, "0");
        EXPECT_EQ(info->parameterProperties[i].id(), i);
        EXPECT_EQ(info->parameterProperties[i].name(), parameters[i]);
        EXPECT_EQ(source.dsProperty(i).number, 0);
    }
    // The entries are the field decoder's.
    EXPECT_EQ(info->properties[2].comboBoxEntries().size(), 2u);
    // The 11 type entries are Float through String, in the order listed in DsFieldDecoderTest.
    EXPECT_EQ(info->parameterProperties[1].comboBoxEntries().size(), 11u);
}

TEST_F(UdpFixture, ByteOrderOfAnUnsignedShort)
{
    // Endian 1 reads the bytes 01 02 as big-endian, 0x0102 = 258. Endian 0 reads the same bytes as
    // 0x0201 = 513.
    start(2, 1);
    addField(mSource, "u", 0, DataSourceUdp::UShort);
    send("\x01\x02");
    frame();
    EXPECT_EQ(value(0).number, 258);
    EXPECT_EQ(value(0).text, "258.000000");

    // The first socket is closed before start reconfigures with endian 0 and binds a new
    // system-chosen port.
    mSource.stopView();
    start(2, 0);
    send("\x01\x02");
    frame();
    EXPECT_EQ(value(0).number, 513);
}

TEST_F(UdpFixture, FieldsThatDoNotFitTheSizeAreSkipped)
{
    // With size 8, a field is read only when offset plus width is at most 8. A Double at 0 ends at
    // 8 but one at 1 ends at 9; an Int at 4 ends at 8 but one at 5 ends at 9; a Char at 7 is the
    // last byte but one at 8 is past it.
    start(8, 0);
    const struct
    {
        const char* name;
        double offset;
        int type;
        bool fits;
    } fields[] = {
        {"double at 0", 0, DataSourceUdp::Double, true}, {"double at 1", 1, DataSourceUdp::Double, false},
        {"int at 4", 4, DataSourceUdp::Int, true},       {"int at 5", 5, DataSourceUdp::Int, false},
        {"char at 7", 7, DataSourceUdp::Char, true},     {"char at 8", 8, DataSourceUdp::Char, false},
    };
    for (const auto& f : fields)
        addField(mSource, f.name, f.offset, f.type);
    send(std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    frame();
    for (size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(value(i).number != Untouched.number, fields[i].fits);
    }
    // The little-endian Int at 4 reads bytes 05 06 07 08 as 0x08070605. The Char at 7 is the byte
    // 08, which is 8.
    EXPECT_EQ(value(2).number, 0x08070605);
    EXPECT_EQ(value(4).number, 8);
}

TEST_F(UdpFixture, StringFieldsEndBeforeTheirLastByte)
{
    // A String of size 4 at 0 yields at most 3 bytes, "ABC". At 4, "E\0FG" stops at the zero byte,
    // giving "E". Size 5 from offset 4 would end at 9, past the 8-byte buffer, so that field is
    // left alone. The number stays Untouched, and endian 1 does not reorder text.
    start(8, 1);
    addField(mSource, "four", 0, DataSourceUdp::String, 4);
    addField(mSource, "nul inside", 4, DataSourceUdp::String, 4);
    addField(mSource, "past the size", 4, DataSourceUdp::String, 5);
    send(std::string("ABCDE\0FG", 8));
    frame();
    EXPECT_EQ(value(0).text, "ABC");
    EXPECT_EQ(value(0).number, Untouched.number);
    EXPECT_EQ(value(1).text, "E");
    EXPECT_EQ(value(2).text, Untouched.text);
}

TEST_F(UdpFixture, NewestDatagramOfAFrameWins)
{
    // All three datagrams are queued before one frame. The values come from the last one, so both
    // fields read 03.
    start(4, 0);
    addField(mSource, "first", 0, DataSourceUdp::UChar);
    addField(mSource, "last", 3, DataSourceUdp::UChar);
    send(std::string("\x01\x01\x01\x01", 4));
    send(std::string("\x02\x02\x02\x02", 4));
    send(std::string("\x03\x03\x03\x03", 4));
    frame();
    EXPECT_EQ(value(0).number, 3);
    EXPECT_EQ(value(1).number, 3);

    // A shorter datagram leaves the tail of the one before; a longer one is cut.
    send(std::string("\x07", 1));
    frame();
    // The one-byte datagram replaces only byte 0 with 07. Byte 3 still holds 03 from the previous
    // datagram.
    EXPECT_EQ(value(0).number, 7);
    EXPECT_EQ(value(1).number, 3);
    send(std::string("\x09\x09\x09\x09\x09\x09", 6));
    frame();
    // The 6-byte datagram is cut to the 4-byte size, so byte 3 now reads 09.
    EXPECT_EQ(value(1).number, 9);
}

TEST_F(UdpFixture, NoDatagramLeavesTheValues)
{
    start(4, 0);
    addField(mSource, "a", 0, DataSourceUdp::Int);
    // calculate with nothing queued returns without blocking and leaves the value. After one
    // datagram, the 5 stays through later empty frames.
    mSource.calculate();
    EXPECT_EQ(value(0).text, Untouched.text);
    send(std::string("\x05\0\0\0", 4));
    frame();
    EXPECT_EQ(value(0).number, 5);
    mSource.calculate();
    mSource.calculate();
    EXPECT_EQ(value(0).number, 5);
}

TEST_F(UdpFixture, RandomDatagramsNeverCrash)
{
    // Kinds 0 to 10 at six offsets each make 66 fields with string size 8. Offsets 60 and 63 put
    // the wider kinds past the 64-byte buffer. Datagram lengths of 1 to 200 bytes are both shorter
    // and longer than the buffer, and the fixed seed makes any failure repeat.
    start(64, 1);
    for (int kind = 0; kind <= 10; ++kind)
        for (int offset : {0, 1, 31, 56, 60, 63})
            addField(mSource, "f", offset, kind, 8);
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string bytes(random() % 200 + 1, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        send(bytes);
        frame();
    }
    for (const DsVariable& variable : mSource.variables())
        EXPECT_LE(variable.value().text.size(), 400u);
}

// readSettings applies the settings without opening a socket. The size is rounded and clamped to
// 0..65507: -5 gives 0, 7.5 gives 8, 1e9 gives 65507, and NaN gives 0.
TEST(DataSourceUdpTest, SettingsBecomeIntegersSafely)
{
    const struct
    {
        double size;
        int buffer;
    } sizes[] = {{-5, 0}, {0, 0}, {7.5, 8}, {65507, 65507}, {1e9, 65507}, {NAN, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.size);
        DataSourceUdp source;
        configure(source, 0, s.size, 0);
        source.readSettings();
        EXPECT_EQ(source.bufferSize(), s.buffer);
    }

    // With no buffer nothing is decoded.
    DataSourceUdp empty;
    addField(empty, "none", 0, DataSourceUdp::UChar);
    // The buffer is zero-sized, so even a one-byte field at offset 0 is not decoded from a
    // one-byte datagram.
    empty.readSettings();
    empty.decodeDatagram("\x01", 1);
    EXPECT_EQ(empty.variables()[0].value().text, Untouched.text);
}

// Port stays 0, while size, endian, offsets, string sizes and kinds (-12.5..12.5, out of range)
// are random. Each round decodes 0 to 149 random bytes. The round makes no checks and passes as
// long as the decoder does not crash.
TEST(DataSourceUdpTest, RandomConfigurationsAndBytesThroughTheDecoder)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> wide(-100, 100);
    for (int round = 0; round < 300; ++round) {
        DataSourceUdp source;
        configure(source, 0, wide(random), wide(random));
        for (int v = 0; v < 8; ++v)
            addField(source, "f", wide(random), wide(random) / 8, wide(random));
        source.readSettings();
        std::string bytes(random() % 150, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        source.decodeDatagram(bytes.data(), bytes.size());
    }
}

TEST(DataSourceUdpTest, FailedSetUpLeavesTheSourceSilent)
{
    // A port held without address reuse cannot be bound again.
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(holder, 0);
    // A zeroed address binds to any local address on a port the system picks. getsockname and
    // ntohs then give that port in host order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ASSERT_EQ(bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    // Each case must print its message on stdout or stderr. It must also still print the setup
    // line, now with descriptor -1.
    const struct
    {
        const char* name;
        double port;
        const char* message;
    } cases[] = {{"port in use", static_cast<double>(port), "bind socket: "},
                 {"port too large", 70000, "DataSourceUdp::startView: port 70000 is outside 0..65535"},
                 {"negative port", -1, "DataSourceUdp::startView: port -1 is outside 0..65535"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSourceUdp source;
        configure(source, c.port, 4, 0);
        addField(source, "a", 0, DataSourceUdp::UChar);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        source.startView();
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE((out + err).find(c.message), std::string::npos) << out << err;
        EXPECT_NE(out.find("fd -1 test 0x78"), std::string::npos) << out;
        EXPECT_EQ(source.socketDescriptor(), -1);
        // Without a socket, calculate leaves the value Untouched and stopView keeps the descriptor
        // at -1.
        source.calculate();
        EXPECT_EQ(source.variables()[0].value().text, Untouched.text);
        source.stopView();
        EXPECT_EQ(source.socketDescriptor(), -1);
    }
    close(holder);
}

TEST(DataSourceUdpTest, StartPrintsItsSetUpAndCopiesOwnNoSocket)
{
    DataSourceUdp source;
    configure(source, 0, 16, 1);
    testing::internal::CaptureStdout();
    source.startView();
    const std::string out = testing::internal::GetCapturedStdout();
    const int fd = source.socketDescriptor();
    ASSERT_GE(fd, 0);
    // The line reports the port, the size and the descriptor, and shows endian 1 as "mSwap 1".
    EXPECT_EQ(out, "DataSourceUdp::startView port 0 size 16 <0.000000> fd " + std::to_string(fd) +
                       " test 0x78 mSwap 1\n");

    // The copy keeps buffer size 16 but gets descriptor -1, so only the original owns and closes
    // the socket.
    const DataSourceUdp copy(source);
    EXPECT_EQ(copy.socketDescriptor(), -1);
    EXPECT_EQ(copy.bufferSize(), 16);

    // Starting again does not leak the first socket.
    testing::internal::CaptureStdout();
    source.startView();
    testing::internal::GetCapturedStdout();
    // After a second startView, the first descriptor is either closed (fcntl fails on it) or
    // reused as the number of the new socket.
    EXPECT_EQ(fcntl(fd, F_GETFD) == -1 || source.socketDescriptor() == fd, true);
    source.stopView();
    EXPECT_EQ(source.socketDescriptor(), -1);
}
