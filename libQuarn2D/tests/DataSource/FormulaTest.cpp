// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/T_Parser.h"
#include "DataSource/TokenStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::string, double>;

// The plain-map variable lookup; missing names read 0.
double lookup(void* dataSource, const std::string& name)
{
    const Values* values = static_cast<const Values*>(dataSource);
    const auto it = values->find(name);
    return it == values->end() ? 0.0 : it->second;
}

// Compiles and evaluates text once; with values, names resolve against them.
double calc(const std::string& text, Values* values = nullptr)
{
    T_Parser parser;
    parser.text = text.c_str();
    parse(&parser);
    if (values) {
        setVarFunc(&parser, lookup);
        setDataSource(&parser, values);
    }
    const double result = evaluate(&parser);
    cleanup(&parser);
    return result;
}

// A binding to the plain map: every name gets its own node, absent names as 0.
double* bind(void* dataSource, const char* name)
{
    return &(*static_cast<Values*>(dataSource))[name];
}

// Like calc, with the variables bound to their places at their first read;
// without values every name is bound to a 1.
double calcBound(const std::string& text, Values* values = nullptr)
{
    Values ones;
    T_Parser parser;
    parser.text = text.c_str();
    parse(&parser);
    setSlotFunc(&parser, bind);
    setDataSource(&parser, values ? values : &ones);
    if (!values) {
        for (const std::string& name : parser.names)
            ones[name] = 1.0;
    }
    // Twice: the second evaluation reads through the places bound by the first.
    evaluate(&parser);
    const double result = evaluate(&parser);
    cleanup(&parser);
    return result;
}

std::vector<int> scanTypes(const char* text)
{
    T_Parser parser;
    parser.text = text;
    parser.token.type = T_Token::NONE;
    std::vector<int> types;
    do {
        parser.token = scanner(&parser);
        types.push_back(parser.token.type);
    } while (parser.token.type != T_Token::DONE && types.size() < 64);
    return types;
}

std::string repeat(const std::string& piece, int count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(FormulaTest, TableOfFormulas)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1+2*3", 7}, {"2*3+4", 10}, {"10-2+3", 5}, {"8/2*2", 2},
        {"-2*3", -6}, {"2--3", 5}, {"2*-3", -6}, {"7%3", 1},
        {"-7%3", -1}, {"5&3", 1}, {"5|3", 7}, {"5^3", 6},
        {"~0", -1}, {"1<2", 1}, {"2<=2", 1}, {"1==1", 1},
        {"1!=1", 0}, {"!0", 1}, {"1&&0", 0}, {"0||2", 1},
        {"1?2:3", 2}, {"0?2:3", 3}, {"0?1:0?5:6", 6}, {"max(2,3)", 3},
        {"min(2,3)", 2}, {"pow(2,10)", 1024}, {"int(-2.7)", -2}, {"floor(-2.5)", -3},
        {"abs(-4)", 4}, {"PI", 3.141592653}, {"R2D*D2R", 1}, {"3 % -2", 1},
        {"1 && -1", 1},
        // The code is the precedence: MINUS below PLUS, DIV below MULT.
        {"10-2-3", 5}, {"100/10/2", 5}, {"7%2*3", 1}, {"2!=2==3", 1},
        {"-(2+3)", -5}, {"2*3*4", 24}, {"1+2?3:4", 3}, {"pow(2,-1)", 0.5},
        {"sqrt(16)+exp(0)+ceil(1.2)+fabs(-3)", 10}, {"sin(0)+cos(0)+tanh(0)+sinh(0)", 1},
        {"cosh(0)+atan(0)+tan(0)+asin(0)+acos(1)", 1}, {"max(-1,-2)", -1},
        // Numbers keep strtod's syntax.
        {"0x10", 16}, {"1e3", 1000}, {"0x1p3", 8}, {" \t\n2 + 1", 3},
        // Integer operators never trap: zero divisor, INT_MIN % -1, out of range.
        {"1%0", 0}, {"-2147483648 % -1", 0}, {"1e20|0", 2147483647}, {"~1e20", -2147483648.0},
        {"5%1e20", 5}, {"(0/0)&1", 0}, {"-1e20%7", -2147483648 % 7},
        // NaN: EQUAL is true, the others false.
        {"0/0==1", 1}, {"0/0!=0/0", 0}, {"0/0<1", 0}, {"!(0/0)", 1}, {"0/0?1:2", 2}, {"0/0||0", 0},
        // Malformed texts still give numbers; a variable without lookup counts as 1.
        {"", 0}, {".5", 0}, {"1=2", 0}, {"1+", 1}, {"*", 0}, {"(1+2", 0}, {"1+2)", 3},
        {"a+b", 2}, {"PIx", 1}, {"SIN", 1}, {"log10", 1}, {"\r", 0},
        // Prefix operators of one code associate to the left as well, and a
        // "-" after "!" or "~" is a subtraction.
        {"--3", -3}, {"!!1", 0}, {"~~5", -6}, {"!-1", 0}, {"~-1", -2}, {"-sin(0)+1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(calc(c.text), c.expected, 1e-12);
        EXPECT_NEAR(calcBound(c.text), c.expected, 1e-12);
    }
    EXPECT_NEAR(calc("atan2(1,1)"), 0.7853981633974483, 1e-15);
    EXPECT_EQ(calc("E"), 2.7182818284);
    EXPECT_EQ(calc("D2R"), 0.017453292520882225);
    EXPECT_EQ(calc("R2D"), 57.29577951);
}

