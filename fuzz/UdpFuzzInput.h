// SPDX-License-Identifier: GPL-3.0-or-later
// The byte form of one UDP fuzz input: the source's settings, the field
// definitions of its variables and the datagrams that arrive, written by
// the seed maker and read back by the fuzz target.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace QuarnFuzz {

struct UdpField
{
    double offset = 0;
    double type = 0;
    double stringSize = 0;
};

struct UdpInput
{
    static constexpr size_t MaxFields = 16;
    static constexpr size_t MaxDatagrams = 8;

    double size = 0;
    double endian = 0;
    std::vector<UdpField> fields;
    std::vector<std::string> datagrams;

    // Layout: a field count byte, the numbers (size, endian, then offset,
    // type and string size of each field), then the datagrams, each behind
    // a two-byte little-endian length. A number is a tag byte and its value:
    // bit 0 clear, a little-endian int32 follows (plus one half when bit 1
    // is set, for the rounding); bit 0 set, the eight bytes of a double
    // follow. So the fuzzer reaches both plain offsets and NaN or 1e300.
    std::string encode() const
    {
        std::string out(1, static_cast<char>(fields.size()));
        writeNumber(out, size);
        writeNumber(out, endian);
        for (const UdpField& f : fields) {
            writeNumber(out, f.offset);
            writeNumber(out, f.type);
            writeNumber(out, f.stringSize);
        }
        for (const std::string& d : datagrams) {
            const size_t n = d.size() < 0xffff ? d.size() : 0xffff;
            out += static_cast<char>(n & 0xff);
            out += static_cast<char>(n >> 8);
            out += d.substr(0, n);
        }
        return out;
    }

    // Any bytes decode; missing numbers read 0.
    static UdpInput decode(const uint8_t* data, size_t length)
    {
        Reader r{data, length};
        UdpInput in;
        const size_t count = r.byte() % (MaxFields + 1);
        in.size = r.number();
        in.endian = r.number();
        for (size_t i = 0; i < count; ++i) {
            UdpField f;
            f.offset = r.number();
            f.type = r.number();
            f.stringSize = r.number();
            in.fields.push_back(f);
        }
        // A few datagrams at most, so that one input stays quick; a length
        // beyond the input takes what is left.
        while (in.datagrams.size() < MaxDatagrams && r.left() >= 2) {
            size_t n = r.byte();
            n |= size_t(r.byte()) << 8;
            in.datagrams.push_back(r.bytes(n));
        }
        return in;
    }

private:
    struct Reader
    {
        const uint8_t* data;
        size_t length;
        size_t at = 0;

        size_t left() const { return length - at; }
        uint8_t byte() { return at < length ? data[at++] : 0; }
        std::string bytes(size_t n)
        {
            n = n < left() ? n : left();
            std::string out(reinterpret_cast<const char*>(data + at), n);
            at += n;
            return out;
        }
        double number()
        {
            const uint8_t tag = byte();
            const std::string raw = bytes(tag & 1 ? 8 : 4);
            if (tag & 1) {
                double d = 0;
                std::memcpy(&d, raw.data(), raw.size());
                return d;
            }
            uint32_t u = 0;
            for (size_t i = 0; i < raw.size(); ++i)
                u |= uint32_t(uint8_t(raw[i])) << (8 * i);
            int32_t v;
            std::memcpy(&v, &u, sizeof v);
            return v + ((tag & 2) ? 0.5 : 0.0);
        }
    };

    static void writeNumber(std::string& out, double d)
    {
        const bool small = std::isfinite(d) && d >= INT32_MIN && d <= INT32_MAX;
        const double whole = small ? std::trunc(d) : 0.0;
        const bool half = small && d - whole == 0.5;
        if (small && (whole == d || half)) {
            out += static_cast<char>(half ? 2 : 0);
            const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(whole));
            for (int i = 0; i < 4; ++i)
                out += static_cast<char>(u >> (8 * i));
            return;
        }
        out += static_cast<char>(1);
        char raw[8];
        std::memcpy(raw, &d, sizeof raw);
        out.append(raw, sizeof raw);
    }
};

} // namespace QuarnFuzz
