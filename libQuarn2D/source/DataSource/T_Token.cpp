// SPDX-License-Identifier: GPL-3.0-or-later
#include "T_Token.h"

#include <cstdio>

namespace {

// Maps each code that has fixed text, the punctuation and the operators, to a string literal that
// stays valid for good. NUMBER, VARIABLE and FUNCTION carry a value, and getToken formats them
// before they reach this switch; here they would get "Unknown".
const char* fixedText(int type)
{
    switch (type) {
    case T_Token::OPEN: return "Token OPEN";
    case T_Token::CLOSE: return "Token CLOSE";
    case T_Token::NONE: return "Token NONE";
    case T_Token::DONE: return "Token DONE";
    case T_Token::COMMA: return "Token COMMA";
    case T_Token::IF: return "Token IF";
    case T_Token::IF_THEN: return "Token IF_THEN";
    case T_Token::LOG_OR: return "Token LOG_OR";
    case T_Token::LOG_AND: return "Token LOG_AND";
    case T_Token::BIT_OR: return "Token BIT_OR";
    case T_Token::BIT_EXCL: return "Token BIT_EXCL";
    case T_Token::BIT_AND: return "Token BIT_AND";
    case T_Token::NOT_EQUAL: return "Token NOT_EQUAL";
    case T_Token::EQUAL: return "Token EQUAL";
    case T_Token::GREATER_EQUAL: return "Token GREATER_EQUAL";
    case T_Token::GREATER: return "Token GREATER";
    case T_Token::LESS_EQUAL: return "Token LESS_EQUAL";
    case T_Token::LESS: return "Token LESS";
    case T_Token::MINUS: return "Token MINUS";
    case T_Token::PLUS: return "Token PLUS";
    case T_Token::MOD: return "Token MOD";
    case T_Token::DIV: return "Token DIV";
    case T_Token::MULT: return "Token MULT";
    case T_Token::NEGATE: return "Token NEGATE";
    case T_Token::LOG_NOT: return "Token LOG_NOT";
    case T_Token::BIT_NOT: return "Token BIT_NOT";
    default: return "Unknown";
    }
}

} // namespace

// FUNC_INT prints as "FINT", and FUNC_UNKNOWN has no case, so it falls to "Unknown" like any id
// outside the enum. Every result is a literal, so the pointer stays valid after later calls.
const char* getFunction(T_FuncType function)
{
    switch (function) {
    case FUNC_SIN: return "SIN";
    case FUNC_COS: return "COS";
    case FUNC_TAN: return "TAN";
    case FUNC_LOG: return "LOG";
    case FUNC_ABS: return "ABS";
    case FUNC_ASIN: return "ASIN";
    case FUNC_ACOS: return "ACOS";
    case FUNC_ATAN: return "ATAN";
    case FUNC_LOG10: return "LOG10";
    case FUNC_SQRT: return "SQRT";
    case FUNC_EXP: return "EXP";
    case FUNC_CEIL: return "CEIL";
    case FUNC_FLOOR: return "FLOOR";
    case FUNC_SINH: return "SINH";
    case FUNC_COSH: return "COSH";
    case FUNC_TANH: return "TANH";
    case FUNC_ATAN2: return "ATAN2";
    case FUNC_POW: return "POW";
    case FUNC_FABS: return "FABS";
    case FUNC_MIN: return "MIN";
    case FUNC_MAX: return "MAX";
    case FUNC_INT: return "FINT";
    default: return "Unknown";
    }
}

const char* getToken(const T_Token* token)
{
    // The NUMBER, VARIABLE and FUNCTION texts all share this one buffer, so a caller must copy
    // such a text before calling getToken again.
    static char buffer[512];
    if (!token)
        return "Unknown";
    // snprintf keeps huge numbers and long names inside the buffer.
    switch (token->type) {
    case T_Token::NUMBER:
        // Two decimals: a value of 2.5 prints "Token NUMBER 2.50". Even the largest doubles print
        // all their integer digits well inside 512 characters.
        std::snprintf(buffer, sizeof buffer, "Token NUMBER %.2f", token->value);
        return buffer;
    case T_Token::VARIABLE:
        // The precision caps the read at NameLength characters, so it stops there even when name
        // fills its whole array with no terminator.
        std::snprintf(buffer, sizeof buffer, "Token VARIABLE %.*s", T_Token::NameLength, token->name);
        return buffer;
    case T_Token::FUNCTION:
        std::snprintf(buffer, sizeof buffer, "Token FUNCTION %s", getFunction(token->function));
        return buffer;
    default:
        return fixedText(token->type);
    }
}