TEST(FormulaTest, VariablesResolveThroughTheLookup)
{
    Values values{{"a", 10}, {"b", 2}, {"c", 3}, {"x_1", 0.5}};
    EXPECT_EQ(calc("a-b+c", &values), 5);
    EXPECT_DOUBLE_EQ(calc("a/b*c", &values), 10.0 / 6.0);
    EXPECT_EQ(calc("a%b*c", &values), 4);
    EXPECT_EQ(calc("x_1*a", &values), 5);
    EXPECT_EQ(calc("-a", &values), -10);
    EXPECT_EQ(calc("unknown+1", &values), 1);
    // Bound once, read through the place: the same numbers.
    for (const char* text : {"a-b+c", "a/b*c", "a%b*c", "x_1*a", "-a", "a*a+b?c:a", "max(a,b)-min(c,x_1)"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calcBound(text, &values), calc(text, &values));
    }
    EXPECT_EQ(calcBound("unknown+1", &values), 1);
    EXPECT_EQ(values.at("unknown"), 0.0);

    // The names of a formula, in text order and with repeats, for the dependency walk.
    T_Parser parser;
    const std::string text = "a+sin(b)*a+SIN+PIx+log10+E+int(c)";
    parser.text = text.c_str();
    parser.names = {"stale"};
    parse(&parser);
    EXPECT_EQ(parser.names, (std::vector<std::string>{"a", "b", "a", "SIN", "PIx", "log10", "c"}));
    EXPECT_EQ(parser.varFunc, nullptr);

    // Compiled once, evaluated every frame against the current values.
    setVarFunc(&parser, lookup);
    setDataSource(&parser, &values);
    EXPECT_DOUBLE_EQ(evaluate(&parser), 10 + std::sin(2.0) * 10 + 2.7182818284 + 3);
    values["a"] = 20;
    EXPECT_DOUBLE_EQ(evaluate(&parser), 20 + std::sin(2.0) * 20 + 2.7182818284 + 3);
    cleanup(&parser);
    EXPECT_EQ(parser.outputStack, 0);
    EXPECT_EQ(evaluate(&parser), 0);
}

