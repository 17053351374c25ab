// SPDX-License-Identifier: GPL-3.0-or-later
// The one colour value of the system.
#pragma once

#include <string>

// Components are floats on a 0..255 scale; the arithmetic may leave fractions
// and values outside that range. "none" marks the absence of a colour.
class Color
{
public:
    Color() = default;
    Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    Color(unsigned char r, unsigned char g, unsigned char b);

    void setRgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void setRed(unsigned char v);
    void setGreen(unsigned char v);
    void setBlue(unsigned char v);
    void setAlpha(unsigned char v);
    void setRedf(float x);
    void setGreenf(float x);
    void setBluef(float x);
    void setAlphaf(float x);
    void setNone(bool none) { mNone = none; }

    short r() const;
    short g() const;
    short b() const;
    short a() const;
    float rf() const;
    float gf() const;
    float bf() const;
    float af() const;
    bool none() const { return mNone; }

    // "#aarrggbb" of the truncated components; ignores the none flag.
    std::string name() const;

    // 0 red, 1 green, 2 blue, 3 alpha; any other index gives red.
    float& operator[](int i);

    Color operator-(const Color& other) const;
    Color operator+(const Color& other) const;
    Color operator*(double k) const;

    float red = 255.0f;
    float green = 255.0f;
    float blue = 255.0f;
    float alpha = 255.0f;

private:
    bool mNone = false;
};

// Compares the truncated components only.
bool operator==(const Color& a, const Color& b);
bool operator!=(const Color& a, const Color& b);
