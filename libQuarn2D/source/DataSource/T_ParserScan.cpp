// SPDX-License-Identifier: GPL-3.0-or-later
#include "T_Parser.h"

#include <cstring>
#include <locale.h>
#include <stdlib.h>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII only: bytes of UTF-8 sequences are no letters here, and the
// process locale must not change what an identifier is.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isWordChar(char c)
{
    return isLetter(c) || isDigit(c);
}

// Formulas use "." whatever the process locale, with strtod's full syntax
// (exponents, hexadecimal and hex-float forms).
double readNumber(const char* s, char** end)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    if (cLocale)
        return strtod_l(s, end, cLocale);
    return strtod(s, end);
}

bool isSignContext(int previous)
{
    return previous == T_Token::OPEN || previous == T_Token::NONE || previous == T_Token::COMMA
        || (previous >= T_Token::IF && previous <= T_Token::MULT);
}

struct Word
{
    const char* text;
    int type;
    double value;
    T_FuncType function;
};

// Tested in this order; checkWord keeps "sinh" from reading as "sin".
const Word words[] = {
    {"PI", T_Token::NUMBER, 3.141592653, FUNC_UNKNOWN},
    {"E", T_Token::NUMBER, 2.7182818284, FUNC_UNKNOWN},
    {"R2D", T_Token::NUMBER, 57.29577951, FUNC_UNKNOWN},
    {"D2R", T_Token::NUMBER, 0.017453292520882225, FUNC_UNKNOWN},
    {"min", T_Token::FUNCTION, 0.0, FUNC_MIN},
    {"max", T_Token::FUNCTION, 0.0, FUNC_MAX},
    {"int", T_Token::FUNCTION, 0.0, FUNC_INT},
    {"sinh", T_Token::FUNCTION, 0.0, FUNC_SINH},
    {"cosh", T_Token::FUNCTION, 0.0, FUNC_COSH},
    {"tanh", T_Token::FUNCTION, 0.0, FUNC_TANH},
    {"sin", T_Token::FUNCTION, 0.0, FUNC_SIN},
    {"cos", T_Token::FUNCTION, 0.0, FUNC_COS},
    {"tan", T_Token::FUNCTION, 0.0, FUNC_TAN},
    {"abs", T_Token::FUNCTION, 0.0, FUNC_ABS},
    {"asin", T_Token::FUNCTION, 0.0, FUNC_ASIN},
    {"acos", T_Token::FUNCTION, 0.0, FUNC_ACOS},
    {"atan2", T_Token::FUNCTION, 0.0, FUNC_ATAN2},
    {"atan", T_Token::FUNCTION, 0.0, FUNC_ATAN},
    {"log", T_Token::FUNCTION, 0.0, FUNC_LOG},
    {"sqrt", T_Token::FUNCTION, 0.0, FUNC_SQRT},
    {"exp", T_Token::FUNCTION, 0.0, FUNC_EXP},
    {"ceil", T_Token::FUNCTION, 0.0, FUNC_CEIL},
    {"floor", T_Token::FUNCTION, 0.0, FUNC_FLOOR},
    {"pow", T_Token::FUNCTION, 0.0, FUNC_POW},
    {"fabs", T_Token::FUNCTION, 0.0, FUNC_FABS},
};

struct Symbol
{
    const char* text;
    int type;
};

// Two-character forms come before their one-character prefixes.
const Symbol symbols[] = {
    {"||", T_Token::LOG_OR},
    {"&&", T_Token::LOG_AND},
    {"&", T_Token::BIT_AND},
    {"|", T_Token::BIT_OR},
    {"==", T_Token::EQUAL},
    {"!=", T_Token::NOT_EQUAL},
    {">=", T_Token::GREATER_EQUAL},
    {">", T_Token::GREATER},
    {"<=", T_Token::LESS_EQUAL},
    {"<", T_Token::LESS},
    {"!", T_Token::LOG_NOT},
};

int singleCharType(char c)
{
    switch (c) {
    case '%': return T_Token::MOD;
    case '(': return T_Token::OPEN;
    case ')': return T_Token::CLOSE;
    case '*': return T_Token::MULT;
    case '+': return T_Token::PLUS;
    case ',': return T_Token::COMMA;
    case '/': return T_Token::DIV;
    case ':': return T_Token::IF_THEN;
    case '?': return T_Token::IF;
    case '^': return T_Token::BIT_EXCL;
    case '~': return T_Token::BIT_NOT;
    default: return 0;
    }
}

} // namespace

int checkWord(const char* s, const char* word, size_t n)
{
    // Stops at the end of s, so a short text is never read past its NUL.
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == '\0' || s[i] != word[i])
            return 1;
    }
    return isWordChar(s[n]) ? 1 : 0;
}

T_Token scanner(T_Parser* parser)
{
    T_Token token;
    token.type = T_Token::DONE;
    if (!parser || !parser->text)
        return token;
    const char* text = parser->text;
    // The end is the NUL, not strlen: one length per token would make long
    // formulas quadratic.
    while (text[parser->pos] == ' ' || text[parser->pos] == '\t' || text[parser->pos] == '\n')
        ++parser->pos;
    const char* s = text + parser->pos;
    if (*s == '\0')
        return token;

    if (const int type = singleCharType(*s)) {
        token.type = type;
        ++parser->pos;
        return token;
    }
    if (*s == '-') {
        token.type = isSignContext(parser->token.type) ? T_Token::NEGATE : T_Token::MINUS;
        ++parser->pos;
        return token;
    }
    if (isDigit(*s)) {
        char* end = nullptr;
        token.type = T_Token::NUMBER;
        token.value = readNumber(s, &end);
        parser->pos += static_cast<int>(end > s ? end - s : 1);
        return token;
    }
    for (const Symbol& symbol : symbols) {
        const size_t n = std::strlen(symbol.text);
        if (std::strncmp(s, symbol.text, n) == 0) {
            token.type = symbol.type;
            parser->pos += static_cast<int>(n);
            return token;
        }
    }
    for (const Word& word : words) {
        const size_t n = std::strlen(word.text);
        if (checkWord(s, word.text, n) == 0) {
            token.type = word.type;
            token.value = word.value;
            token.function = word.function;
            parser->pos += static_cast<int>(n);
            return token;
        }
    }
    if (isLetter(*s)) {
        size_t n = 1;
        while (isWordChar(s[n]))
            ++n;
        // Longer names are cut to the buffer; the dependency walk sees the
        // same cut name, so lookups and compile order stay consistent.
        const size_t kept = n < size_t(T_Token::NameLength) ? n : size_t(T_Token::NameLength);
        std::memcpy(token.name, s, kept);
        token.name[kept] = '\0';
        token.type = T_Token::VARIABLE;
        parser->names.emplace_back(token.name);
        parser->pos += static_cast<int>(n);
        return token;
    }
    token.type = T_Token::NONE;
    ++parser->pos;
    return token;
}
