// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Md5.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each case holds the input text and its expected lowercase hex digest; the input length comes
// from strlen, so no case can contain a zero byte.
struct SuiteCase
{
    const char* input;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const SuiteCase Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Reinterprets the same characters as the unsigned bytes that the Md5 calls take, without copying
// them.
const unsigned char* bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// Formats the 16 hash bytes as 32 hex digits: each snprintf writes two digits plus a NUL, the next
// pair overwrites that NUL, and the last NUL lands in out[32], which is why the buffer holds 33.
std::string hexOf(const Md5Hash& hash)
{
    char out[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(out + 2 * i, 3, "%02x", hash.bytes[i]);
    return out;
}

} // namespace

TEST(Md5Test, RfcSuiteInOneUpdateAndInPieces)
{
    // Piece sizes that straddle the 64-byte block and the 56-byte padding edge.
    const unsigned Pieces[] = {1, 3, 55, 56, 63, 64, 65};
    for (const SuiteCase& c : Suite) {
        SCOPED_TRACE(c.input);
        // Cast because update takes an unsigned length; the suite strings are far below that
        // range.
        const unsigned length = static_cast<unsigned>(std::strlen(c.input));

        Md5 whole;
        whole.update(bytes(c.input), length);
        whole.finalize();
        EXPECT_EQ(whole.hex_digest(), c.digest);
        // getMd5 gives an Md5Hash rather than text, so hexOf turns it into the same form for
        // comparison.
        EXPECT_EQ(hexOf(Md5().getMd5(bytes(c.input), length)), c.digest);

        // Each piece size splits the input into chunks of that size plus a shorter tail, e.g. the
        // 80-character case with piece 56 is fed as 56 then 24; for the empty input the loop never
        // runs, so finalize alone must give the digest.
        for (unsigned piece : Pieces) {
            SCOPED_TRACE(piece);
            Md5 md5;
            for (unsigned at = 0; at < length; at += piece)
                md5.update(bytes(c.input) + at, std::min(piece, length - at));
            md5.finalize();
            EXPECT_EQ(md5.hex_digest(), c.digest);
        }
    }
}

TEST(Md5Test, MillionAsCrossManyBlocks)
{
    const std::string input(1000000, 'a');
    // A million bytes is exactly 15625 blocks of 64, so the padding needs one more block of its
    // own.
    EXPECT_EQ(hexOf(Md5().getMd5(bytes(input.c_str()), static_cast<unsigned>(input.size()))),
              "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Md5Test, StreamFormsDigestTheWholeContent)
{
    // Longer than one 1024-byte read, so the chunk loop runs more than once.
    std::string content;
    // 300 copies of the 14-character text make 4200 bytes: four 1024-byte reads and a tail of 104.
    for (int i = 0; i < 300; ++i)
        content += "message digest";
    Md5 reference;
    reference.update(bytes(content.c_str()), static_cast<unsigned>(content.size()));
    reference.finalize();
    const std::string digest = reference.hex_digest();
    ASSERT_EQ(digest.size(), 32u);

    std::istringstream stream(content);
    // The stream constructor reads and finalizes by itself, so hex_digest is ready straight away.
    EXPECT_EQ(Md5(stream).hex_digest(), digest);

    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    // Without the rewind the constructor would start at the end of what fwrite left and read
    // nothing.
    std::rewind(file);
    EXPECT_EQ(Md5(file).hex_digest(), digest); // closes the file

    const QuarnTest::TempFolder folder;
    const std::string path = folder.file("Md5Test.txt");
    std::ofstream(path, std::ios::binary) << content;
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(getMd5(in), digest);
    std::string upper = digest;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // filesMatch must accept only the exact lowercase digest: the uppercase copy and the one
    // missing its first character both fail, and each check reopens the file because the previous
    // stream was read to its end.
    for (const std::string& hex : {digest, upper, digest.substr(1)}) {
        std::ifstream again(path, std::ios::binary);
        EXPECT_EQ(filesMatch(again, hex), hex == digest) << hex;
    }
}

TEST(Md5Test, FinalizedDigestIgnoresFurtherInput)
{
    Md5 md5;
    md5.update(bytes("abc"), 3);
    // Before finalize there is no digest: the text is empty and the raw pointer is null.
    EXPECT_EQ(md5.hex_digest(), "");
    EXPECT_EQ(md5.raw_digest(), nullptr);
    md5.finalize();
    // After finalize further input is ignored and a second finalize changes nothing, so the digest
    // stays that of "abc".
    md5.update(bytes("more"), 4);
    md5.finalize();
    EXPECT_EQ(md5.hex_digest(), "900150983cd24fb0d6963f7d28e17f72");
    const auto raw = md5.raw_digest();
    ASSERT_NE(raw, nullptr);
    // The first and last raw bytes are the first and last hex pairs of the same digest.
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);
}

TEST(Md5Test, HashOrderIsBytewise)
{
    // Order is bytewise from byte 0: high wins on byte 15 only while byte 0 is equal, and once
    // low.bytes[0] is 1 low is the larger one.
    Md5Hash low, high;
    high.bytes[15] = 1;
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(high < low);
    EXPECT_NE(low, high);
    low.bytes[0] = 1;
    EXPECT_TRUE(high < low);
}
