// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "T_Token.h"

// Token stacks behind a plain handle (the address of the stack record, 0 for
// none). The read cursor lets the evaluator walk a compiled stack from the top
// down without consuming it.

long long stackCreate();
// Frees the stack; returns 0.
int stackDelete(long long stack);
// Copies the token on top, sets the read cursor to the new count and returns it.
int stackPush(long long stack, T_Token token);
// Removes the top token and resets the cursor; the pointer stays valid until
// the next push. Null when the stack is empty.
T_Token* stackPop(long long stack);
// The top token, or null when the stack is empty.
T_Token* stackTop(long long stack);
// Sets the read cursor to the count and returns it.
int stackReset(long long stack);
// The token below the read cursor, moving the cursor down by one; null at the bottom.
T_Token* stackPopShadow(long long stack);
// The number of tokens, 0 for no stack.
int stackCount(long long stack);
// The read cursor: the index of the token stackPopShadow returned last.
int stackCursor(long long stack);
// Moves the read cursor to index (clamped to the stack) and returns it.
int stackSeek(long long stack, int index);
// The token at index from the bottom, or null outside the stack.
T_Token* stackAt(long long stack, int index);
// Prints every token from the bottom up, one per line.
void stackPrint(long long stack);
