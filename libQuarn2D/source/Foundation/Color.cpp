// SPDX-License-Identifier: GPL-3.0-or-later
#include "Color.h"

#include <cstdio>

namespace {

// Truncation toward zero; NaN and values beyond any colour arithmetic read 0
// rather than overflowing the conversion.
long long toInteger(float v)
{
    // A float outside the long long range has no defined conversion, so the bound keeps the cast
    // in range; NaN fails both comparisons and reads 0.
    return (v > -1e15f && v < 1e15f) ? static_cast<long long>(v) : 0;
}

// A component read back as a byte: truncated, then reduced to 8 bits, so 300
// becomes 44.
unsigned char asByte(float v)
{
    // Negative values wrap as well: -1 becomes 255.
    return static_cast<unsigned char>(toInteger(v) & 0xff);
}

unsigned char floatToByte(float x)
{
    // The product is taken in double, so 1.0 gives exactly 255 and 0.5 gives 127.5, truncated to
    // 127.
    return asByte(static_cast<float>(x * 255.0));
}

short truncated(float v)
{
    return static_cast<short>(toInteger(v));
}

float scaled(float v)
{
    // Division by 255: a component of 255 gives 1.0 and 128 gives about 0.502.
    return static_cast<float>(v * 0.00392156862745098);
}

} // namespace

Color::Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    setRgba(r, g, b, a);
}

Color::Color(unsigned char r, unsigned char g, unsigned char b)
{
    setRgba(r, g, b, 255);
}

void Color::setRgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

// Each setter rebuilds all four components through setRgba, so setting one also truncates and
// wraps the others: a green of 300.7 becomes 44.
void Color::setRed(unsigned char v) { setRgba(v, asByte(green), asByte(blue), asByte(alpha)); }
void Color::setGreen(unsigned char v) { setRgba(asByte(red), v, asByte(blue), asByte(alpha)); }
void Color::setBlue(unsigned char v) { setRgba(asByte(red), asByte(green), v, asByte(alpha)); }
void Color::setAlpha(unsigned char v) { setRgba(asByte(red), asByte(green), asByte(blue), v); }
void Color::setRedf(float x) { setRed(floatToByte(x)); }
void Color::setGreenf(float x) { setGreen(floatToByte(x)); }
void Color::setBluef(float x) { setBlue(floatToByte(x)); }
void Color::setAlphaf(float x) { setAlpha(floatToByte(x)); }

// These truncate without wrapping to a byte, so 300.7 reads 300 here but becomes 44 through a
// setter.
short Color::r() const { return truncated(red); }
short Color::g() const { return truncated(green); }
short Color::b() const { return truncated(blue); }
short Color::a() const { return truncated(alpha); }
float Color::rf() const { return scaled(red); }
float Color::gf() const { return scaled(green); }
float Color::bf() const { return scaled(blue); }
float Color::af() const { return scaled(alpha); }

std::string Color::name() const
{
    // Forty characters hold '#', four fields of up to eight hex digits (a negative component
    // prints as a full unsigned) and the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", static_cast<unsigned>(static_cast<int>(a())),
                  static_cast<unsigned>(static_cast<int>(r())), static_cast<unsigned>(static_cast<int>(g())),
                  static_cast<unsigned>(static_cast<int>(b())));
    return text;
}

float& Color::operator[](int i)
{
    // Returns a reference, so callers can write a component directly.
    switch (i) {
    case 1: return green;
    case 2: return blue;
    case 3: return alpha;
    default: return red;
    }
}

// Own components stay fractional while the other side is truncated: 10.7 minus 3.9 gives 7.7, not
// 6.8. The result's none flag is false whatever either operand had.
Color Color::operator-(const Color& other) const
{
    Color c;
    c.red = red - other.r();
    c.green = green - other.g();
    c.blue = blue - other.b();
    c.alpha = alpha - other.a();
    return c;
}

Color Color::operator+(const Color& other) const
{
    Color c;
    c.red = red + other.r();
    c.green = green + other.g();
    c.blue = blue + other.b();
    c.alpha = alpha + other.a();
    return c;
}

Color Color::operator*(double k) const
{
    Color c;
    // Fractions are kept: 255 scaled by 0.5 stays 127.5 until it is read.
    c.red = static_cast<float>(red * k);
    c.green = static_cast<float>(green * k);
    c.blue = static_cast<float>(blue * k);
    c.alpha = static_cast<float>(alpha * k);
    return c;
}

bool operator==(const Color& a, const Color& b)
{
    // 10.2 and 10.9 compare equal; the none flag is not compared.
    return a.r() == b.r() && a.g() == b.g() && a.b() == b.b() && a.a() == b.a();
}

bool operator!=(const Color& a, const Color& b)
{
    return !(a == b);
}