TEST(FormulaTest, NumbersIgnoreTheProcessLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(calc("0.5+0.25"), 0.75);
    EXPECT_EQ(calc("1.5e1"), 15);
    EXPECT_EQ(calc("0x1.8p1"), 3);
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(FormulaTest, ScannerTokens)
{
    using T = T_Token;
    struct Case
    {
        const char* text;
        std::vector<int> types;
    };
    const Case cases[] = {
        // "-" is a sign after an operator, an opening parenthesis, a comma or NONE.
        {"2--3", {T::NUMBER, T::MINUS, T::NEGATE, T::NUMBER, T::DONE}},
        {"1&&-1", {T::NUMBER, T::LOG_AND, T::NEGATE, T::NUMBER, T::DONE}},
        {"x%-1", {T::VARIABLE, T::MOD, T::NEGATE, T::NUMBER, T::DONE}},
        {"(-1,-2)-3", {T::OPEN, T::NEGATE, T::NUMBER, T::COMMA, T::NEGATE, T::NUMBER, T::CLOSE, T::MINUS,
                       T::NUMBER, T::DONE}},
        {"!-1", {T::LOG_NOT, T::MINUS, T::NUMBER, T::DONE}},
        {"-1", {T::NEGATE, T::NUMBER, T::DONE}},
        {"@-1", {T::NONE, T::NEGATE, T::NUMBER, T::DONE}},
        {"a||b|c&&d&e", {T::VARIABLE, T::LOG_OR, T::VARIABLE, T::BIT_OR, T::VARIABLE, T::LOG_AND, T::VARIABLE,
                         T::BIT_AND, T::VARIABLE, T::DONE}},
        {"==!=>=><=<!=", {T::EQUAL, T::NOT_EQUAL, T::GREATER_EQUAL, T::GREATER, T::LESS_EQUAL, T::LESS,
                          T::NOT_EQUAL, T::DONE}},
        {"?:^~*/+", {T::IF, T::IF_THEN, T::BIT_EXCL, T::BIT_NOT, T::MULT, T::DIV, T::PLUS, T::DONE}},
        {"sinh sin log10 Ex E", {T::FUNCTION, T::FUNCTION, T::VARIABLE, T::VARIABLE, T::NUMBER, T::DONE}},
        {".5\r", {T::NONE, T::NUMBER, T::NONE, T::DONE}},
        {"\xc3\xa4", {T::NONE, T::NONE, T::DONE}},
        {"", {T::DONE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scanTypes(c.text), c.types);
    }

    T_Parser parser;
    parser.text = "sinh(atan2) 0x1F";
    EXPECT_EQ(scanner(&parser).function, FUNC_SINH);
    EXPECT_EQ(parser.pos, 4);
    scanner(&parser);
    EXPECT_EQ(scanner(&parser).function, FUNC_ATAN2);
    scanner(&parser);
    EXPECT_EQ(scanner(&parser).value, 31);
    EXPECT_EQ(scanner(&parser).type, T_Token::DONE);
    EXPECT_EQ(parser.pos, 16);
}

TEST(FormulaTest, CheckWordNeedsAWordEnd)
{
    EXPECT_EQ(checkWord("sin(", "sin", 3), 0);
    EXPECT_EQ(checkWord("sin", "sin", 3), 0);
    EXPECT_NE(checkWord("sinh", "sin", 3), 0);
    EXPECT_NE(checkWord("sin_", "sin", 3), 0);
    EXPECT_NE(checkWord("si", "sin", 3), 0);
    EXPECT_NE(checkWord("", "sin", 3), 0);
}

TEST(FormulaTest, DebugTexts)
{
    T_Token token;
    token.type = T_Token::OPEN;
    EXPECT_STREQ(getToken(&token), "Token OPEN");
    token.type = T_Token::GREATER_EQUAL;
    EXPECT_STREQ(getToken(&token), "Token GREATER_EQUAL");
    token.type = 999;
    EXPECT_STREQ(getToken(&token), "Unknown");
    token.type = T_Token::NUMBER;
    token.value = 2.5;
    EXPECT_STREQ(getToken(&token), "Token NUMBER 2.50");
    token.value = 1e300;
    EXPECT_LT(std::strlen(getToken(&token)), 512u);
    EXPECT_EQ(std::string(getToken(&token)).rfind("Token NUMBER 1000000", 0), 0u);
    token.type = T_Token::FUNCTION;
    token.function = FUNC_INT;
    EXPECT_STREQ(getToken(&token), "Token FUNCTION FINT");
    // A name without its NUL is still read within the buffer.
    token.type = T_Token::VARIABLE;
    std::memset(token.name, 'n', sizeof token.name);
    EXPECT_EQ(std::string(getToken(&token)), "Token VARIABLE " + std::string(T_Token::NameLength, 'n'));
    EXPECT_STREQ(getFunction(FUNC_LOG10), "LOG10");
    EXPECT_STREQ(getFunction(FUNC_UNKNOWN), "Unknown");
    EXPECT_STREQ(getFunction(T_FuncType(7)), "Unknown");
    EXPECT_EQ(operator_if(std::nan(""), 1, 2), 2);
    EXPECT_EQ(operator_if(-0.5, 1, 2), 1);
}

TEST(FormulaTest, TokenStack)
{
    const long long stack = stackCreate();
    EXPECT_EQ(stackTop(stack), nullptr);
    EXPECT_EQ(stackPop(stack), nullptr);
    EXPECT_EQ(stackPopShadow(stack), nullptr);
    T_Token token;
    token.type = T_Token::NUMBER;
    for (int i = 0; i < 1000; ++i) {
        token.value = i;
        EXPECT_EQ(stackPush(stack, token), i + 1);
    }
    EXPECT_EQ(stackTop(stack)->value, 999);
    // The shadow walk reads without consuming; reset starts again at the top.
    EXPECT_EQ(stackPopShadow(stack)->value, 999);
    EXPECT_EQ(stackPopShadow(stack)->value, 998);
    EXPECT_EQ(stackReset(stack), 1000);
    EXPECT_EQ(stackPopShadow(stack)->value, 999);
    const T_Token* popped = stackPop(stack);
    EXPECT_EQ(popped->value, 999);
    EXPECT_EQ(stackTop(stack)->value, 998);
    EXPECT_EQ(stackPopShadow(stack)->value, 998);
    // Seeking moves the shadow walk, within the stack.
    EXPECT_EQ(stackSeek(stack, 10), 10);
    EXPECT_EQ(stackPopShadow(stack)->value, 9);
    EXPECT_EQ(stackSeek(stack, 5000), 999);
    EXPECT_EQ(stackSeek(stack, -3), 0);
    EXPECT_EQ(stackPopShadow(stack), nullptr);
    EXPECT_EQ(stackDelete(stack), 0);
}

TEST(FormulaTest, ReparseReleasesTheOldStack)
{
    T_Parser parser;
    parser.text = "1+1";
    parse(&parser);
    parser.text = "2*3";
    parse(&parser);
    EXPECT_EQ(evaluate(&parser), 6);
    EXPECT_EQ(evaluate(&parser), 6);
    cleanup(&parser);
    cleanup(&parser);
}

TEST(FormulaTest, DepthLimitBoundary)
{
    // n divisions nest n + 1 deep: the last one inside the limit still works.
    const int inside = T_Parser::MaxDepth - 1;
    EXPECT_EQ(calc("3" + repeat("/1", inside)), 3);
    EXPECT_EQ(calcBound("3" + repeat("/1", inside)), 3);
    testing::internal::CaptureStdout();
    EXPECT_EQ(calcBound("3" + repeat("/1", inside + 1)), 0);
    testing::internal::GetCapturedStdout();

    T_Parser parser;
    const std::string text = "3" + repeat("/1", inside + 1);
    parser.text = text.c_str();
    parse(&parser);
    testing::internal::CaptureStdout();
    EXPECT_EQ(evaluate(&parser), 0);
    EXPECT_EQ(evaluate(&parser), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "T_Parser::evaluate: formula nests operators deeper than 1000, it evaluates to 0\n");
    // A new compilation starts without the mark.
    parser.text = "4";
    parse(&parser);
    EXPECT_EQ(evaluate(&parser), 4);
    cleanup(&parser);
}

TEST(FormulaTest, HostileFormulas)
{
    struct Case
    {
        const char* name;
        std::string text;
        double expected;
        const char* log; // part of the diagnostic line, or empty for none
    };
    const Case cases[] = {
        {"100000 divisions", "1" + repeat("/1", 100000), 0, "has more than 50000 tokens"},
        {"100000 additions", "1" + repeat("+1", 100000), 0, "has more than 50000 tokens"},
        {"10000 nested divisions", repeat("1/(", 10000) + "1" + repeat(")", 10000), 0, "deeper than 1000"},
        {"10000 nested parentheses", repeat("(", 10000) + "7" + repeat(")", 10000), 7, ""},
        {"10000 nested signs", repeat("-(", 10000) + "1" + repeat(")", 10000), 1, ""},
        {"10000 unclosed parentheses", repeat("(", 10000) + "7", 0, ""},
        {"10000 unopened parentheses", repeat(")", 10000) + "7", 7, ""},
        {"10000 nots", repeat("!", 10000) + "0", 1, ""},
        {"10000 conditions", repeat("0?1:", 10000) + "2", 0, "deeper than 1000"},
        // Sums and products of ordinary length do not nest.
        {"20000 additions", "1" + repeat("+1", 20000), 20001, ""},
        {"20000 subtractions", "1" + repeat("-1", 20000), -19999, ""},
        {"20000 products", "1" + repeat("*2", 20000), HUGE_VAL, ""},
        {"999 remainders by zero", "1" + repeat("%0", 999), 0, ""},
        // Huge literals become an infinity or zero.
        {"huge literal", "1" + std::string(100000, '0'), HUGE_VAL, ""},
        {"tiny literal", "0." + std::string(100000, '0') + "1", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        const double result = calc(c.text);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, c.expected);
        if (*c.log)
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
    }
}

TEST(FormulaTest, LongIdentifiersAreCut)
{
    // The name is cut to the token's buffer, in the token and in the names alike.
    const std::string longName(100000, 'v');
    const std::string cutName(T_Token::NameLength, 'v');
    Values values{{cutName, 21}};
    EXPECT_EQ(calc(longName + "*2", &values), 42);
    T_Parser parser;
    const std::string text = longName + "+" + longName + "x";
    parser.text = text.c_str();
    parse(&parser);
    EXPECT_EQ(parser.names, (std::vector<std::string>{cutName, cutName}));
    cleanup(&parser);
}

TEST(FormulaTest, RandomTextsAlwaysGiveANumber)
{
    // Without "/", exponents, "inf" or functions that leave their domain no
    // text can reach infinity or NaN: whatever the text, a finite number
    // comes back. With the whole alphabet any double may come back, but the
    // same one on every evaluation of one compiled text and of a new one.
    const struct
    {
        const char* name;
        const char* alphabet;
        bool finite;
    } alphabets[] = {{"finite", "0123456789.aminxPI_-+*%&|^~!=<>?:,() \t@\r", true},
                     {"whole", "0123456789.eExabPI_-+*/%&|^~!=<>?:,() \tsinmaxpow@\r", false}};
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (const auto& a : alphabets) {
        SCOPED_TRACE(a.name);
        const size_t letters = std::strlen(a.alphabet);
        unsigned seed = 12345;
        for (int n = 0; n < 3000; ++n) {
            std::string text;
            const int length = 1 + n % 40;
            for (int i = 0; i < length; ++i) {
                seed = seed * 1103515245u + 12345u;
                text += a.alphabet[(seed >> 16) % letters];
            }
            SCOPED_TRACE(text);
            Values values{{"a", 3}, {"x", -2}};
            T_Parser parser;
            parser.text = text.c_str();
            parse(&parser);
            setVarFunc(&parser, lookup);
            setDataSource(&parser, &values);
            const double first = evaluate(&parser);
            const double second = evaluate(&parser);
            cleanup(&parser);
            const double unbound = calc(text);
            ASSERT_TRUE(same(first, second)) << first << " then " << second;
            ASSERT_TRUE(same(first, calc(text, &values))) << first;
            if (a.finite) {
                ASSERT_TRUE(std::isfinite(first)) << first;
                ASSERT_TRUE(std::isfinite(unbound)) << unbound;
            }
        }
    }
}

namespace {

// Every name read, in order, with the value the map gives.
struct ReadLog
{
    Values values;
    std::vector<std::string> reads;
};

double loggedLookup(void* dataSource, const std::string& name)
{
    ReadLog* log = static_cast<ReadLog*>(dataSource);
    log->reads.push_back(name);
    return lookup(&log->values, name);
}

uint64_t bitsOf(double x)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The recursive walk of the token stack, as pop gives it from the top.
double walked(T_Parser* parser)
{
    stackReset(parser->outputStack);
    parser->depth = 0;
    return pop(parser);
}

} // namespace

TEST(FormulaTest, EvaluationGivesTheBitsAndReadsOfTheRecursiveWalk)
{
    // Signed zeros, NaNs, infinities and every operator, with variables in
    // all positions: evaluate must give the very bits pop gives, read the
    // same names in the same order, by name and through bound places alike.
    const char* const fixed[] = {
        "-0", "0*-1", "-x", "z", "-z", "z*1", "z+z", "0-z", "x*0.5+sin(a*D2R)*10", "sqrt(a*a+x*x)+n/4",
        "a>x?cos(n)*2:n*0.25", "(a-x)*(n<=5)+z*0.5", "-(a*x)*-n", "a*x*n-a/x", "--a*-x", "n?z:-z",
        "max(z,-z)+min(-z,z)", "pow(z,-1)", "1/z", "0/0", "-(0/0)", "a-b+c*d/e%f", "a*(b+1)*(c+2)",
        "a+-b--c", "!a+~x", "1?a:x?2:n", "atan2(z,-1)", "int(-0.5)", "x*2*3*a", "-x*-2*a+1", "2*a?x:1",
    };
    Values base{{"a", 3}, {"x", -2}, {"n", 7.5}, {"z", -0.0}, {"b", 1e308}, {"c", 1e308}, {"d", 0.1}};
    std::vector<std::string> texts(std::begin(fixed), std::end(fixed));
    // Values pile up on the stack: more than a short program holds.
    texts.push_back("x" + repeat("/a", 100));
    texts.push_back(repeat("a*(x-", 60) + "n" + repeat(")", 60));
    texts.push_back(repeat("max(1,", 50) + "z" + repeat(")", 50));
    const char* const alphabet = "0123456789.eaxnz_-+*/%&|^~!=<>?:,() sincospowmaxsqrt";
    const size_t letters = std::strlen(alphabet);
    unsigned seed = 777;
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        for (int i = 0, length = 1 + n % 48; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += alphabet[(seed >> 16) % letters];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Released on every way out, failed assertions included.
        struct Compiled
        {
            T_Parser parser;
            ~Compiled() { cleanup(&parser); }
        } compiled;
        T_Parser& parser = compiled.parser;
        parser.text = text.c_str();
        parse(&parser);
        ReadLog walkLog{base, {}};
        setVarFunc(&parser, loggedLookup);
        setDataSource(&parser, &walkLog);
        const double expected = walked(&parser);
        const int cursor = stackCursor(parser.outputStack);
        ReadLog log{base, {}};
        setDataSource(&parser, &log);
        const double first = evaluate(&parser);
        // pop goes on from where evaluation stopped.
        ASSERT_EQ(stackCursor(parser.outputStack), cursor);
        const double second = evaluate(&parser);
        ASSERT_EQ(bitsOf(first), bitsOf(expected)) << first << " walked " << expected;
        ASSERT_EQ(bitsOf(second), bitsOf(expected));
        ASSERT_EQ(log.reads.size(), 2 * walkLog.reads.size());
        ASSERT_TRUE(std::equal(walkLog.reads.begin(), walkLog.reads.end(), log.reads.begin()));

        // Bound places read the same numbers; absent names bind to 0.
        Values bound = base;
        setSlotFunc(&parser, bind);
        setDataSource(&parser, &bound);
        setVarFunc(&parser, nullptr);
        evaluate(&parser);
        ASSERT_EQ(bitsOf(evaluate(&parser)), bitsOf(expected));
    }
}

TEST(FormulaTest, BoundPlacesFollowTheirValuesAndRebindOnRequest)
{
    Values first{{"a", 2}, {"b", 5}};
    T_Parser parser;
    parser.text = "a*10+b";
    parse(&parser);
    setSlotFunc(&parser, bind);
    setDataSource(&parser, &first);
    EXPECT_EQ(evaluate(&parser), 25);
    first["a"] = 3;
    EXPECT_EQ(evaluate(&parser), 35);

    // Another table: places of the first one are dropped.
    Values second{{"a", 1}};
    setDataSource(&parser, &second);
    EXPECT_EQ(evaluate(&parser), 10);
    EXPECT_EQ(second.count("b"), 1u);
    second["b"] = 4;
    EXPECT_EQ(evaluate(&parser), 14);

    // A binding without a place falls back to the name, then to 1.
    setSlotFunc(&parser, [](void*, const char*) -> double* { return nullptr; });
    EXPECT_EQ(evaluate(&parser), 11);
    setVarFunc(&parser, lookup);
    EXPECT_EQ(evaluate(&parser), 14);

    // A new parse starts a new program.
    parser.text = "b-a";
    parse(&parser);
    setVarFunc(&parser, lookup);
    setDataSource(&parser, &second);
    EXPECT_EQ(evaluate(&parser), 3);
    cleanup(&parser);
}
