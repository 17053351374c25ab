// SPDX-License-Identifier: GPL-3.0-or-later
// The per-render-id table of the batches: lookup by index, the id cap and
// the walk order.
#include "OpenGL/GlIdTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quarn2D::OpenGL;

namespace {

// Each record counts how often its id was filed; an int keeps the table at
// the cap small.
using Table = GlIdTable<int>;
constexpr int kMax = Table::kMaxId;

// Files each id, returning what was printed.
std::string fileAll(Table& table, const std::vector<int>& ids)
{
    testing::internal::CaptureStdout();
    for (int id : ids) {
        if (int* record = table.file(id, "Batch::add"))
            ++*record;
    }
    return testing::internal::GetCapturedStdout();
}

std::vector<int> walked(const Table& table)
{
    std::vector<int> ids;
    table.forEachId([&ids](int id) { ids.push_back(id); });
    return ids;
}

} // namespace

TEST(GlIdTableTest, FilesLooksUpAndWalksInIdOrder)
{
    struct Case
    {
        const char* name;
        std::vector<int> filed;
        std::vector<int> expected;
        std::string printed;
        int filedLast = 1;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}, ""},
        {"far apart, filed in reverse", {70000, 3, 0}, {0, 3, 70000}, ""},
        {"the cap itself is kept", {kMax, 1}, {1, kMax}, ""},
        {"beyond the cap", {2, kMax + 1, 5},
         {2, 5}, "Batch::add: render id " + std::to_string(kMax + 1) + " out of range, not filed\n"},
        {"negative", {-1, 4}, {4}, "Batch::add: render id -1 out of range, not filed\n"},
        {"an id filed twice keeps one record", {7, 7}, {7}, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        EXPECT_EQ(fileAll(table, c.filed), c.printed);
        EXPECT_EQ(walked(table), c.expected);
        EXPECT_EQ(table.ids(), c.expected);
        EXPECT_EQ(table.size(), c.expected.size());
        for (int id : c.expected) {
            ASSERT_NE(table.find(id), nullptr) << id;
        }
        if (!c.expected.empty()) {
            EXPECT_EQ(*table.find(c.expected.back()), c.filedLast);
        }
    }
}

TEST(GlIdTableTest, MissingIdsHaveNoRecord)
{
    Table table;
    fileAll(table, {2, 9});
    for (int id : {-1, 0, 1, 3, 8, 10, kMax, kMax + 1})
        EXPECT_EQ(table.find(id), nullptr) << id;
}

// A draw files the id it asks for, silently, and refuses what file() refuses.
TEST(GlIdTableTest, TouchFilesAnEmptyRecordWithoutALine)
{
    Table table;
    testing::internal::CaptureStdout();
    int* record = table.touch(5);
    EXPECT_EQ(table.touch(-3), nullptr);
    EXPECT_EQ(table.touch(kMax + 1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, 0);
    EXPECT_EQ(table.find(5), record);
    EXPECT_EQ(table.ids(), std::vector<int>{5});
}

// A frame refills the table from scratch: no record of the last frame may
// survive into the next, not even for an id filed again.
TEST(GlIdTableTest, ClearThenRefillStartsFromEmptyRecords)
{
    Table table;
    fileAll(table, {0, 1, 500});
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(500), nullptr);
    EXPECT_EQ(walked(table), std::vector<int>{});

    fileAll(table, {1, 3});
    EXPECT_EQ(walked(table), (std::vector<int>{1, 3}));
    ASSERT_NE(table.find(1), nullptr);
    EXPECT_EQ(*table.find(1), 1);
    EXPECT_EQ(table.find(500), nullptr);
}

// Drawing inside the walk may file the drawn id; the walk still sees each id
// once.
TEST(GlIdTableTest, WalkToleratesTouchingTheVisitedId)
{
    Table table;
    fileAll(table, {0, 4, 8});
    std::vector<int> seen;
    table.forEachId([&](int id) {
        table.touch(id);
        seen.push_back(id);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 8}));
}
