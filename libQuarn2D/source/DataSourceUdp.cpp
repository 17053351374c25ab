// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSourceUdp.h"

#include <algorithm>
#include <arpa/inet.h>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Quarn2D {

namespace {

// Byte widths of the numeric field types, indexed by type.
constexpr int FieldWidth[] = {4, 8, 1, 1, 2, 2, 4, 4, 8, 8};

// Copies the field bytes into a T instead of casting the pointer, so a field at any offset can be
// read whatever its alignment, then widens the value to double. 64-bit integers above 2^53 lose
// their low digits.
template <class T>
double readField(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<double>(value);
}

} // namespace

DataSourceInfo getDsInfoUdp()
{
    DataSourceInfo info;
    info.name = "UDP Socket Data";
    info.userName = "Udp";
    info.id = 4;
    info.create = &DataSourceUdp::create;
    return info;
}

DataSourceUdp::DataSourceUdp()
{
    mInfo = getDsInfoUdp();

    DsProperty p;
    p.setId(SettingPort);
    p.setName("Port");
    p.setType(DsTextLine);
    addProperty(p);

    p.clear();
    p.setId(SettingSize);
    p.setName("Size");
    p.setType(DsTextLine);
    addProperty(p);

    p.clear();
    p.setId(SettingEndian);
    p.setName("Endian");
    p.setType(DsComboBox);
    p.addComboEntry("Little Endian", 0, nullptr);
    p.addComboEntry("Big Endian", 1, nullptr);
    addProperty(p);

    p.clear();
    p.setId(ParamOffset);
    p.setName("Offset");
    p.setType(DsTextLine);
    addParameterProperty(p);

    p.clear();
    p.setId(ParamType);
    p.setName("Type");
    p.setType(DsComboBox);
    const char* const names[] = {"Float", "Double", "Char", "UChar", "Short", "UShort",
                                 "Int",   "UInt",   "Long", "ULong", "String"};
    // Indexing names by value needs Float to be 0 and String to be the last kind. Each combo value
    // then equals its index in names, and for the numeric kinds its index in FieldWidth.
    for (int value = Float; value <= String; ++value)
        p.addComboEntry(names[value], value, nullptr);
    addParameterProperty(p);

    p.clear();
    p.setId(ParamStringSize);
    p.setName("Size(String)");
    p.setType(DsTextLine);
    addParameterProperty(p);
}

// Copies the settings and the received bytes but leaves the socket descriptor at its default
// instead of sharing the original's.
DataSourceUdp::DataSourceUdp(const DataSourceUdp& other)
    : DataSource(other), mSize(other.mSize), mSwap(other.mSwap), mBuffer(other.mBuffer)
{
}

DataSourceUdp& DataSourceUdp::operator=(const DataSourceUdp& other)
{
    if (this == &other)
        return *this;
    // Closes this object's socket first and does not take over the other's. After assignment
    // mSocket is -1 until the next startView, so no descriptor has two owners.
    closeSocket();
    DataSource::operator=(other);
    mSize = other.mSize;
    mSwap = other.mSwap;
    mBuffer = other.mBuffer;
    return *this;
}

DataSourceUdp::~DataSourceUdp()
{
    closeSocket();
}

DataSource* DataSourceUdp::create()
{
    return new DataSourceUdp;
}

int DataSourceUdp::createServerSocket(unsigned long address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        std::perror("Opening receive socket");
        return -1;
    }
    const int on = 1;
    // Lets the port be bound again at once after an earlier socket on it closed, as when the view
    // restarts.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);

    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The address 0 passed by startView is INADDR_ANY, which receives on every local interface.
    // Both values are put into network byte order.
    local.sin_addr.s_addr = htonl(static_cast<uint32_t>(address));
    local.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0) {
        std::perror("bind socket");
        ::close(fd);
        return -1;
    }
    // A blocking socket would stall the frame loop on the first empty poll.
    int nonBlocking = 1;
    if (ioctl(fd, FIONBIO, &nonBlocking) < 0) {
        std::perror("non-blocking socket");
        ::close(fd);
        return -1;
    }
    return fd;
}

void DataSourceUdp::readSettings()
{
    // Growing the buffer keeps the bytes already received and zero-fills the new tail; shrinking
    // cuts it. The buffer size therefore equals mSize, which every offset check below compares
    // against.
    mSize = roundSetting(dsProperty(SettingSize).number, 0, MaxSize);
    mBuffer.resize(static_cast<size_t>(mSize), 0);
    // Combo entry 1, Big Endian, sets mSwap. decodeVariable then reverses each multi-byte field
    // before reading it.
    mSwap = roundSetting(dsProperty(SettingEndian).number, INT_MIN, INT_MAX) != 0;
}

