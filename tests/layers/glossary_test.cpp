/*
 * Holds the real tree to its glossary, then pins down on small inputs how names are cut, looked up
 * and collected. The tests on the fixture write a glossary into a temporary folder and read it
 * with the same ReadGlossary that serves the real one. Expected lists are compared whole, so a
 * missing, extra or misplaced entry fails as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "glossary_names.h"
#include "rtl/tests/test_files.h"

namespace layers {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(M7_SOURCE_DIR).lexically_normal();
const fs::path kGlossary = kRoot / "docs/glossary.md";

TEST(GlossaryTest, EveryFolderAndFileNameOfThePlugInsIsExplained) {
  const std::vector<UnknownName> unknown =
      FindUnknownNames(kRoot, {"velquor", "ostrane", "pellidor", "carravel"}, ReadGlossary(kGlossary));
  // ADD_FAILURE does not stop the test, so one run lists every unexplained name.
  for (const UnknownName& name : unknown) ADD_FAILURE() << Describe(name);
}

TEST(GlossaryTest, NamesAreCutAtSeparatorsAndDigits) {
  struct Case {
    const char* name;
    std::vector<std::string> parts;
  };
  // In "jfgz_nd_3300_tz_view.cpp" the extension goes first, then 3300 as a number, which leaves
  // four parts. In "merge-tool.v2.py" only ".py" is an extension, so "v2" stays and gives "v".
  const Case cases[] = {
      {"hdsbbbtx_view.h", {"hdsbbbtx", "view"}},
      {"njfgz_fy4403_dialog.cpp", {"njfgz", "fy", "dialog"}},
      {"v0203", {"v"}},
      {"tfsq_success32_dialog.h", {"tfsq", "success", "dialog"}},
      {"jfgz_nd_3300_tz_view.cpp", {"jfgz", "nd", "tz", "view"}},
      {"CMakeLists.txt", {"cmakelists"}},
      {"merge-tool.v2.py", {"merge", "tool", "v"}},
  };
  for (const Case& c : cases) EXPECT_EQ(NameParts(c.name), c.parts) << c.name;
}

class GlossaryFixtureTest : public ::testing::Test {
protected:
  // The file stays in the folder after the call, so a test can read it again by its name.
  Glossary GlossaryOf(const std::string& text) {
    rtl::testing::WriteBytes(folder.File("glossary.md"), text);
    return ReadGlossary(folder.File("glossary.md"));
  }

  // GoogleTest builds a new fixture object for each test, so each has a TempFolder object of its
  // own.
  rtl::testing::TempFolder folder;
};

// `xyz` and `grid` are quoted where they must not count: before the tables and after the words'
// section. `Sfxy` and `CMakeLists` carry capitals to show that case is ignored.
const char kSmallGlossary[] =
    "# Glossary\n"
    "Names like `xyz` in this text are no entries.\n"
    "| abbreviation | Chinese term | English meaning | menu code or feature folder |\n"
    "|---|---|---|---|\n"
    "| `hdsbbbtx` | 核定申报报表填写 | assessed declaration | 01-04-01-00, velquor/declaration/hdsbbbtx |\n"
    "| `Sfxy` | 三方协议 | tripartite agreement | carravel/services/sfxy |\n"
    "## Words used as they are\n"
    "`view` `dialog`, `CMakeLists`\n"
    "## After the words\n"
    "`grid`\n";

TEST_F(GlossaryFixtureTest, ANamePassesOnlyWhenEachPartIsAWordOrAnAbbreviation) {
  const Glossary glossary = GlossaryOf(kSmallGlossary);
  struct Case {
    const char* name;
    std::vector<std::string> unknown;
  };
  // "sfxy2" passes because its digit is dropped before the lookup.
  const Case cases[] = {
      {"hdsbbbtx_view.h", {}},
      {"sfxy_dialog.cpp", {}},
      {"CMakeLists.txt", {}},
      {"sfxy2", {}},
      {"hdsbbbtx_qrsb_view.h", {"qrsb"}},  // an abbreviation the glossary lacks
      {"xyz_dialog.h", {"xyz"}},           // quoted outside the tables and the words
      {"sfxy_grid.cpp", {"grid"}},         // quoted after the words' section
  };
  for (const Case& c : cases) EXPECT_EQ(UnknownParts(c.name, glossary), c.unknown) << c.name;
}

TEST_F(GlossaryFixtureTest, TheWalkNamesTheFolderOrFileAndLeavesTestDataAlone) {
  for (const char* path : {"velquor/declaration/hdsbbbtx/tests/data", "velquor/declaration/qrsb", "carravel/tests/data"}) {
    fs::create_directories(folder.File(path));
  }
  for (const char* file : {"velquor/declaration/hdsbbbtx/hdsbbbtx_view.h", "velquor/declaration/qrsb/qrsb_view.h",
                           "velquor/declaration/hdsbbbtx/tests/data/xyz_reply.xml", "carravel/tests/data/abc.xml",
                           "carravel/tests/sfxy_abc_test.cpp"}) {
    rtl::testing::WriteBytes(folder.File(file), "");
  }
  // Called for the file it writes; the result is not used. The added row stands after the last
  // heading and still counts, as rows are read in any section. Without it the folder
  // "velquor/declaration" would be reported too.
  GlossaryOf(std::string(kSmallGlossary) + "| `declaration` | 申报 | declaration | velquor/declaration |\n");
  std::vector<std::string> found;
  for (const UnknownName& name : FindUnknownNames(folder.Path(), {"velquor", "carravel"}, ReadGlossary(folder.File("glossary.md")))) {
    found.push_back(Describe(name));
  }
  // A folder is reported by itself, and the files in it only for their own names: "tests" does not
  // come back in the line for "sfxy_abc_test.cpp". Nothing from the data folders appears, though
  // "xyz" and "abc" are unknown.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "carravel/tests: \"tests\" is not in docs/glossary.md",
                       "carravel/tests/sfxy_abc_test.cpp: \"abc\" is not in docs/glossary.md",
                       "carravel/tests/sfxy_abc_test.cpp: \"test\" is not in docs/glossary.md",
                       "velquor/declaration/hdsbbbtx/tests: \"tests\" is not in docs/glossary.md",
                       "velquor/declaration/qrsb: \"qrsb\" is not in docs/glossary.md",
                       "velquor/declaration/qrsb/qrsb_view.h: \"qrsb\" is not in docs/glossary.md",
                   }));
}

TEST_F(GlossaryFixtureTest, ARowWithoutItsCellsOrGivenTwiceStopsTheCheck) {
  // In turn: two cells after the abbreviation, a blank cell, four cells, and one abbreviation
  // given twice in different case.
  for (const char* text : {"| `ab` | 甲 | a |\n", "| `ab` | 甲 |  | folder |\n", "| `ab` | 甲 | a | b | c |\n",
                           "| `ab` | 甲 | a | folder |\n| `AB` | 乙 | b | folder |\n"}) {
    EXPECT_THROW(GlossaryOf(text), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace layers
