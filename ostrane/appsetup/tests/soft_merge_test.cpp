// Which edition runs, whether the other one is installed, and merge mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ostrane/appsetup/soft_merge.h"
#include "rtl/tests/test_files.h"
#include "win/path.h"
#include "win/registry.h"

namespace ostrane {
namespace {

// The first three tests feed tables of inputs to the pure rules: which edition a program is, which
// handle a command line carries and whether merge mode applies. The fixture tests then run
// TSoftMerge against two temporary installations, with the application folder and the registry
// redirected to them. Configuration files are rewritten between calls on the same object, so its
// answers must follow the files' current content. The search for the other edition is the
// exception, as its result can depend on an earlier search.
TEST(SoftMergeRulesTest, TheEditionFollowsTheProgramThenTheModuleFolder) {
  rtl::testing::TempFolder folder;
  // The file's presence alone makes this folder an employer module folder in the table below,
  // although its path names no edition.
  std::ofstream(folder.Path() + "/orlisk_sb").put('x');
  struct Case {
    std::string program, moduleFolder;
    int edition;
  } cases[] = {
      {"/opt/a/orlisk_sbds", "/opt/AppModules/MIREX/", kAgentEdition},
      {"/opt/a/orlisk_sb", "/opt/AppModules/VORIN/", kEmployerEdition},
      {"/opt/a/m7host", "/opt/AppModules/mirex/", kEmployerEdition},
      {"/opt/a/m7host", "C:\\Jex\\AppModules\\MIREX\\", kEmployerEdition},
      {"/opt/a/m7host", "/opt/AppModules/VORIN/", kAgentEdition},
      {"/opt/a/m7host", folder.Path() + "/", kEmployerEdition},
      {"/opt/a/m7host", "", kAgentEdition},
  };
  // A program named after an edition decides at once: orlisk_sbds is the agent even in a MIREX
  // folder. For m7host the folder decides, where MIREX counts in either case and with either
  // separator, and an empty folder means agent.
  for (const Case& c : cases) EXPECT_EQ(EditionOf(c.program, c.moduleFolder), c.edition) << c.program << " " << c.moduleFolder;
}

TEST(SoftMergeRulesTest, TheMergeHandleIsTheNumberBeforeTheSemicolon) {
  struct Case {
    std::vector<std::string> params;
    intptr_t handle;
  } cases[] = {
      {{"a", "RunWithMerge=4660;"}, 4660},
      {{"RunWithMerge=12;RunWithMerge=13;"}, 12},
      {{"xRunWithMerge=77;tail"}, 77},
      {{"RunWithMerge=0;"}, 0},
      {{"RunWithMerge=4660"}, 0},
      {{"RunWithMerge=;"}, 0},
      {{"RunWithMerge=12a;"}, 0},
      {{"runwithmerge=12;"}, 0},
      {{"RunWithMerge=1;", "RunWithMerge=2;"}, 1},
      {{}, 0},
  };
  // The marker may stand anywhere in a parameter, but its case must match and the first one wins.
  // Digits must run right up to the semicolon, so "12a;" and "4660" without one both give 0.
  for (const Case& c : cases) EXPECT_EQ(MergeHostHandleOf(c.params), c.handle) << ::testing::PrintToString(c.params);
}

TEST(SoftMergeRulesTest, MergeModeComparesWholeAreaCodes) {
  // A nonzero handle is enough by itself, even with the switch off and an empty area list.
  EXPECT_TRUE(IsMergeModeFor(4660, false, "51", ""));
  EXPECT_FALSE(IsMergeModeFor(0, false, "", "51"));
  // With the switch on, an empty own area matches an empty list.
  EXPECT_TRUE(IsMergeModeFor(0, true, "", ""));
  EXPECT_TRUE(IsMergeModeFor(0, true, "51", "4403,51"));
  EXPECT_TRUE(IsMergeModeFor(0, true, "4403", "4403,51"));
  // "5" is part of "51" as text, but it is not an entry of the list, so a plain substring search
  // would wrongly pass here.
  EXPECT_FALSE(IsMergeModeFor(0, true, "5", "4403,51"));
  EXPECT_FALSE(IsMergeModeFor(0, true, "44", "4403,51"));
}

// An own installation (the application folder) and another edition's, found through the registry. This
// test program runs as the collecting-agent edition, so the other one is the employer edition.
class SoftMergeTest : public ::testing::Test {
protected:
  // Members are built before this body runs, so merge_ already exists when the folder and registry
  // are redirected. The tests depend on its methods looking them up when called.
  SoftMergeTest() {
    win::SetApplicationFolder(own_.Path() + "/");
    win::SetRegistryFile(own_.Path() + "/registry");
  }
  // This body runs before the members are destroyed, so the settings stop pointing at the
  // temporary folders while those still exist.
  ~SoftMergeTest() override {
    win::SetApplicationFolder("");
    win::SetRegistryFile("");
  }

  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }
  // Each call replaces the whole file, which lets one test go through several settings.
  void WriteDiffer(const std::string& json) { Write(own_.Path() + "/AppModules/VORIN/AppComs/Difference/Differ.json", json); }
  void WriteOwnArea(const std::string& area) {
    Write(own_.Path() + "/AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=" + area + "\r\n");
  }
  // An installation counts when the registry names its folder and the portal program is in it. A
  // failed ASSERT here leaves only this helper, and the calling test goes on.
  void InstallOther() {
    Write(other_.Path() + "/jexportalnew", "x");
    Write(other_.Path() + "/orlisk_sb", "x");
    ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "Software\\Kavrin\\22500100010000", "AppPath",
                                         other_.Path()));
  }

  rtl::testing::TempFolder own_;
  rtl::testing::TempFolder other_;
  TSoftMerge merge_;
};

