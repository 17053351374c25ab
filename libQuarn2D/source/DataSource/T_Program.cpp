// SPDX-License-Identifier: GPL-3.0-or-later
#include "T_Program.h"

#include "T_Operators.h"
#include "T_Parser.h"
#include "TokenStack.h"

#include <algorithm>
#include <vector>

using namespace T_Operators;

namespace {

// A sub-expression's result: a number known now, or one value the emitted
// code leaves on the stack.
struct Value
{
    bool known = false;
    double number = 0.0;
};

// Walks the token stack from the top exactly as the recursive evaluator does,
// and emits code that computes the same operations in the same order. An
// accumulator and a factor that are still known numbers stay out of the
// code; folding only ever applies the evaluator's own operations to numbers,
// and no variable read is skipped or reordered.
class Builder
{
public:
    Builder(T_Parser* parser, std::vector<T_Op>& code) : mParser(parser), mCode(code)
    {
        mCursor = stackCount(parser->outputStack);
    }

    bool failed() const { return mFailed; }
    int cursor() const { return mCursor; }
    // The deepest the value stack gets while code runs.
    static int maxHeight(const std::vector<T_Op>& code);

    Value frame(int depth);
    // Puts a known result on the stack.
    void materialize(const Value& value)
    {
        if (value.known)
            emit(T_Op::PUSH, 0, value.number);
    }

private:
    const T_Token* next()
    {
        return mCursor > 0 ? stackAt(mParser->outputStack, --mCursor) : nullptr;
    }
    void emit(int code, int arg = 0, double a = 0.0, double c = 1.0)
    {
        T_Op op;
        op.code = code;
        op.arg = arg;
        op.a = a;
        op.c = c;
        mCode.push_back(op);
    }
    static int heightChange(int code);
    Value operation(const T_Token& token, int depth);

