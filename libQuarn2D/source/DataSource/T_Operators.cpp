// SPDX-License-Identifier: GPL-3.0-or-later
#include "T_Operators.h"

namespace T_Operators {

int operandCount(int type, int function)
{
    switch (type) {
    case T_Token::DIV:
    case T_Token::MOD:
    case T_Token::BIT_OR:
    case T_Token::BIT_EXCL:
    case T_Token::BIT_AND:
    case T_Token::LOG_OR:
    case T_Token::LOG_AND:
    case T_Token::NOT_EQUAL:
    case T_Token::EQUAL:
    case T_Token::GREATER_EQUAL:
    case T_Token::GREATER:
    case T_Token::LESS_EQUAL:
    case T_Token::LESS:
        return 2;
    case T_Token::LOG_NOT:
    case T_Token::BIT_NOT:
        return 1;
    case T_Token::IF:
        return 3;
    case T_Token::FUNCTION:
        // A FUNCTION token's count depends on its id: atan2, pow, min and max take 2, the other
        // ids in FUNC_SIN..FUNC_INT take 1, and FUNC_UNKNOWN takes 0.
        if (isTwoArgument(function))
            return 2;
        return isOneArgument(function) ? 1 : 0;
    // Every token type not listed above reports 0 operands.
    default:
        return 0;
    }
}

} // namespace T_Operators
