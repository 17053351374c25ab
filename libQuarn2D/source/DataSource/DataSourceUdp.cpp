// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSourceUdp.h"

#include "DsFieldDecoder.h"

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

// The field enumerations are the decoder's, named here for the source's users.
static_assert(int(DataSourceUdp::ParamOffset) == DsFieldDecoder::ParamOffset &&
                  int(DataSourceUdp::ParamType) == DsFieldDecoder::ParamType &&
                  int(DataSourceUdp::ParamStringSize) == DsFieldDecoder::ParamStringSize &&
                  int(DataSourceUdp::Float) == DsFieldDecoder::Float &&
                  int(DataSourceUdp::String) == DsFieldDecoder::String,
              "UDP field numbers differ from the decoder's");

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

    // clear resets everything but the id and the default, so each reused description sets its own
    // id again; the defaults stay as constructed.
    p.clear();
    p.setId(SettingSize);
    p.setName("Size");
    p.setType(DsTextLine);
    addProperty(p);

    addProperty(DsFieldDecoder::endianProperty(SettingEndian));
    DsFieldDecoder::addParameterProperties(*this);
}

// mSocket is not copied and keeps its initial -1, so two objects never close one descriptor; the
// copy opens its own socket at startView.
DataSourceUdp::DataSourceUdp(const DataSourceUdp& other)
    : DataSource(other), mSize(other.mSize), mSwap(other.mSwap), mBuffer(other.mBuffer)
{
}

DataSourceUdp& DataSourceUdp::operator=(const DataSourceUdp& other)
{
    if (this == &other)
        return *this;
    // The old socket is closed before the settings are taken over, so the assigned object has no
    // socket until its next startView.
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
    // A failure of this option is not checked; the bind below goes ahead either way.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(static_cast<uint32_t>(address));
    local.sin_port = htons(static_cast<uint16_t>(port));
    // Every failure after socket() closes fd before returning -1, so no descriptor is left open.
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
    mSize = roundSetting(dsProperty(SettingSize).number, 0, MaxSize);
    // resize keeps the earlier bytes and fills only added ones with 0, so a buffer that shrinks
    // and grows again does not get its old data back.
    mBuffer.resize(static_cast<size_t>(mSize), 0);
    // Any nonzero Endian number means swap; the combo gives 1 for "Big Endian".
    mSwap = roundSetting(dsProperty(SettingEndian).number, INT_MIN, INT_MAX) != 0;
}

void DataSourceUdp::startView()
{
    // A second start without a stop must not leak the first socket.
    closeSocket();
    const DsValue portSetting = dsProperty(SettingPort);
    // A port such as 70000 is only reported: closeSocket has already set mSocket to -1, so
    // calculate returns at once.
    const int port = roundSetting(portSetting.number, INT_MIN, INT_MAX);
    if (port < 0 || port > 65535)
        std::printf("DataSourceUdp::startView: port %d is outside 0..65535, the source receives nothing\n", port);
    else
        mSocket = createServerSocket(0, port);
    // Read after the socket attempt and in every case, so the buffer and mSize are set even when
    // no socket opened.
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
    // Setting -1 makes repeated calls harmless, which startView, stopView, operator= and the
    // destructor rely on.
    if (mSocket >= 0)
        ::close(mSocket);
    mSocket = -1;
}

void DataSourceUdp::calculate()
{
    // Without a socket the variables keep their last decoded values.
    if (mSocket < 0)
        return;
    // Drain the socket: every datagram overwrites the buffer from byte 0, so
    // the newest one wins and the older ones are dropped unread.
    bool received = false;
    // On the non-blocking socket recv returns -1 once the queue is empty; a zero-length datagram
    // returns 0 and also ends the loop, leaving any later ones for the next frame.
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
    // n is 0 for an empty input and also when Size is 0, since the buffer then has no bytes.
    if (n == 0)
        return;
    std::memcpy(mBuffer.data(), bytes, n);
    decodeVariables();
}

void DataSourceUdp::decodeVariables()
{
    // mSize equals the buffer length after readSettings, and decode checks every field against it.
    for (DsVariable& variable : mVariables)
        DsFieldDecoder::decode(variable, mBuffer.data(), mSize, mSwap);
}

void DataSourceUdp::swap(char* bytes, unsigned n)
{
    DsFieldDecoder::swap(bytes, n);
}

} // namespace Quarn2D
