// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "T_Token.h"

#include <cstddef>
#include <string>
#include <vector>

// Looks up the value of a named variable; dataSource is the context given
// to setDataSource.
using T_VarFunc = double (*)(void* dataSource, const std::string& name);
// Binds a variable's name to the place that holds its value, once per token;
// null leaves that read to the variable function.
using T_SlotFunc = double* (*)(void* dataSource, const char* name);

// One instruction of a formula's evaluation program: a flat code for a value
// stack that gives, bit for bit, what the recursive walk of the token stack
// gives, without recursion and without reading the tokens' names.
struct T_Op
{
    enum Code : int {
        PUSH,        // push a
        VAR,         // push the variable
        VAR_SCALED,  // push a + c * the variable
        VAR_FACTOR_END, // [f] -> [a + f * the variable]
        VAR_ACC_PLUS,   // [acc] -> [acc + c * the variable]
        VAR_ACCF_END,   // [acc, f] -> [acc + f * the variable]
        AXPY,        // top = a + c * top
        AXMY,        // top = a - c * top
        FIRST_PLUS,  // [f, r] -> [a + f * r, f]
        FIRST_MINUS, // [f, r] -> [a - f * r, f]
        ACC_PLUS,    // [acc, r] -> [acc + c * r]
        ACC_MINUS,   // [acc, r] -> [acc - c * r]
        ACCF_PLUS,   // [acc, f, r] -> [acc + f * r, f]
        ACCF_MINUS,  // [acc, f, r] -> [acc - f * r, f]
        ACCF_END,    // [acc, f, t] -> [acc + f * t]
        FACTOR_END,  // [f, t] -> [a + f * t]
        MUL_C,       // top = c * top
        MUL,         // [f, r] -> [f * r]
        NEG,         // top = -top
        SET,         // top = a
        DROP,        // pop
        UNARY,       // top = arg(top)
        UNARY_SCALED,
        BINARY,      // [r, l] -> arg(l, r)
        BINARY_SCALED,
        IF,          // [e, t, c] -> c ? t : e
        IF_SCALED
    };
    // An op that ends a sub-expression becomes its scaled form by the next code.
    static_assert(VAR_SCALED == VAR + 1 && UNARY_SCALED == UNARY + 1 && BINARY_SCALED == BINARY + 1 &&
                      IF_SCALED == IF + 1,
                  "scaled codes follow their own");

    int code = PUSH;
    int arg = 0;           // token index of a variable; operator code or function id
    double a = 0.0;        // the immediates named above
    double c = 1.0;
    double* slot = nullptr; // a variable's bound place, null until its first read
};

// A formula compiled into a postfix token stack: filled by its user (text)
// and by parse, evaluated any number of times, released by cleanup.
struct T_Parser
{
    // Deeper nesting of operators makes a formula evaluate to 0: the
    // evaluator recurses once per level and must not exhaust the stack.
    static constexpr int MaxDepth = 1000;
    // A longer formula compiles to nothing: every token takes a few hundred
    // bytes, so huge texts would cost memory and time out of all proportion.
    static constexpr int MaxTokens = 50000;

    int pos = 0;                  // next character of text to scan
    const char* text = nullptr;   // NUL-terminated formula, not owned
    T_Token token;                // last token scanned; decides how "-" reads
    T_VarFunc varFunc = nullptr;
    long long operatorStack = 0;  // lives only during parse
    long long outputStack = 0;    // the compiled formula, until cleanup
    std::vector<std::string> names; // identifiers in text order, repeats included
    void* dataSource = nullptr;   // handed back to varFunc, not owned
    T_SlotFunc slotFunc = nullptr;
    // Made from the output stack at the first evaluate after parse; empty
    // when the formula is too deep for it (it is then walked recursively).
    std::vector<T_Op> program;
    std::vector<double> values;   // value stack of a program too tall for the evaluator's
    bool built = false;           // program reflects the output stack
    int programCursor = 0;        // where the walk leaves the read cursor

    int depth = 0;                // nesting of the running evaluation
    bool tooDeep = false;         // set once the formula broke MaxDepth
};

// Scans the next token from pos and advances pos past it; does not store it
// in the parser. Identifiers are appended to names.
T_Token scanner(T_Parser* parser);
// Compiles text into the output stack; resets the variable function.
int parse(T_Parser* parser);
// Both are to be called after parse.
int setVarFunc(T_Parser* parser, T_VarFunc function);
int setDataSource(T_Parser* parser, void* dataSource);
// Variables then read through places bound at their first read, without
// building or hashing a name; the binding holds until unbindSlots, parse,
// setSlotFunc or setDataSource.
// Without a place from the function a variable is read by name.
int setSlotFunc(T_Parser* parser, T_SlotFunc function);
// Forgets every bound place: the next read of each variable binds again.
int unbindSlots(T_Parser* parser);
// Evaluates the compiled formula from the top without consuming it.
double evaluate(T_Parser* parser);
// Evaluates the next sub-expression below the read cursor.
double pop(T_Parser* parser);
// Releases the output stack.
int cleanup(T_Parser* parser);

// 0 when s starts with the n characters of word and does not go on with a
// letter, digit or "_"; otherwise non-zero.
int checkWord(const char* s, const char* word, size_t n);
// a when c is non-zero and not NaN, else b.
double operator_if(double c, double a, double b);
