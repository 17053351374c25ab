// SPDX-License-Identifier: GPL-3.0-or-later
#include "T_Parser.h"

#include "Foundation/Message.h"
#include "TokenStack.h"


namespace {

// Null and every code below IF count as non-operators, so moveOperators stops at them; an OPEN
// left on the stack acts as a barrier.
bool isOperator(const T_Token* token)
{
    return token && token->type >= T_Token::IF;
}

// Moves operators from the operator stack to the output while keep() holds
// for the top one.
template <typename Keep>
void moveOperators(long long operators, long long output, Keep keep)
{
    // Ends at an empty stack, at a non-operator, or at the first top that keep rejects; each moved
    // token goes to the output in pop order.
    for (T_Token* top = stackTop(operators); isOperator(top) && keep(*top); top = stackTop(operators))
        stackPush(output, *stackPop(operators));
}

// One shunting-yard step: operands go straight to the output, and operators wait on the operator
// stack until something of lower or equal precedence arrives.
void handleToken(const T_Token& token, long long operators, long long output)
{
    switch (token.type) {
    case T_Token::NUMBER:
    case T_Token::VARIABLE:
        stackPush(output, token);
        break;
    case T_Token::OPEN:
        stackPush(operators, token);
        break;
    case T_Token::CLOSE:
        // Discards everything that is not an operator (commas, for example) and then the matching
        // OPEN; without an OPEN it empties the operator stack.
        while (T_Token* top = stackPop(operators)) {
            if (top->type == T_Token::OPEN)
                break;
            if (isOperator(top))
                stackPush(output, *top);
        }
        break;
    case T_Token::COMMA:
        // Flushes down to the enclosing OPEN, then the pushed comma separates the next argument.
        moveOperators(operators, output, [](const T_Token&) { return true; });
        stackPush(operators, token);
        break;
    case T_Token::IF:
    case T_Token::IF_THEN:
        // For "a ? b + c : d", the ":" moves "+" out and stops at the IF. IF_THEN is never pushed,
        // so it only closes the then-branch.
        moveOperators(operators, output, [](const T_Token& top) {
            return top.type != T_Token::IF && top.type != T_Token::IF_THEN;
        });
        if (token.type == T_Token::IF)
            stackPush(operators, token);
        break;
    case T_Token::DONE:
        while (T_Token* top = stackPop(operators)) {
            if (top->type != T_Token::COMMA && top->type != T_Token::IF_THEN)
                stackPush(output, *top);
        }
        break;
    default:
        // The code is the precedence; equal codes associate to the left.
        moveOperators(operators, output, [&token](const T_Token& top) { return top.type >= token.type; });
        stackPush(operators, token);
        break;
    }
}

} // namespace

int parse(T_Parser* parser)
{
    if (!parser)
        return 0;
    cleanup(parser);
    parser->names.clear();
    parser->token = T_Token();
    // scanner reads this as the previous token, so a leading "-" becomes NEGATE.
    parser->token.type = T_Token::NONE;
    parser->pos = 0;
    parser->varFunc = nullptr;
    parser->slotFunc = nullptr;
    parser->program.clear();
    parser->values.clear();
    // Makes the next evaluate rebuild the program from the new output stack.
    parser->built = false;
    parser->depth = 0;
    parser->tooDeep = false;
    parser->operatorStack = stackCreate();
    parser->outputStack = stackCreate();
    int scanned = 0;
    do {
        parser->token = scanner(parser);
        // The token past the limit is never handled.
        if (++scanned > T_Parser::MaxTokens)
            break;
        handleToken(parser->token, parser->operatorStack, parser->outputStack);
    } while (parser->token.type != T_Token::DONE);
    stackDelete(parser->operatorStack);
    parser->operatorStack = 0;
    if (scanned > T_Parser::MaxTokens) {
        Quarn2D::logMsg("T_Parser::parse: formula \"%.32s...\" has more than %d tokens, it evaluates to 0\n",
                        parser->text, T_Parser::MaxTokens);
        stackDelete(parser->outputStack);
        // An empty but present stack makes evaluate return 0 rather than walk a partial formula.
        parser->outputStack = stackCreate();
        parser->names.clear();
    }
    return 0;
}

int setVarFunc(T_Parser* parser, T_VarFunc function)
{
    if (parser)
        parser->varFunc = function;
    return 0;
}

int setSlotFunc(T_Parser* parser, T_SlotFunc function)
{
    if (!parser)
        return 0;
    parser->slotFunc = function;
    // Places of the previous function mean nothing to this one.
    return unbindSlots(parser);
}

int unbindSlots(T_Parser* parser)
{
    if (parser)
        for (T_Op& op : parser->program)
            op.slot = nullptr;
    return 0;
}

int setDataSource(T_Parser* parser, void* dataSource)
{
    if (!parser)
        return 0;
    parser->dataSource = dataSource;
    // Places bound in another source's values would be read from there.
    return unbindSlots(parser);
}

int cleanup(T_Parser* parser)
{
    if (parser && parser->outputStack) {
        stackDelete(parser->outputStack);
        parser->outputStack = 0;
    }
    return 0;
}