void DataSourceUdp::startView()
{
    // A second start without a stop must not leak the first socket.
    closeSocket();
    const DsValue portSetting = dsProperty(SettingPort);
    const int port = roundSetting(portSetting.number, INT_MIN, INT_MAX);
    // A port outside this range leaves mSocket at -1 from closeSocket, so calculate returns at
    // once.
    if (port < 0 || port > 65535)
        std::printf("DataSourceUdp::startView: port %d is outside 0..65535, the source receives nothing\n", port);
    else
        mSocket = createServerSocket(0, port);
    readSettings();
    std::printf("DataSourceUdp::startView port %d size %d <%s> fd %d test 0x%x mSwap %d\n", port, mSize,
                portSetting.text.c_str(), mSocket, 0x78u, mSwap ? 1 : 0);
}

void DataSourceUdp::stopView()
{
    closeSocket();
}

void DataSourceUdp::closeSocket()
{
    if (mSocket >= 0)
        ::close(mSocket);
    mSocket = -1;
}

void DataSourceUdp::calculate()
{
    if (mSocket < 0)
        return;
    // Drain the socket: every datagram overwrites the buffer from byte 0, so
    // the newest one wins and the older ones are dropped unread.
    bool received = false;
    // The socket is non-blocking, so recv fails and ends the loop once the queue is empty. A
    // longer datagram is cut to the buffer size. An empty datagram returns 0 and also ends the
    // loop until the next call.
    while (recv(mSocket, mBuffer.data(), mBuffer.size(), 0) > 0)
        received = true;
    if (received)
        decodeVariables();
}

void DataSourceUdp::decodeDatagram(const char* bytes, size_t length)
{
    // The same rule as a receive: cut at the buffer size, keep the tail of
    // earlier datagrams, and a receive of nothing decodes nothing.
    const size_t n = std::min(length, mBuffer.size());
    // An empty buffer, from a size setting of 0, or empty input leaves every variable as it was.
    if (n == 0)
        return;
    std::memcpy(mBuffer.data(), bytes, n);
    decodeVariables();
}

void DataSourceUdp::decodeVariables()
{
    for (DsVariable& variable : mVariables)
        decodeVariable(variable);
}

void DataSourceUdp::decodeVariable(DsVariable& variable) const
{
    // 64-bit arithmetic: an offset near INT_MAX plus a width must not wrap.
    const int64_t offset = roundSetting(variable.dsProperty(ParamOffset).number, INT_MIN, INT_MAX);
    const int kind = roundSetting(variable.dsProperty(ParamType).number, INT_MIN, INT_MAX);
    // A negative offset or a type id outside the combo leaves the variable's value unchanged.
    if (offset < 0 || kind < Float || kind > String)
        return;

    if (kind == String) {
        const int64_t size = roundSetting(variable.dsProperty(ParamStringSize).number, INT_MIN, INT_MAX);
        // Example: with mSize 8, offset 2 and size 6 fit exactly (2 + 6 = 8) and give at most 5
        // characters; size 7 at that offset is rejected.
        if (size <= 0 || offset + size > mSize)
            return;
        // The last byte of the field is the terminator, so at most size - 1 characters.
        const char* field = mBuffer.data() + offset;
        variable.value().text.assign(field, strnlen(field, static_cast<size_t>(size - 1)));
        return;
    }

    const int width = FieldWidth[kind];
    // Example: an Int at offset 4 needs 4 + 4 = 8 bytes, so it fits a buffer of size 8 but not one
    // of size 7.
    if (offset + width > mSize)
        return;
    char bytes[8];
    std::memcpy(bytes, mBuffer.data() + offset, static_cast<size_t>(width));
    if (mSwap && width > 1)
        swap(bytes, static_cast<unsigned>(width));

    double value = 0.0;
    switch (kind) {
    case Float: value = readField<float>(bytes); break;
    case Double: value = readField<double>(bytes); break;
    case Char: value = readField<int8_t>(bytes); break;
    case UChar: value = readField<uint8_t>(bytes); break;
    case Short: value = readField<int16_t>(bytes); break;
    case UShort: value = readField<uint16_t>(bytes); break;
    case Int: value = readField<int32_t>(bytes); break;
    case UInt: value = readField<uint32_t>(bytes); break;
    case Long: value = readField<int64_t>(bytes); break;
    case ULong: value = readField<uint64_t>(bytes); break;
    }
    variable.value().number = value;
    variable.value().text = numberText(value);
}

// Reverses n bytes in place, which turns a field of one byte order into the other. An n outside
// 1..8 is ignored, which matches the 8-byte copy buffer in decodeVariable.
void DataSourceUdp::swap(char* bytes, unsigned n)
{
    if (n < 1 || n > 8)
        return;
    std::reverse(bytes, bytes + n);
}

} // namespace Quarn2D
