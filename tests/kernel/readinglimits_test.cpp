#include "host/support/readinglimits.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kvr::zolt::host {
namespace {

// The README tells what the host refuses to read with the figures of the table, rendered from it: a change to a limit
// or to the list fails here, with the text that the README should hold in place of what it has.
TEST(ReadingLimits, ReadmeListsTheRefusalsOfTheTable)
{
    std::ifstream readme(LUMIVANE_README);
    ASSERT_TRUE(readme) << LUMIVANE_README;
    const std::string introduction = "- `lumivane-host` refuses a file, in one line that names what it found:";
    std::string line, listed;
    bool found = false;
    while (std::getline(readme, line) && !found)
        found = line == introduction;
    ASSERT_TRUE(found) << "the README has no line: " << introduction;
    // The list runs to the next bullet of the section.
    for (; readme && !line.starts_with("- "); std::getline(readme, line))
        listed += line + '\n';
    EXPECT_EQ(listed, refusalsInMarkdown()) << "the README should list, under its line \"" << introduction << "\":\n"
                                            << refusalsInMarkdown();
}

TEST(ReadingLimits, EachRowIsListedOnceAndSaysWhatSetsIt)
{
    std::set<const ReadingLimit*> rows;
    std::set<std::string_view> whats;
    for (const ReadingLimit* row : readingLimits()) {
        EXPECT_TRUE(rows.insert(row).second) << row->what;
        EXPECT_TRUE(whats.insert(row->what).second) << row->what;
        EXPECT_GT(row->value, 0) << row->what;
        EXPECT_FALSE(row->past.empty()) << row->what;
        EXPECT_FALSE(row->measured.empty()) << row->what;
    }
}

} // namespace
} // namespace kvr::zolt::host
