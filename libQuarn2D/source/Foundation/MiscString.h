// SPDX-License-Identifier: GPL-3.0-or-later
// String cutting and UTF-8 decoding.
#pragma once

#include <string>
#include <vector>

namespace Quarn2D {
namespace Misc {

// Fields from..to of s split at the separator character, joined with ".".
// Negative indices count from the end.
std::string StringSection(const std::string& s, const std::string& seps, int from, int to);
// The number of separator characters in s.
int StringCount(const std::string& s, const std::string& seps);
// Code points of a UTF-8 text; stray bytes are skipped, a sequence cut off
// by the end of the text ends the decoding, and 0 is never stored.
std::vector<unsigned int> utf8ToUnicode(const std::string& s);
// The same into out, which is cleared first: a caller per frame keeps its storage.
void utf8ToUnicode(const std::string& s, std::vector<unsigned int>& out);
// True when the text is well-formed UTF-8: no stray or overlong bytes, no surrogates.
bool isValidUtf8(const std::string& text);
// The text with every byte that starts no well-formed UTF-8 sequence taken
// as the Latin-1 character it is.
std::string validUtf8(const std::string& text);
// The same in place, and only when the text needs it: most texts are valid
// and are not copied.
void makeValidUtf8(std::string& text);

} // namespace Misc
} // namespace Quarn2D
