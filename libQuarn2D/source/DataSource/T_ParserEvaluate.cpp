// SPDX-License-Identifier: GPL-3.0-or-later
#include "T_Parser.h"

#include "Foundation/Message.h"
#include "TokenStack.h"

#include <climits>
#include <cmath>

namespace {

bool isTrue(double x)
{
    return x != 0.0 && !std::isnan(x);
}

// Truncates toward zero; values outside the int range saturate and NaN is 0,
// where a bare cast would be undefined.
int toInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0)
        return INT_MAX;
    if (x <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(x);
}

// A zero divisor would trap, and so would INT_MIN % -1; both give 0.
int intRemainder(int l, int r)
{
    if (r == 0 || r == -1)
        return 0;
    return l % r;
}

bool isTwoArgument(int function)
{
    return function == FUNC_ATAN2 || function == FUNC_POW || function == FUNC_MIN || function == FUNC_MAX;
}

double oneArgument(int function, double x)
{
    switch (function) {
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

double twoArguments(int function, double l, double r)
{
    switch (function) {
    case FUNC_ATAN2: return std::atan2(l, r);
    case FUNC_POW: return std::pow(l, r);
    case FUNC_MIN: return l < r ? l : r;
    case FUNC_MAX: return l > r ? l : r;
    default: return 0.0;
    }
}

bool isOneArgument(int function)
{
    return (function >= FUNC_SIN && function <= FUNC_INT) && function != FUNC_UNKNOWN
        && !isTwoArgument(function);
}

// Counts the nesting of pop for the depth limit.
class DepthGuard
{
public:
    explicit DepthGuard(T_Parser* parser) : mParser(parser) { ++mParser->depth; }
    ~DepthGuard() { --mParser->depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    T_Parser* mParser;
};

template <class Walk>
double popWith(Walk& walk);

// Operators that take their operands and end the sub-expression.
template <class Walk, class Op>
double apply(Walk& walk, const Op& token)
{
    switch (token.type) {
    case T_Token::DIV: {
        const double r = popWith(walk);
        const double l = popWith(walk);
        return l / r;
    }
    case T_Token::MOD:
    case T_Token::BIT_OR:
    case T_Token::BIT_EXCL:
    case T_Token::BIT_AND: {
        const int r = toInt(popWith(walk));
        const int l = toInt(popWith(walk));
        if (token.type == T_Token::MOD)
            return intRemainder(l, r);
        if (token.type == T_Token::BIT_OR)
            return l | r;
        if (token.type == T_Token::BIT_EXCL)
            return l ^ r;
        return l & r;
    }
    case T_Token::LOG_NOT:
        return isTrue(popWith(walk)) ? 0.0 : 1.0;
    case T_Token::BIT_NOT:
        return ~toInt(popWith(walk));
    case T_Token::IF: {
        // Both branches are always evaluated: the stack is walked in order.
        const double e = popWith(walk);
        const double t = popWith(walk);
        const double c = popWith(walk);
        return operator_if(c, t, e);
    }
    case T_Token::FUNCTION:
        if (isTwoArgument(token.function)) {
            const double r = popWith(walk);
            const double l = popWith(walk);
            return twoArguments(token.function, l, r);
        }
        return oneArgument(token.function, popWith(walk));
    default:
        break;
    }
    // The comparisons and logical operators.
    const double r = popWith(walk);
    const double l = popWith(walk);
    const bool nan = std::isnan(l) || std::isnan(r);
    bool result = false;
    switch (token.type) {
    case T_Token::LOG_OR: result = isTrue(l) || isTrue(r); break;
    case T_Token::LOG_AND: result = isTrue(l) && isTrue(r); break;
    case T_Token::NOT_EQUAL: result = !nan && l != r; break;
    case T_Token::EQUAL: result = nan || l == r; break;
    case T_Token::GREATER_EQUAL: result = l >= r; break;
    case T_Token::GREATER: result = l > r; break;
    case T_Token::LESS_EQUAL: result = l <= r; break;
    case T_Token::LESS: result = l < r; break;
    default: break;
    }
    return result ? 1.0 : 0.0;
}

template <class Op>
bool endsExpression(const Op& token)
{
    switch (token.type) {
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
    case T_Token::LOG_NOT:
    case T_Token::BIT_NOT:
    case T_Token::IF:
        return true;
    case T_Token::FUNCTION:
        return isOneArgument(token.function) || isTwoArgument(token.function);
    default:
        return false;
    }
}


// The place bound to the variable token at index, bound at its first read;
// null when the binding gives none.
double* boundSlot(T_Parser* parser, int index, const char* name)
{
    if (!parser->slotFunc || index < 0 || static_cast<size_t>(index) >= parser->program.size())
        return nullptr;
    T_Op& op = parser->program[static_cast<size_t>(index)];
    if (!op.slot)
        op.slot = parser->slotFunc(parser->dataSource, name);
    return op.slot;
}

double byName(T_Parser* parser, const char* name)
{
    if (!parser->varFunc)
        return 1.0;
    return parser->varFunc(parser->dataSource, name);
}

// Walks the compiled token stack itself.
struct StackWalk
{
    T_Parser* parser;
    const T_Token* next() { return stackPopShadow(parser->outputStack); }
    double variable(const T_Token& token)
    {
        if (const double* slot = boundSlot(parser, stackCursor(parser->outputStack), token.name))
            return *slot;
        return byName(parser, token.name);
    }
};

// Walks the compact copy of the stack: a few cache lines per formula where
// the tokens, each carrying its name, take hundreds of bytes apiece.
struct ProgramWalk
{
    T_Parser* parser;
    int cursor;
    const T_Op* next() { return cursor > 0 ? &parser->program[static_cast<size_t>(--cursor)] : nullptr; }
    double variable(const T_Op& op)
    {
        if (op.slot)
            return *op.slot;
        const T_Token* token = stackAt(parser->outputStack, static_cast<int>(&op - parser->program.data()));
        if (!token)
            return 0.0;
        if (const double* slot = boundSlot(parser, static_cast<int>(&op - parser->program.data()), token->name))
            return *slot;
        return byName(parser, token->name);
    }
};

template <class Walk>
double popWith(Walk& walk)
{
    T_Parser* parser = walk.parser;
    if (parser->tooDeep)
        return 0.0;
    const DepthGuard guard(parser);
    if (parser->depth > T_Parser::MaxDepth) {
        parser->tooDeep = true;
        return 0.0;
    }
    double accumulator = 0.0;
    double factor = 1.0;
    // Once too deep, every level returns at once instead of walking the rest.
    while (!parser->tooDeep) {
        const auto* token = walk.next();
        if (!token)
            return accumulator;
        switch (token->type) {
        case T_Token::NUMBER:
            return accumulator + factor * token->value;
        case T_Token::VARIABLE:
            return accumulator + factor * walk.variable(*token);
        // The next token is the left operand, under the same factor.
        case T_Token::PLUS:
            accumulator += factor * popWith(walk);
            break;
        case T_Token::MINUS:
            accumulator -= factor * popWith(walk);
            break;
        case T_Token::MULT:
            factor *= popWith(walk);
            break;
        case T_Token::NEGATE:
            factor = -factor;
            break;
        default:
            if (!endsExpression(*token))
                return accumulator;
            return accumulator + factor * apply(walk, *token);
        }
    }
    return 0.0;
}


} // namespace

double operator_if(double c, double a, double b)
{
    return isTrue(c) ? a : b;
}

double pop(T_Parser* parser)
{
    if (!parser)
        return 0.0;
    StackWalk walk{parser};
    return popWith(walk);
}

double evaluate(T_Parser* parser)
{
    // A formula that was too deep once always is: the walk does not depend
    // on the values, so it is not walked again.
    if (!parser || !parser->outputStack || parser->tooDeep)
        return 0.0;
    stackReset(parser->outputStack);
    parser->depth = 0;
    double result = 0.0;
    if (parser->slotFunc && parser->program.size() == static_cast<size_t>(stackCount(parser->outputStack))) {
        ProgramWalk walk{parser, static_cast<int>(parser->program.size())};
        result = popWith(walk);
    } else {
        result = pop(parser);
    }
    if (parser->tooDeep) {
        Quarn2D::logMsg("T_Parser::evaluate: formula nests operators deeper than %d, it evaluates to 0\n",
                        T_Parser::MaxDepth);
        return 0.0;
    }
    return result;
}
