#include "host/support/readinglimits.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kvr::zolt::host {
namespace {

// The page on reading files tells what the host refuses to read with the figures of the table, rendered from it: a
// change to a limit or to the list fails here, with the text that the page should hold in place of what it has.
TEST(ReadingLimits, ReadingPageListsTheRefusalsOfTheTable)
{
    std::ifstream page(LUMIVANE_READING_PAGE);
    ASSERT_TRUE(page) << LUMIVANE_READING_PAGE;
    const std::string introduction = "`lumivane-host` refuses a file, in one line that names what it found:";
    std::string line, listed;
    bool found = false;
    while (!found && std::getline(page, line))
        found = line == introduction;
    ASSERT_TRUE(found) << "the page has no line: " << introduction;
    // A blank line, then the list, which runs to the next blank line or to the end of the page.
    ASSERT_TRUE(std::getline(page, line) && line.empty()) << "the page has no blank line after: " << introduction;
    while (std::getline(page, line) && !line.empty())
        listed += line + '\n';
    EXPECT_EQ(listed, refusalsInMarkdown()) << "the page should list, under its line \"" << introduction << "\":\n"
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
