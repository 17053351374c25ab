// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The formula language is a small C-style API in the global namespace: the
// calculator source compiles with it and the editor's highlighter scans with it.

// Function ids of FUNCTION tokens.
enum T_FuncType : int {
    FUNC_SIN = 2000,
    FUNC_COS = 2001,
    FUNC_TAN = 2002,
    FUNC_LOG = 2003,
    FUNC_ABS = 2004,
    FUNC_ASIN = 2005,
    FUNC_ACOS = 2006,
    FUNC_ATAN = 2007,
    FUNC_LOG10 = 2008,
    FUNC_SQRT = 2009,
    FUNC_EXP = 2010,
    FUNC_CEIL = 2011,
    FUNC_FLOOR = 2012,
    FUNC_UNKNOWN = 2013,
    FUNC_SINH = 2014,
    FUNC_COSH = 2015,
    FUNC_TANH = 2016,
    FUNC_ATAN2 = 2017,
    FUNC_POW = 2018,
    FUNC_FABS = 2019,
    FUNC_MIN = 2020,
    FUNC_MAX = 2021,
    FUNC_INT = 2022
};

// One scanned token. Codes from IF up are operators, and the code is the
// operator's precedence: a larger code binds tighter.
struct T_Token
{
    enum Code : int {
        NUMBER = 100,
        VARIABLE = 101,
        OPEN = 102,
        CLOSE = 103,
        NONE = 104,
        DONE = 105,
        COMMA = 106,
        IF = 1000,
        IF_THEN = 1001,
        LOG_OR = 1002,
        LOG_AND = 1003,
        BIT_OR = 1004,
        BIT_EXCL = 1005,
        BIT_AND = 1006,
        NOT_EQUAL = 1007,
        EQUAL = 1008,
        GREATER_EQUAL = 1009,
        GREATER = 1010,
        LESS_EQUAL = 1011,
        LESS = 1012,
        MINUS = 1013,
        PLUS = 1014,
        MOD = 1015,
        DIV = 1016,
        MULT = 1017,
        NEGATE = 1018,
        LOG_NOT = 1019,
        BIT_NOT = 1020,
        FUNCTION = 1021
    };

    // Longest identifier kept; longer ones are cut to this length.
    static constexpr int NameLength = 255;

    int type = NONE;
    double value = 0.0;
    T_FuncType function = FUNC_UNKNOWN;
    char name[NameLength + 1] = {};
};

// Debug text of a token ("Token OPEN", "Token NUMBER 2.50"); variable texts
// live in one static buffer that the next call overwrites.
const char* getToken(const T_Token* token);
// Upper-case debug name of a function id, "Unknown" for any other id.
const char* getFunction(T_FuncType function);
