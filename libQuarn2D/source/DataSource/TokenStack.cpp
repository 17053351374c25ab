// SPDX-License-Identifier: GPL-3.0-or-later
#include "TokenStack.h"

#include "Foundation/Message.h"

#include <cstddef>
#include <vector>

namespace {

struct TokenStack
{
    TokenStack() { tokens.reserve(5); }

    // The live tokens are tokens[0..count). The cursor lies in 0..count, and every push and pop
    // moves it back to count.
    int count = 0;
    int cursor = 0;
    // Slots above count keep their tokens, so a popped token stays readable
    // until the next push. The vector doubles its capacity, which keeps
    // compiling long formulas linear.
    std::vector<T_Token> tokens;
};

// Turns a handle back into the record it was made from. Handle 0 gives null: every function below
// checks for it, and stackDelete passes it to delete, where it does nothing.
TokenStack* record(long long stack)
{
    return reinterpret_cast<TokenStack*>(stack);
}

} // namespace

long long stackCreate()
{
    return reinterpret_cast<long long>(new TokenStack);
}

int stackDelete(long long stack)
{
    delete record(stack);
    return 0;
}

int stackPush(long long stack, T_Token token)
{
    TokenStack* s = record(stack);
    if (!s)
        return 0;
    // A slot left by an earlier pop is overwritten in place. Only a push past the vector's size
    // appends, and that can reallocate and move every token a caller still points to.
    if (s->count < static_cast<int>(s->tokens.size()))
        s->tokens[s->count] = token;
    else
        s->tokens.push_back(token);
    ++s->count;
    s->cursor = s->count;
    return s->count;
}

T_Token* stackPop(long long stack)
{
    TokenStack* s = record(stack);
    if (!s || s->count == 0)
        return nullptr;
    --s->count;
    s->cursor = s->count;
    return &s->tokens[s->count];
}

T_Token* stackTop(long long stack)
{
    TokenStack* s = record(stack);
    if (!s || s->count == 0)
        return nullptr;
    return &s->tokens[s->count - 1];
}

int stackReset(long long stack)
{
    TokenStack* s = record(stack);
    if (!s)
        return 0;
    s->cursor = s->count;
    return s->cursor;
}

T_Token* stackPopShadow(long long stack)
{
    TokenStack* s = record(stack);
    if (!s || s->cursor <= 0)
        return nullptr;
    // Pre-decrement: after stackReset on three tokens, the calls return tokens[2], [1] and [0],
    // leaving the cursor at 0, and a fourth call returns null.
    return &s->tokens[--s->cursor];
}

int stackCount(long long stack)
{
    const TokenStack* s = record(stack);
    return s ? s->count : 0;
}

int stackCursor(long long stack)
{
    const TokenStack* s = record(stack);
    return s ? s->cursor : 0;
}

int stackSeek(long long stack, int index)
{
    TokenStack* s = record(stack);
    if (!s)
        return 0;
    // Clamped to 0..count: with four tokens, 9 becomes 4 and -1 becomes 0.
    s->cursor = index < 0 ? 0 : (index > s->count ? s->count : index);
    return s->cursor;
}

T_Token* stackAt(long long stack, int index)
{
    TokenStack* s = record(stack);
    if (!s || index < 0 || index >= s->count)
        return nullptr;
    return &s->tokens[static_cast<size_t>(index)];
}

void stackPrint(long long stack)
{
    TokenStack* s = record(stack);
    if (!s)
        return;
    for (int i = 0; i < s->count; ++i)
        Quarn2D::logMsg("%s\n", getToken(&s->tokens[i]));
}
