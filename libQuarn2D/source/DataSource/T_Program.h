// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct T_Parser;

// Programs that never hold more values than this run on a stack array of the
// evaluator; taller ones on the parser's own, sized by buildProgram.
constexpr int T_ShortStack = 32;

// Turns the parser's output stack into its evaluation program and sizes the
// value stack. False, with an empty program, when the walk would nest deeper
// than T_Parser::MaxDepth: such a formula is left to the recursive walk,
// which reports it.
bool buildProgram(T_Parser* parser);
