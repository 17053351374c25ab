// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource.h"

#include <cstddef>
#include <vector>

namespace Quarn2D {

// Decodes its variables from fixed offsets of the newest UDP datagram that
// arrived on the configured port. Polled once per frame on a non-blocking
// socket; datagram contents are untrusted and bounds-checked.
class DataSourceUdp : public DataSource
{
public:
    enum ESetting { SettingPort = 0, SettingSize = 1, SettingEndian = 2 };
    // The same numbers as DsFieldDecoder's, which decodes the fields.
    enum EParameter { ParamOffset = 0, ParamType = 1, ParamStringSize = 2 };
    enum EFieldType { Float = 0, Double, Char, UChar, Short, UShort, Int, UInt, Long, ULong, String };

    // The largest payload of a UDP datagram over IPv4.
    static constexpr int MaxSize = 65507;

    DataSourceUdp();
    // A copy has the settings and variables but no socket of its own.
    DataSourceUdp(const DataSourceUdp& other);
    DataSourceUdp& operator=(const DataSourceUdp& other);
    ~DataSourceUdp() override;

    static DataSource* create();

    // A bound, non-blocking IPv4 datagram socket, or -1.
    static int createServerSocket(unsigned long address, int port);

    void startView() override;
    void stopView() override;
    void calculate() override;

    // Reverses the first n bytes when 1 <= n <= 8.
    static void swap(char* bytes, unsigned n);

    // Takes "Size" and "Endian" into the receive buffer; startView does it too.
    void readSettings();
    // Decodes bytes as a datagram received now, without a socket.
    void decodeDatagram(const char* bytes, size_t length);

    // -1 when no socket is open.
    int socketDescriptor() const { return mSocket; }
    int bufferSize() const { return mSize; }

private:
    void closeSocket();
    void decodeVariables();

    int mSocket = -1;
    int mSize = 0;
    bool mSwap = false;
    std::vector<char> mBuffer;
};

// Type 4, "UDP Socket Data".
DataSourceInfo getDsInfoUdp();

} // namespace Quarn2D
