// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "T_Token.h"

#include <climits>
#include <cmath>

// The arithmetic of the formula operators, shared by the recursive walk, the
// evaluation program and its constant folding, so that all three give the
// same bits.
namespace T_Operators {

inline bool isTrue(double x)
{
    return x != 0.0 && !std::isnan(x);
}

// Truncates toward zero; values outside the int range saturate and NaN is 0,
// where a bare cast would be undefined.
inline int toInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0)
        return INT_MAX;
    if (x <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(x);
}

inline bool isTwoArgument(int function)
{
    return function == FUNC_ATAN2 || function == FUNC_POW || function == FUNC_MIN || function == FUNC_MAX;
}

inline bool isOneArgument(int function)
{
    return function >= FUNC_SIN && function <= FUNC_INT && function != FUNC_UNKNOWN && !isTwoArgument(function);
}

// How many operands the token takes when it ends a sub-expression; 0 for the
// tokens that do not (numbers, variables, the prefix operators, the rest).
int operandCount(int type, int function);
// A zero divisor would trap, and so would INT_MIN % -1; both give 0.
inline int intRemainder(int l, int r)
{
    if (r == 0 || r == -1)
        return 0;
    return l % r;
}

// The operator or function (a token code, or a function id for FUNCTION)
// applied to one operand, or to a left and a right operand. Inline: the
// evaluation program calls them once per operator.
inline double applyUnary(int op, double x)
{
    switch (op) {
    case T_Token::LOG_NOT: return isTrue(x) ? 0.0 : 1.0;
    case T_Token::BIT_NOT: return ~toInt(x);
    case FUNC_SIN: return std::sin(x);
    case FUNC_COS: return std::cos(x);
    case FUNC_TAN: return std::tan(x);
    case FUNC_LOG: return std::log(x);
    case FUNC_ABS: return std::fabs(x);
    case FUNC_ASIN: return std::asin(x);
    case FUNC_ACOS: return std::acos(x);
    case FUNC_ATAN: return std::atan(x);
    case FUNC_LOG10: return std::log10(x);
    case FUNC_SQRT: return std::sqrt(x);
    case FUNC_EXP: return std::exp(x);
    case FUNC_CEIL: return std::ceil(x);
    case FUNC_FLOOR: return std::floor(x);
    case FUNC_SINH: return std::sinh(x);
    case FUNC_COSH: return std::cosh(x);
    case FUNC_TANH: return std::tanh(x);
    case FUNC_FABS: return std::fabs(x);
    case FUNC_INT: return std::trunc(x);
    default: return 0.0;
    }
}

inline double applyBinary(int op, double l, double r)
{
    switch (op) {
    case T_Token::DIV: return l / r;
    case T_Token::MOD: return intRemainder(toInt(l), toInt(r));
    case T_Token::BIT_OR: return toInt(l) | toInt(r);
    case T_Token::BIT_EXCL: return toInt(l) ^ toInt(r);
    case T_Token::BIT_AND: return toInt(l) & toInt(r);
    case T_Token::LOG_OR: return isTrue(l) || isTrue(r) ? 1.0 : 0.0;
    case T_Token::LOG_AND: return isTrue(l) && isTrue(r) ? 1.0 : 0.0;
    case T_Token::NOT_EQUAL: return !std::isnan(l) && !std::isnan(r) && l != r ? 1.0 : 0.0;
    case T_Token::EQUAL: return std::isnan(l) || std::isnan(r) || l == r ? 1.0 : 0.0;
    case T_Token::GREATER_EQUAL: return l >= r ? 1.0 : 0.0;
    case T_Token::GREATER: return l > r ? 1.0 : 0.0;
    case T_Token::LESS_EQUAL: return l <= r ? 1.0 : 0.0;
    case T_Token::LESS: return l < r ? 1.0 : 0.0;
    case FUNC_ATAN2: return std::atan2(l, r);
    case FUNC_POW: return std::pow(l, r);
    case FUNC_MIN: return l < r ? l : r;
    case FUNC_MAX: return l > r ? l : r;
    default: return 0.0;
    }
}

// The operator, or the function id of a FUNCTION token.
inline int opOf(const T_Token& token)
{
    return token.type == T_Token::FUNCTION ? static_cast<int>(token.function) : token.type;
}

} // namespace T_Operators
