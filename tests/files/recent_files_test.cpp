// The recent-files list: newest first, no repeats, eight at most, and a
// stored list read back safely.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "files/recent_files.h"

namespace logikon {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, NewestFirstWithoutRepeatsAndEightAtMost) {
    RecentFiles recent;
    for (int i = 1; i <= 10; ++i) recent.add("/f" + std::to_string(i) + ".KYK");
    EXPECT_EQ(recent.paths(),
              (Paths{"/f10.KYK", "/f9.KYK", "/f8.KYK", "/f7.KYK", "/f6.KYK", "/f5.KYK", "/f4.KYK", "/f3.KYK"}));
    // Opening one again moves it to the top instead of adding it twice.
    recent.add("/f5.KYK");
    EXPECT_EQ(recent.paths().front(), "/f5.KYK");
    EXPECT_EQ(recent.paths().size(), 8u);
    EXPECT_EQ(std::count(recent.paths().begin(), recent.paths().end(), "/f5.KYK"), 1);
    recent.add("");
    EXPECT_EQ(recent.paths().front(), "/f5.KYK");
}

TEST(RecentFiles, RemoveTakesOnlyThatFile) {
    RecentFiles recent(Paths{"/a.KYK", "/b.KYK", "/c.KYK"});
    EXPECT_TRUE(recent.remove("/b.KYK"));
    EXPECT_FALSE(recent.remove("/b.KYK"));
    EXPECT_EQ(recent.paths(), (Paths{"/a.KYK", "/c.KYK"}));
}

TEST(RecentFiles, StoredListIsCleanedOnLoad) {
    const RecentFiles recent(Paths{"", "/a.KYK", "/a.KYK", "/b", "/c", "/d", "/e", "/f", "/g", "/h", "/i"});
    EXPECT_EQ(recent.paths(), (Paths{"/a.KYK", "/b", "/c", "/d", "/e", "/f", "/g", "/h"}));
}

}  // namespace
}  // namespace logikon
