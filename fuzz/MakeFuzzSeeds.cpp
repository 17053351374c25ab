// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the committed seed corpora: MakeFuzzSeeds <corpus folder>, which
// gets one sub-folder per fuzz target. Seeds come from the library's own
// PNG writer and the test suite's PNG fixture, formulas of the formula
// tests, and UDP set-ups like those of the UDP source's tests.
#include "Image.h"
#include "PngFixture.h"
#include "UdpFuzzInput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::makePng;
using QuarnTest::pngChunk;

namespace {

namespace fs = std::filesystem;

bool writeSeed(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "MakeFuzzSeeds: cannot write %s\n", (folder / name).c_str());
        return false;
    }
    return true;
}

bool formulaSeeds(const fs::path& folder)
{
    const char* const formulas[] = {
        "1+2*3", "10-2+3", "8/2*2", "-2*3", "2--3", "7%3", "5&3|1^6", "~0", "1<2", "2<=2",
        "1==1", "1!=1", "!0", "1&&0", "0||2", "1?2:3", "0?1:0?5:6", "max(2,3)", "min(2,3)",
        "pow(2,10)", "int(-2.7)", "floor(-2.5)", "abs(-4)", "PI", "R2D*D2R", "E", "-(2+3)",
        "sqrt(16)+exp(0)+ceil(1.2)+fabs(-3)", "sin(0)+cos(0)+tanh(0)+sinh(0)",
        "cosh(0)+atan(0)+tan(0)+asin(0)+acos(1)", "atan2(1,1)", "log(E)+log10", "0x10", "1e3",
        "0x1p3", " \t\n2 + 1", "1%0", "-2147483648 % -1", "1e20|0", "~1e20", "(0/0)&1",
        "0/0==1", "0/0?1:2", "a+b", "x_1*a-b/c", "PIx+SIN", "(1+2", "1+2)", "@-1", "!-1",
        "a>b?max(a,b):-min(a,-b)", "((((a))))", "1/(1/(1/(2)))",
    };
    int n = 0;
    for (const char* f : formulas)
        if (!writeSeed(folder, "formula-" + std::to_string(n++), f))
            return false;
    return true;
}

bool udpSeeds(const fs::path& folder)
{
    using QuarnFuzz::UdpField;
    using QuarnFuzz::UdpInput;
    const std::string eight("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    struct Seed
    {
        const char* name;
        UdpInput input;
    };
    std::vector<Seed> seeds = {
        {"ushort-big", {2, 1, {{0, 4, 0}}, {"\x01\x02"}}},
        {"ushort-little", {2, 0, {{0, 4, 0}}, {"\x01\x02"}}},
        {"fit-and-misfit", {8, 0, {{0, 1, 0}, {1, 1, 0}, {4, 6, 0}, {5, 6, 0}, {7, 2, 0}, {8, 2, 0},
                                   {-1, 2, 0}, {3e9, 2, 0}, {0, 11, 0}, {0, -1, 0}}, {eight}}},
        {"strings", {8, 1, {{0, 10, 4}, {4, 10, 4}, {0, 10, 0}, {0, 10, -3}, {4, 10, 5}},
                     {std::string("ABCDE\0FG", 8)}}},
        {"newest-wins-tail-kept", {4, 0, {{0, 3, 0}, {3, 3, 0}}, {"\x09\x09\x09\x09", "\x05"}}},
        {"rounding", {7.5, 0.5, {{2.5, 5.5, 0}, {-0.5, 9.4, 0}}, {eight}}},
        {"largest", {65507, 1, {{65499, 9, 0}, {65503, 7, 0}, {0, 10, 65507}}, {std::string(16, 'x')}}},
    };
    // Every number type at a matching offset, in both byte orders.
    for (int endian = 0; endian < 2; ++endian) {
        UdpInput all{64, double(endian), {}, {std::string(64, '\x7f'), std::string(64, '\x80')}};
        for (int type = 0; type <= 9; ++type)
            all.fields.push_back(UdpField{double(type * 4), double(type), 0});
        seeds.push_back({endian ? "all-types-big" : "all-types-little", all});
    }
    for (const Seed& s : seeds)
        if (!writeSeed(folder, std::string("udp-") + s.name, s.input.encode()))
            return false;
    return true;
}

bool pngSeeds(const fs::path& folder)
{
    struct Seed
    {
        const char* name;
        std::vector<char> png;
    };
    std::vector<Seed> seeds;
    // The library's own encoder: what view files carry.
    const int sizes[][2] = {{1, 1}, {3, 2}, {16, 9}};
    for (const auto& size : sizes) {
        std::vector<unsigned char> pixels(size_t(size[0]) * size[1] * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 37 + 11);
        Image image;
        std::vector<char> png;
        if (!image.setData(pixels.data(), size[0], size[1]) || !image.saveToPngBuffer(png))
            return false;
        seeds.push_back({"", png});
    }
    // The formats only other writers make.
    const std::string plte = pngChunk("PLTE", std::string("\x10\x20\x30\xa0\xb0\xc0", 6));
    seeds.push_back({"grey-trns", makePng(2, 1, 8, 0, {std::string("\x40\x80", 2)},
                                          pngChunk("tRNS", std::string("\0\x40", 2)))});
    seeds.push_back({"grey-1bit", makePng(2, 1, 1, 0, {std::string("\x80", 1)})});
    seeds.push_back({"grey-alpha", makePng(1, 1, 8, 4, {std::string("\x33\x44", 2)})});
    seeds.push_back({"rgb", makePng(1, 2, 8, 2, {"\x01\x02\x03", "\x04\x05\x06"})});
    seeds.push_back({"rgb-interlaced", makePng(2, 1, 8, 2, {"\x01\x02\x03", "\x04\x05\x06"}, "", true)});
    seeds.push_back({"rgb-16bit", makePng(1, 1, 16, 2, {"\x12\x34\x56\x78\x9a\xbc"})});
    seeds.push_back({"palette-trns", makePng(2, 1, 8, 3, {std::string("\x00\x01", 2)}, plte + pngChunk("tRNS", "\x7f"))});
    seeds.push_back({"palette-4bit", makePng(2, 1, 4, 3, {std::string("\x10", 1)}, plte)});
    seeds.push_back({"rows-missing", makePng(1, 3, 8, 6, {"abcd"})});
    int n = 0;
    for (const Seed& s : seeds) {
        const std::string name = *s.name ? std::string("png-") + s.name : "png-own-" + std::to_string(n++);
        if (!writeSeed(folder, name, std::string(s.png.begin(), s.png.end())))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeFuzzSeeds <corpus folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    const struct
    {
        const char* target;
        bool (*make)(const fs::path&);
    } makers[] = {{"FormulaFuzz", formulaSeeds}, {"UdpDatagramFuzz", udpSeeds}, {"PngFuzz", pngSeeds}};
    for (const auto& m : makers) {
        std::error_code error;
        fs::create_directories(root / m.target, error);
        if (error || !m.make(root / m.target)) {
            std::fprintf(stderr, "MakeFuzzSeeds: seeds of %s not written\n", m.target);
            return 1;
        }
    }
    return 0;
}