    T_Parser* mParser;
    std::vector<T_Op>& mCode;
    int mCursor = 0;
    bool mFailed = false;
};

int Builder::maxHeight(const std::vector<T_Op>& code)
{
    int height = 0;
    int most = 0;
    for (const T_Op& op : code) {
        height += heightChange(op.code);
        most = std::max(most, height);
    }
    return most;
}

int Builder::heightChange(int code)
{
    switch (code) {
    case T_Op::PUSH:
    case T_Op::VAR:
    case T_Op::VAR_SCALED:
        return 1;
    case T_Op::ACC_PLUS:
    case T_Op::ACC_MINUS:
    case T_Op::ACCF_PLUS:
    case T_Op::ACCF_MINUS:
    case T_Op::FACTOR_END:
    case T_Op::VAR_ACCF_END:
    case T_Op::MUL:
    case T_Op::DROP:
    case T_Op::BINARY:
    case T_Op::BINARY_SCALED:
        return -1;
    case T_Op::ACCF_END:
    case T_Op::IF:
    case T_Op::IF_SCALED:
        return -2;
    default:
        return 0;
    }
}

// An operator that ends the sub-expression: its operands, then the operator.
// Operands are walked right first; a known operand is pushed where its code
// would have been, and the pushes are dropped again when all are known.
Value Builder::operation(const T_Token& token, int depth)
{
    const int count = operandCount(token.type, token.function);
    Value operands[3];
    const size_t start = mCode.size();
    for (int i = 0; i < count && !mFailed; ++i) {
        operands[i] = frame(depth + 1);
        materialize(operands[i]);
    }
    if (mFailed)
        return Value();
    const int op = opOf(token);
    bool allKnown = true;
    for (int i = 0; i < count; ++i)
        allKnown = allKnown && operands[i].known;
    if (allKnown) {
        // A known operand emits no code of its own: only its push goes.
        mCode.resize(start);
        Value result;
        result.known = true;
        if (count == 1)
            result.number = applyUnary(op, operands[0].number);
        else if (count == 2)
            result.number = applyBinary(op, operands[1].number, operands[0].number);
        else
            result.number = operator_if(operands[2].number, operands[1].number, operands[0].number);
        return result;
    }
    if (count == 1)
        emit(T_Op::UNARY, op);
    else if (count == 2)
        emit(T_Op::BINARY, op);
    else
        emit(T_Op::IF, op);
    return Value();
}

// One level of the evaluator: prefix operators update an accumulator and a
// factor until a number, a variable or an operator ends the sub-expression.
Value Builder::frame(int depth)
{
    if (depth > T_Parser::MaxDepth) {
        mFailed = true;
        return Value();
    }
    // Known accumulator and factor live here; otherwise they are on the
    // stack, the accumulator below the factor.
    bool accKnown = true;
    double acc = 0.0;
    bool factorKnown = true;
    double factor = 1.0;

    // The sub-expression ends with acc + factor * term.
    const auto finish = [&](const Value& term) -> Value {
        if (accKnown && factorKnown) {
            if (term.known)
                return Value{true, acc + factor * term.number};
            // The op that made the term (a variable read or an operator)
            // scales it itself.
            T_Op& last = mCode.back();
            ++last.code;
            last.a = acc;
            last.c = factor;
            return Value();
        }
        if (!term.known && mCode.back().code == T_Op::VAR) {
            // The variable read just emitted finishes the sub-expression itself.
            T_Op& last = mCode.back();
            if (accKnown) {
                last.code = T_Op::VAR_FACTOR_END;
                last.a = acc;
            } else if (factorKnown) {
                last.code = T_Op::VAR_ACC_PLUS;
                last.c = factor;
            } else {
                last.code = T_Op::VAR_ACCF_END;
            }
            return Value();
        }
        materialize(term);
        if (accKnown)
            emit(T_Op::FACTOR_END, 0, acc);
        else if (factorKnown)
            emit(T_Op::ACC_PLUS, 0, 0.0, factor);
        else
            emit(T_Op::ACCF_END);
        return Value();
    };
    // The sub-expression ends with the accumulator alone.
    const auto accumulator = [&]() -> Value {
        if (accKnown) {
            if (factorKnown)
                return Value{true, acc};
            emit(T_Op::SET, 0, acc);
        } else if (!factorKnown) {
            emit(T_Op::DROP);
        }
        return Value();
    };

    while (!mFailed) {
        const T_Token* token = next();
        if (!token)
            return accumulator();
        switch (token->type) {
        case T_Token::NUMBER:
            return finish(Value{true, token->value});
        case T_Token::VARIABLE:
            emit(T_Op::VAR, mCursor);
            return finish(Value());
        case T_Token::PLUS:
        case T_Token::MINUS: {
            const bool plus = token->type == T_Token::PLUS;
            const Value r = frame(depth + 1);
            if (mFailed)
                return Value();
            if (accKnown && factorKnown) {
                if (r.known) {
                    acc = plus ? acc + factor * r.number : acc - factor * r.number;
                } else {
                    // No sub-expression gives -0 (each ends by adding to an
                    // accumulator that starts at +0), so 0 + 1 * r is r.
                    if (!plus || acc != 0.0 || factor != 1.0)
                        emit(plus ? T_Op::AXPY : T_Op::AXMY, 0, acc, factor);
                    accKnown = false;
                }
            } else if (accKnown) {
                materialize(r);
                emit(plus ? T_Op::FIRST_PLUS : T_Op::FIRST_MINUS, 0, acc);
                accKnown = false;
            } else if (factorKnown) {
                materialize(r);
                emit(plus ? T_Op::ACC_PLUS : T_Op::ACC_MINUS, 0, 0.0, factor);
            } else {
                materialize(r);
                emit(plus ? T_Op::ACCF_PLUS : T_Op::ACCF_MINUS);
            }
            break;
        }
        case T_Token::MULT: {
            const Value r = frame(depth + 1);
            if (mFailed)
                return Value();
            if (factorKnown) {
                if (r.known) {
                    factor *= r.number;
                } else {
                    // 1 * r is r itself.
                    if (factor != 1.0)
                        emit(T_Op::MUL_C, 0, 0.0, factor);
                    factorKnown = false;
                }
            } else {
                materialize(r);
                emit(T_Op::MUL);
            }
            break;
        }
        case T_Token::NEGATE:
            if (factorKnown)
                factor = -factor;
            else
                emit(T_Op::NEG);
            break;
        default:
            if (operandCount(token->type, token->function) == 0)
                return accumulator();
            {
                const Value term = operation(*token, depth);
                if (mFailed)
                    return Value();
                return finish(term);
            }
        }
    }
    return Value();
}

} // namespace

bool buildProgram(T_Parser* parser)
{
    parser->program.clear();
    parser->values.clear();
    parser->built = true;
    if (!parser->outputStack)
        return false;
    Builder builder(parser, parser->program);
    const Value result = builder.frame(1);
    if (builder.failed()) {
        parser->program.clear();
        parser->program.shrink_to_fit();
        return false;
    }
    builder.materialize(result);
    parser->programCursor = builder.cursor();
    parser->program.shrink_to_fit();
    const int height = Builder::maxHeight(parser->program);
    if (height > T_ShortStack)
        parser->values.assign(static_cast<size_t>(height), 0.0);
    return true;
}