TEST_F(SoftMergeTest, TheSwitchIsOnOnlyForTheTextOne) {
  ASSERT_EQ(merge_.GetEdition(), kAgentEdition);
  EXPECT_FALSE(merge_.IsMergeSwitchOn());  // no file
  // The value must be the text "1" inside an object. The number 1, an array holding the same words
  // and unparsable text all read as off.
  const std::pair<const char*, bool> cases[] = {{R"({"mergeSwitch":"1"})", true},
                                                {R"({"mergeSwitch":1})", false},
                                                {R"({"mergeSwitch":"0"})", false},
                                                {R"(["mergeSwitch","1"])", false},
                                                {"not json", false}};
  for (const auto& [json, on] : cases) {
    WriteDiffer(json);
    EXPECT_EQ(merge_.IsMergeSwitchOn(), on) << json;
  }
}

TEST_F(SoftMergeTest, WithoutTheOtherEditionNothingIsMerged) {
  // Switch and area would both allow a merge, so the false answers below come only from the other
  // edition not being found.
  WriteDiffer(R"({"mergeSwitch":"1","mergeSoft":"4403"})");
  WriteOwnArea("4403");
  EXPECT_FALSE(merge_.FindOtherEdition());
  EXPECT_EQ(merge_.GetOwnTitle(), "");
  EXPECT_FALSE(merge_.IsMergedWithOther());
  // A key whose folder lacks the portal program does not count.
  Write(other_.Path() + "/orlisk_sb", "x");
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "Software\\Kavrin\\22500100010000", "AppPath",
                                       other_.Path()));
  EXPECT_FALSE(merge_.FindOtherEdition());
}

TEST_F(SoftMergeTest, TheOtherEditionFoundMergesByAreaList) {
  InstallOther();
  WriteDiffer(R"({"mergeSwitch":"1","mergeSoft":"4403,51"})");
  WriteOwnArea("51");
  EXPECT_TRUE(merge_.FindOtherEdition());
  EXPECT_EQ(merge_.GetOwnTitle(), "Dorrance");
  EXPECT_TRUE(merge_.IsMergeMode());
  EXPECT_TRUE(merge_.IsMergedWithOther());
  // The area stays "51" while the list now ends in "5". The edition is still installed, so only
  // the whole-code comparison can turn the answer to false.
  WriteDiffer(R"({"mergeSwitch":"1","mergeSoft":"4403,5"})");
  EXPECT_FALSE(merge_.IsMergedWithOther());
}

TEST_F(SoftMergeTest, AnEmptyOwnAreaAnswersTrueOnlyOnTheFirstSearch) {
  InstallOther();
  WriteOwnArea("");
  // The order of these calls is the point of the test: the same search on the same object gives
  // true once and false afterwards.
  EXPECT_TRUE(merge_.FindOtherEdition());
  EXPECT_FALSE(merge_.FindOtherEdition());
  EXPECT_FALSE(merge_.FindOtherEdition());
}

}  // namespace
}  // namespace ostrane
