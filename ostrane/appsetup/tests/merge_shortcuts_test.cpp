// The merged shortcut set: one program group with the program and both uninstall shortcuts, the old
// groups gone, one desktop shortcut; nothing moved on a desktop when no group shortcut was there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ostrane/appsetup/merge_shortcuts.h"
#include "rtl/tests/test_files.h"

namespace ostrane {
namespace {

namespace fs = std::filesystem;

// The tests lay out fake shortcut files in a temporary folder, run the merge on it and compare the
// resulting folder listings. Place writes the starting files, Folders tells the merge where the
// program groups and the two desktops are, and Listing reads back what is left. File contents
// stand for a shortcut's origin, so a test can tell which of two candidates ended up under the
// merged name.
constexpr char kEmployer[] = "单位Halvenor";
constexpr char kAgent[] = "Dorrance";

class MergeShortcutsTest : public ::testing::Test {
protected:
  ShortcutFolders Folders() const {
    // The paths end in a slash, and the order is program groups, the user's desktop, then the
    // all-users desktop.
    return {folder_.Path() + "/Programs/", folder_.Path() + "/Desktop/", folder_.Path() + "/Public/"};
  }
  // The parent folders are made on demand, so naming a file is enough to create its group. Tests
  // that care which source wins pass a distinct content.
  void Place(const std::string& relative, const std::string& content = "lnk") {
    const fs::path file = folder_.Path() + "/" + relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << content;
  }
  std::vector<std::string> Listing(const std::string& relative) const {
    std::vector<std::string> names;
    const fs::path folder = folder_.Path() + "/" + relative;
    // A folder that does not exist lists as empty, because the recursive iterator would throw on
    // it.
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      names.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    // Directory iteration has no fixed order, so the names are sorted to be comparable. Folders
    // are listed as well as files, which lets a test see that an emptied group is gone.
    std::sort(names.begin(), names.end());
    return names;
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(MergeShortcutsTest, BothEditionsBecomeOneSet) {
  Place("Programs/单位Halvenor/单位Halvenor.lnk", "employer");
  Place("Programs/单位Halvenor/卸载 单位Halvenor.lnk");
  Place("Programs/Dorrance/Dorrance.lnk", "agent");
  Place("Programs/Dorrance/卸载 Dorrance.lnk");
  Place("Desktop/单位Halvenor.lnk", "employer");
  Place("Desktop/Dorrance.lnk", "agent");
  // This file already holds the merged name. The desktop check below reads "agent", which shows
  // that the moved shortcut replaces it.
  Place("Desktop/Halvenor.lnk", "stale");
  Place("Public/Dorrance.lnk", "agent");

  // The program's own title goes first and the other edition's second. Swapping them would change
  // which edition's shortcut is kept.
  EXPECT_TRUE(MergeShortcutsIn(Folders(), kAgent, kEmployer));
  EXPECT_EQ(Listing("Programs"), (std::vector<std::string>{"Halvenor", "Halvenor/Halvenor.lnk",
                                                           "Halvenor/卸载 Halvenor(代征).lnk",
                                                           "Halvenor/卸载 Halvenor(单位).lnk"}));
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.Path() + "/Programs/Halvenor/Halvenor.lnk"), "agent");  // own title first
  EXPECT_EQ(Listing("Desktop"), std::vector<std::string>{"Halvenor.lnk"});
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.Path() + "/Desktop/Halvenor.lnk"), "agent");
  EXPECT_EQ(Listing("Public"), std::vector<std::string>{"Dorrance.lnk"});  // the user's desktop sufficed
}

TEST_F(MergeShortcutsTest, TheAllUsersDesktopServesWhenTheUsersHasNone) {
  Place("Programs/单位Halvenor/单位Halvenor.lnk");
  // This uninstall shortcut already sits in the merged group under another spelling, with two
  // spaces and the verb last. It is expected to be renamed to the common form.
  Place("Programs/Halvenor/单位Halvenor  卸载.lnk");
  Place("Public/单位Halvenor.lnk");
  EXPECT_TRUE(MergeShortcutsIn(Folders(), kAgent, kEmployer));
  EXPECT_EQ(Listing("Programs/Halvenor"), (std::vector<std::string>{"Halvenor.lnk", "卸载 Halvenor(单位).lnk"}));
  EXPECT_EQ(Listing("Public"), std::vector<std::string>{"Halvenor.lnk"});
  // Once merged, no title's shortcut is left to move.
  EXPECT_FALSE(MergeShortcutsIn(Folders(), kAgent, kEmployer));
  EXPECT_EQ(Listing("Public"), std::vector<std::string>{"Halvenor.lnk"});
}

TEST_F(MergeShortcutsTest, WithoutAGroupShortcutNoDesktopShortcutMoves) {
  // Only an uninstall shortcut is in the group, with no program shortcut, so the merge has nothing
  // to build a merged group from and reports false.
  Place("Programs/Dorrance/卸载 Dorrance.lnk");
  Place("Desktop/Dorrance.lnk");
  EXPECT_FALSE(MergeShortcutsIn(Folders(), kAgent, kEmployer));
  EXPECT_EQ(Listing("Desktop"), std::vector<std::string>{"Dorrance.lnk"});
  // The uninstall shortcut has no merged group to go to: its group stays.
  EXPECT_EQ(Listing("Programs"), (std::vector<std::string>{"Dorrance", "Dorrance/卸载 Dorrance.lnk"}));
}

}  // namespace
}  // namespace ostrane
