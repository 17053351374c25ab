// SPDX-License-Identifier: GPL-3.0-or-later
#include "T_Parser.h"

#include "Foundation/Message.h"
#include "T_Operators.h"
#include "T_Program.h"
#include "TokenStack.h"

#include <string>

using namespace T_Operators;

namespace {

// A variable's value: through the place the binding gives, else by name, else
// 1 (a formula without lookup counts each variable as 1). slot, when given,
// keeps the place for the next read.
double readVariable(T_Parser* parser, const char* name, double** slot)
{
    if (parser->slotFunc) {
        if (double* place = parser->slotFunc(parser->dataSource, name)) {
            if (slot)
                *slot = place;
            return *place;
        }
    }
    if (!parser->varFunc)
        return 1.0;
    return parser->varFunc(parser->dataSource, name);
}

double programVariable(T_Parser* parser, T_Op& op)
{
    if (op.slot)
        return *op.slot;
    const T_Token* token = stackAt(parser->outputStack, op.arg);
    return token ? readVariable(parser, token->name, &op.slot) : 0.0;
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

// The operands of an operator that ends the sub-expression, then the operator.
double applyWalked(T_Parser* parser, const T_Token& token)
{
    const int op = opOf(token);
    switch (operandCount(token.type, token.function)) {
    case 1:
        return applyUnary(op, pop(parser));
    case 2: {
        const double r = pop(parser);
        const double l = pop(parser);
        return applyBinary(op, l, r);
    }
    default: {
        // Both branches are always evaluated: the stack is walked in order.
        const double e = pop(parser);
        const double t = pop(parser);
        const double c = pop(parser);
        return operator_if(c, t, e);
    }
    }
}

// Runs the evaluation program on the parser's value stack.
double runProgram(T_Parser* parser)
{
    // Short formulas run on a stack here, which saves a cache line per formula.
    double local[T_ShortStack];
    double* const base = parser->values.empty() ? local : parser->values.data();
    double* s = base; // the next free place
    for (T_Op& op : parser->program) {
        switch (op.code) {
        case T_Op::PUSH: *s++ = op.a; break;
        case T_Op::VAR: *s++ = programVariable(parser, op); break;
        case T_Op::VAR_SCALED: {
            const double v = programVariable(parser, op);
            *s++ = op.a + op.c * v;
            break;
        }
        case T_Op::VAR_FACTOR_END: s[-1] = op.a + s[-1] * programVariable(parser, op); break;
        case T_Op::VAR_ACC_PLUS: s[-1] = s[-1] + op.c * programVariable(parser, op); break;
        case T_Op::VAR_ACCF_END: s[-2] = s[-2] + s[-1] * programVariable(parser, op); --s; break;
        case T_Op::AXPY: s[-1] = op.a + op.c * s[-1]; break;
        case T_Op::AXMY: s[-1] = op.a - op.c * s[-1]; break;
        case T_Op::FIRST_PLUS: {
            const double f = s[-2];
            s[-2] = op.a + f * s[-1];
            s[-1] = f;
            break;
        }
        case T_Op::FIRST_MINUS: {
            const double f = s[-2];
            s[-2] = op.a - f * s[-1];
            s[-1] = f;
            break;
        }
        case T_Op::ACC_PLUS: s[-2] = s[-2] + op.c * s[-1]; --s; break;
        case T_Op::ACC_MINUS: s[-2] = s[-2] - op.c * s[-1]; --s; break;
        case T_Op::ACCF_PLUS: s[-3] = s[-3] + s[-2] * s[-1]; --s; break;
        case T_Op::ACCF_MINUS: s[-3] = s[-3] - s[-2] * s[-1]; --s; break;
        case T_Op::ACCF_END: s[-3] = s[-3] + s[-2] * s[-1]; s -= 2; break;
        case T_Op::FACTOR_END: s[-2] = op.a + s[-2] * s[-1]; --s; break;
        case T_Op::MUL_C: s[-1] = op.c * s[-1]; break;
        case T_Op::MUL: s[-2] = s[-2] * s[-1]; --s; break;
        case T_Op::NEG: s[-1] = -s[-1]; break;
        case T_Op::SET: s[-1] = op.a; break;
        case T_Op::DROP: --s; break;
        case T_Op::UNARY: s[-1] = applyUnary(op.arg, s[-1]); break;
        case T_Op::UNARY_SCALED: s[-1] = op.a + op.c * applyUnary(op.arg, s[-1]); break;
        // [r, l]: the right operand was walked first.
        case T_Op::BINARY: s[-2] = applyBinary(op.arg, s[-1], s[-2]); --s; break;
        case T_Op::BINARY_SCALED: s[-2] = op.a + op.c * applyBinary(op.arg, s[-1], s[-2]); --s; break;
        // [e, t, c], likewise.
        case T_Op::IF: s[-3] = operator_if(s[-1], s[-2], s[-3]); s -= 2; break;
        case T_Op::IF_SCALED: s[-3] = op.a + op.c * operator_if(s[-1], s[-2], s[-3]); s -= 2; break;
        default: break;
        }
    }
    return base[0];
}

} // namespace

double operator_if(double c, double a, double b)
{
    return isTrue(c) ? a : b;
}

double pop(T_Parser* parser)
{
    if (!parser || parser->tooDeep)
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
        const T_Token* token = stackPopShadow(parser->outputStack);
        if (!token)
            return accumulator;
        switch (token->type) {
        case T_Token::NUMBER:
            return accumulator + factor * token->value;
        case T_Token::VARIABLE:
            return accumulator + factor * readVariable(parser, token->name, nullptr);
        // The next token is the left operand, under the same factor.
        case T_Token::PLUS:
            accumulator += factor * pop(parser);
            break;
        case T_Token::MINUS:
            accumulator -= factor * pop(parser);
            break;
        case T_Token::MULT:
            factor *= pop(parser);
            break;
        case T_Token::NEGATE:
            factor = -factor;
            break;
        default:
            if (operandCount(token->type, token->function) == 0)
                return accumulator;
            return accumulator + factor * applyWalked(parser, *token);
        }
    }
    return 0.0;
}

double evaluate(T_Parser* parser)
{
    // A formula that was too deep once always is: the walk does not depend
    // on the values, so it is not walked again.
    if (!parser || !parser->outputStack || parser->tooDeep)
        return 0.0;
    if (!parser->built)
        buildProgram(parser);
    if (!parser->program.empty()) {
        // The read cursor ends where the walk would leave it, for pop.
        stackSeek(parser->outputStack, parser->programCursor);
        return runProgram(parser);
    }
    // Only a formula too deep for the program comes here: the walk finds
    // that out and the formula evaluates to 0.
    stackReset(parser->outputStack);
    parser->depth = 0;
    const double result = pop(parser);
    if (parser->tooDeep) {
        Quarn2D::logMsg("T_Parser::evaluate: formula nests operators deeper than %d, it evaluates to 0\n",
                        T_Parser::MaxDepth);
        return 0.0;
    }
    return result;
}
