/*
 * Holds the source tree to its include table and its list of forbidden calls, and tests the code
 * that reads and applies both. The first tests run the project's own rule files over the real tree
 * and turn each finding into a failure of its own. The fixture tests plant a few files in a
 * temporary folder, run the same readers and finders there, and compare the described findings
 * with the expected text. Cases in a loop share that folder, so a planted offender is removed
 * before the next case, while the supporting headers stay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "forbidden_texts.h"
#include "include_layers.h"
#include "rtl/tests/test_files.h"

namespace layers {
namespace {

namespace fs = std::filesystem;

// M7_SOURCE_DIR is a macro that has to be defined when this file is compiled. The normalising
// works on the text of the path alone and drops parts such as "a/..", without looking at the disk.
const fs::path kSourceRoot = fs::path(M7_SOURCE_DIR).lexically_normal();
const fs::path kTable = kSourceRoot / "tests/layers/layers.txt";
const fs::path kTextRules = kSourceRoot / "tests/layers/forbidden_texts.txt";

// Works for breaches and forbidden uses alike, since the element type picks the overload of
// Describe. The order of the findings is kept and an empty list gives an empty list, which the
// tests below read as success.
template <class Found>
std::vector<std::string> Described(const std::vector<Found>& found) {
  std::vector<std::string> lines;
  for (const Found& one : found) lines.push_back(Describe(one));
  return lines;
}

// The top folders the table's rows name.
std::vector<std::string> TopFolders(const LayerTable& table) {
  // The set folds rows that share a top folder and sorts the names: velquor/core, velquor/tests
  // and common give common, velquor. For a row without a slash find returns npos, so substr keeps
  // the whole name.
  std::set<std::string> folders;
  for (const auto& [row, allowed] : table.allowed) folders.insert(row.substr(0, row.find('/')));
  return {folders.begin(), folders.end()};
}

// ADD_FAILURE does not end the test, so one run lists every breach found instead of stopping at
// the first. A table that cannot be read throws, and the test fails on that too.
TEST(LayersTest, EveryIncludeOfTheTreeKeepsToTheTable) {
  const std::vector<Breach> breaches = FindBreaches(kSourceRoot, ReadLayerTable(kTable));
  for (const std::string& line : Described(breaches)) ADD_FAILURE() << line;
}

// A circle would let folders include each other by way of others, which the include check cannot
// notice because each single step is allowed by its row. On failure the message prints the rows of
// the circle in order.
TEST(LayersTest, TheTableMakesNoCircle) {
  const std::vector<std::string> circle = FindCircle(ReadLayerTable(kTable));
  EXPECT_TRUE(circle.empty()) << ::testing::PrintToString(circle);
}

TEST(LayersTest, NoFileOfTheTreeMakesAForbiddenCall) {
  // The search covers the folders that have rows in the include table, so the two rule files work
  // together: the layer table says where to look, the text rules say what for.
  const std::vector<ForbiddenUse> uses =
      FindForbiddenUses(kSourceRoot, TopFolders(ReadLayerTable(kTable)), ReadTextRules(kTextRules));
  for (const std::string& line : Described(uses)) ADD_FAILURE() << line;
}

// A tree of a few files, checked against the project's own table or a table of the test.
class LayersFixtureTest : public ::testing::Test {
protected:
  // Parent folders are created first, so a case can name a path as deep as it likes. For a file at
  // the root the parent is the temporary folder itself, and creating a folder that exists does
  // nothing. Several tests write one name again and again, so a write has to replace the earlier
  // text.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(folder.File(path)).parent_path());
    rtl::testing::WriteBytes(folder.File(path), text);
  }
  // Each breach up to its rule: which file reaches which, whatever else the rows allow.
  std::vector<std::string> Check(const fs::path& table) {
    // The table is read afresh for each check, so a rewritten layers.txt takes effect at once. The
    // whole temporary tree is searched, not just the file of the case, hence a supporting header
    // that broke a rule would show up in every case.
    std::vector<std::string> lines = Described(FindBreaches(folder.Path(), ReadLayerTable(table)));
    // Cuts at the first "; ", so an expected text ends with "reaches common/c.h" and stays valid
    // when the table's permissions change. A line without "; " is kept whole, because find then
    // returns npos.
    for (std::string& line : lines) line = line.substr(0, line.find("; "));
    return lines;
  }
  // The file stays in the folder after the call, so a test may ignore the returned table and hand
  // the path to CheckCases instead. A row that cannot be read throws from here and ends the test.
  LayerTable TableOf(const std::string& text) {
    Write("layers.txt", text);
    return ReadLayerTable(folder.File("layers.txt"));
  }

  // One string holds the expectation, so a file planted by a case may have one breach at most. The
  // pointer is dereferenced to test for the empty text and must not be null.
  struct Case {
    const char* file;
    const char* text;
    const char* breach;  // empty: allowed
  };
  // Each case's file alone in the tree beside the given files.
  void CheckCases(const fs::path& table, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // The order matters: write, check, remove. A file left behind would add its breach to the
      // results of the cases after it. EXPECT_EQ lets the loop go on after a mismatch, so the file
      // is removed then as well.
      Write(c.file, c.text);
      // The first character decides: "" starts with the terminating zero and gives an empty list,
      // any other text a list of exactly that one line.
      const std::vector<std::string> expected = *c.breach ? std::vector<std::string>{c.breach} : std::vector<std::string>{};
      EXPECT_EQ(Check(table), expected) << c.file;
      fs::remove(folder.File(c.file));
    }
  }

  // GoogleTest builds a new fixture object for each test, so tests do not see one another's files;
  // only the cases within a test share the folder.
  rtl::testing::TempFolder folder;
};

TEST_F(LayersFixtureTest, IncludesAreResolvedAsTheCompilerDoesAndCheckedByTheirLayer) {
  // These headers are empty, so they include nothing and cannot cause breaches themselves. They
  // exist because a breach can only be reported as reaching a file if the include resolves to one:
  // "rtl/r.h" is found under platform/, and "r.h" is found beside platform/rtl/a.cpp.
  Write("platform/rtl/r.h", "");
  Write("platform/vcl/kernel/application.h", "");
  Write("common/c.h", "");
  Write("common/tests/helper.h", "");
  // The relative include in carravel/core/tests climbs three folders to the root and comes down to
  // this file. The breach names the plain path velquor/core/v.h, so climbing with ".." gets round
  // no rule.
  Write("velquor/core/v.h", "");
  Write("carravel/core/k.h", "");
  // Makes the "host/h.h" case telling: from controls/a.cpp the include is tried as
  // controls/host/h.h, platform/host/h.h and host/h.h, none of which exists. That this header ends
  // in the same text does not count, and the quoted include is reported as naming no file.
  Write("tools/host/h.h", "");
  Write("ostrane/login/l.h", "");
  Write("ostrane/modules/m.h", "");
  Write("platform/host/scripted/s.h", "");
  Write("velquor/core/tests/t.h", "");
  CheckCases(kTable, {
      {"common/a.cpp", "#include \"rtl/r.h\"\n", ""},                  // through platform/
      {"common/tests/b.cpp", "#include \"helper.h\"\n", ""},            // through its own folder
      {"velquor/core/a.cpp", "#include \"v.h\"\n#include <string>\n", ""},
      {"velquor/core/b.cpp", "#include \"common/c.h\"\n", ""},
      {"tools/host/a.cpp", "#include \"carravel/core/k.h\"\n", ""},     // tools include what they host
      {"platform/rtl/a.cpp", "#include \"r.h\"\n\n  #  include \"common/c.h\"\n",
       "platform/rtl/a.cpp:3: includes \"common/c.h\": reaches common/c.h"},
      // Inside the platform the runtime is at the bottom, written from platform/ as the others are.
      {"platform/rtl/b.cpp", "#include \"vcl/kernel/application.h\"\n",
       "platform/rtl/b.cpp:1: includes \"vcl/kernel/application.h\": reaches platform/vcl/kernel/application.h"},
      {"platform/vcl/a.cpp", "#include \"rtl/r.h\"\n#include \"kernel/application.h\"\n", ""},
      {"platform/vcl/b.cpp", "#include \"host/scripted/s.h\"\n",
       "platform/vcl/b.cpp:1: includes \"host/scripted/s.h\": reaches platform/host/scripted/s.h"},
      {"velquor/core/c.cpp", "#include \"carravel/core/k.h\"\n",
       "velquor/core/c.cpp:1: includes \"carravel/core/k.h\": reaches carravel/core/k.h"},
      {"carravel/core/tests/a.cpp", "#include \"../../../velquor/core/v.h\"\n",
       "carravel/core/tests/a.cpp:1: includes \"../../../velquor/core/v.h\": reaches velquor/core/v.h"},
      {"common/d.cpp", "#include <common/c.h>\n#include <carravel/core/k.h>\n",
       "common/d.cpp:2: includes \"carravel/core/k.h\": reaches carravel/core/k.h"},
      {"ostrane/login/a.cpp", "#include \"ostrane/modules/m.h\"\n", ""},  // a plug-in uses its module forms
      {"pellidor/a.cpp", "#include \"ostrane/modules/m.h\"\n", ""},       // and so does the portal
      {"pellidor/b.cpp", "#include \"ostrane/login/l.h\"\n",
       "pellidor/b.cpp:1: includes \"ostrane/login/l.h\": reaches ostrane/login/l.h"},
      {"ostrane/modules/a/b.cpp", "#include \"ostrane/login/l.h\"\n",
       "ostrane/modules/a/b.cpp:1: includes \"ostrane/login/l.h\": reaches ostrane/login/l.h"},
      // The managers' stand-ins serve the host program and the plug-ins' tests, never a plug-in's code.
      {"velquor/core/d.cpp", "#include \"host/scripted/s.h\"\n",
       "velquor/core/d.cpp:1: includes \"host/scripted/s.h\": reaches platform/host/scripted/s.h"},
      {"velquor/core/tests/e.cpp", "#include \"host/scripted/s.h\"\n#include \"t.h\"\n#include \"velquor/core/v.h\"\n", ""},
      {"velquor/core/f.cpp", "#include \"velquor/core/tests/t.h\"\n",
       "velquor/core/f.cpp:1: includes \"velquor/core/tests/t.h\": reaches velquor/core/tests/t.h"},
      {"velquor/tests.cpp", "#include \"host/scripted/s.h\"\n",
       "velquor/tests.cpp:1: includes \"host/scripted/s.h\": reaches platform/host/scripted/s.h"},
      {"controls/a.cpp", "#include \"host/h.h\"\n",
       "controls/a.cpp:1: includes \"host/h.h\": names no file of the tree"},
      {"controls/b.cpp", "#include \"forms/frmBase_bind.h\"\n", ""},  // the build writes it
  });
}

// Carravel's folders are a stack (plugin over services over system over transport over data over core), and
// the shared libraries below the plug-ins include only what lies below them.
TEST_F(LayersFixtureTest, CarravelAndTheSharedLibrariesIncludeOnlyWhatLiesBelowThem) {
  // One header for each layer gives every row something to reach. Includes may skip layers on the
  // way down, as carravel/plugin does to carravel/data, but a single step up, as from
  // carravel/core to carravel/data, is a breach.
  Write("platform/rtl/r.h", "");
  Write("common/c.h", "");
  Write("controls/k.h", "");
  Write("dialogs/d.h", "");
  Write("velquor/core/v.h", "");
  Write("carravel/core/k.h", "");
  Write("carravel/data/d.h", "");
  Write("carravel/transport/t.h", "");
  Write("carravel/system/y.h", "");
  Write("carravel/services/s.h", "");
  Write("carravel/plugin/p.h", "");
  Write("carravel/system/tests/fixture.h", "");
  Write("common/daily_log/files.h", "");
  Write("common/sync_task/workers.h", "");
  // Unlike the pair in common, these siblings are ordered: pop_search_tree may include
  // drop_down_box, and the opposite direction is a breach. Allowing both would make a circle.
  Write("controls/drop_down_box/box.h", "");
  Write("controls/pop_search_tree/tree.h", "");
  CheckCases(kTable, {
      {"carravel/data/a.cpp", "#include \"velquor/core/v.h\"\n",
       "carravel/data/a.cpp:1: includes \"velquor/core/v.h\": reaches velquor/core/v.h"},
      {"carravel/data/b.cpp", "#include \"carravel/core/k.h\"\n#include \"common/c.h\"\n", ""},
      {"carravel/data/c.cpp", "#include \"carravel/system/y.h\"\n",
       "carravel/data/c.cpp:1: includes \"carravel/system/y.h\": reaches carravel/system/y.h"},
      {"carravel/core/a.cpp", "#include \"carravel/data/d.h\"\n",
       "carravel/core/a.cpp:1: includes \"carravel/data/d.h\": reaches carravel/data/d.h"},
      {"carravel/transport/a.cpp", "#include \"carravel/data/d.h\"\n#include \"carravel/core/k.h\"\n", ""},
      {"carravel/transport/b.cpp", "#include \"carravel/services/s.h\"\n",
       "carravel/transport/b.cpp:1: includes \"carravel/services/s.h\": reaches carravel/services/s.h"},
      {"carravel/system/a.cpp", "#include \"carravel/transport/t.h\"\n", ""},
      {"carravel/system/b.cpp", "#include \"carravel/services/s.h\"\n",
       "carravel/system/b.cpp:1: includes \"carravel/services/s.h\": reaches carravel/services/s.h"},
      {"carravel/services/a.cpp", "#include \"carravel/system/y.h\"\n#include \"dialogs/d.h\"\n", ""},
      {"carravel/services/b.cpp", "#include \"carravel/plugin/p.h\"\n",
       "carravel/services/b.cpp:1: includes \"carravel/plugin/p.h\": reaches carravel/plugin/p.h"},
      {"carravel/plugin/a.cpp", "#include \"carravel/services/s.h\"\n#include \"carravel/data/d.h\"\n", ""},
      // Tests reach across the folders, and to one another's fixtures, never into a plug-in.
      {"carravel/data/tests/a.cpp", "#include \"carravel/system/tests/fixture.h\"\n#include \"carravel/plugin/p.h\"\n", ""},
      {"carravel/data/tests/b.cpp", "#include \"velquor/core/v.h\"\n",
       "carravel/data/tests/b.cpp:1: includes \"velquor/core/v.h\": reaches velquor/core/v.h"},
      {"common/a.cpp", "#include \"controls/k.h\"\n", "common/a.cpp:1: includes \"controls/k.h\": reaches controls/k.h"},
      // A folder's own sub-folder reaches the folder's files, not the sub-folders beside it.
      {"common/sync_task/a.cpp", "#include \"common/c.h\"\n#include \"common/daily_log/files.h\"\n",
       "common/sync_task/a.cpp:2: includes \"common/daily_log/files.h\": reaches common/daily_log/files.h"},
      {"common/daily_log/a.cpp", "#include \"common/c.h\"\n#include \"common/sync_task/workers.h\"\n",
       "common/daily_log/a.cpp:2: includes \"common/sync_task/workers.h\": reaches common/sync_task/workers.h"},
      {"velquor/core/a.cpp", "#include \"common/sync_task/workers.h\"\n#include \"controls/pop_search_tree/tree.h\"\n", ""},
      {"controls/pop_search_tree/a.cpp", "#include \"controls/drop_down_box/box.h\"\n#include \"controls/k.h\"\n", ""},
      {"controls/drop_down_box/a.cpp", "#include \"controls/pop_search_tree/tree.h\"\n",
       "controls/drop_down_box/a.cpp:1: includes \"controls/pop_search_tree/tree.h\": reaches "
       "controls/pop_search_tree/tree.h"},
      {"controls/a.cpp", "#include \"common/c.h\"\n", ""},
      {"controls/b.cpp", "#include \"dialogs/d.h\"\n", "controls/b.cpp:1: includes \"dialogs/d.h\": reaches dialogs/d.h"},
      {"dialogs/a.cpp", "#include \"controls/k.h\"\n#include \"common/c.h\"\n", ""},
      {"dialogs/b.cpp", "#include \"carravel/core/k.h\"\n",
       "dialogs/b.cpp:1: includes \"carravel/core/k.h\": reaches carravel/core/k.h"},
      {"dialogs/tests/a.cpp", "#include \"velquor/core/v.h\"\n",
       "dialogs/tests/a.cpp:1: includes \"velquor/core/v.h\": reaches velquor/core/v.h"},
  });
}

// Features of a plug-in as siblings over its kit: rows of sub-folders, a tests row, a private row.
TEST_F(LayersFixtureTest, SubFolderRowsKeepSiblingsApart) {
  // The result is dropped because CheckCases reads the file again by its path. No row but
  // velquor/payment and velquor/tests reaches payment: the velquor row lists core and declaration
  // only, so velquor/plugin2.cpp is refused although payment lies under its own folder.
  TableOf(
      "platform:\n"
      "platform/rtl:\n"
      "private platform/host/scripted: platform\n"
      "velquor: velquor/core velquor/declaration platform\n"
      "velquor/core: platform\n"
      "velquor/declaration: velquor/core platform\n"
      "velquor/payment: velquor/core platform\n"
      "velquor/tests: velquor platform platform/host/scripted\n");
  Write("platform/rtl/r.h", "");
  Write("platform/host/scripted/s.h", "");
  Write("velquor/core/k.h", "");
  // Lies in a tests folder, so the velquor/tests row holds it. A declaration source may include
  // velquor/core but not this header, while a declaration test shares its row and may.
  Write("velquor/core/tests/kit_fixture.h", "");
  Write("velquor/declaration/d.h", "");
  Write("velquor/payment/p.h", "");
  // The same file TableOf wrote above; the path is built again because TableOf returns the table
  // read, not where it lies.
  const fs::path table = folder.File("layers.txt");
  CheckCases(table, {
      {"velquor/declaration/a.cpp", "#include \"velquor/core/k.h\"\n#include \"rtl/r.h\"\n#include \"d.h\"\n", ""},
      {"velquor/declaration/b.cpp", "#include \"velquor/payment/p.h\"\n",
       "velquor/declaration/b.cpp:1: includes \"velquor/payment/p.h\": reaches velquor/payment/p.h"},
      {"velquor/core/a.cpp", "#include \"velquor/declaration/d.h\"\n",
       "velquor/core/a.cpp:1: includes \"velquor/declaration/d.h\": reaches velquor/declaration/d.h"},
      // Naming a folder leaves out its private rows and its tests.
      {"velquor/declaration/c.cpp", "#include \"host/scripted/s.h\"\n",
       "velquor/declaration/c.cpp:1: includes \"host/scripted/s.h\": reaches platform/host/scripted/s.h"},
      {"velquor/declaration/e.cpp", "#include \"velquor/core/tests/kit_fixture.h\"\n",
       "velquor/declaration/e.cpp:1: includes \"velquor/core/tests/kit_fixture.h\": reaches "
       "velquor/core/tests/kit_fixture.h"},
      // The tests row holds a feature's tests before the feature's own row.
      {"velquor/declaration/tests/a.cpp",
       "#include \"host/scripted/s.h\"\n#include \"velquor/core/tests/kit_fixture.h\"\n#include \"velquor/payment/p.h\"\n", ""},
      // The plug-in's own row assembles the features it names.
      {"velquor/plugin.cpp", "#include \"velquor/declaration/d.h\"\n", ""},
      {"velquor/plugin2.cpp", "#include \"velquor/payment/p.h\"\n",
       "velquor/plugin2.cpp:1: includes \"velquor/payment/p.h\": reaches velquor/payment/p.h"},
  });
}

TEST_F(LayersFixtureTest, ACircleOfRowsIsFound) {
  // Hides the fixture's Case within this test, as the expectation here is a list of rows and not
  // one line of text.
  struct Case {
    const char* table;
    std::vector<std::string> circle;
  };
  // In the second table a includes c, c includes b and b includes a, which gives a, c, b, a. In
  // the third, x names y and thereby reaches y/z, whose row names x; y itself allows nothing and
  // does not appear. The last table has no circle although tools may include anything and lib
  // names tools, so an open row adds no edge.
  const Case cases[] = {
      {"a:\nb: a\nc: a b\n", {}},
      {"a: c\nb: a\nc: b\n", {"a", "c", "b", "a"}},
      // Naming a folder names the rows under it.
      {"x: y\ny:\ny/z: x\n", {"x", "y/z", "x"}},
      // A folder including its own sub-folders is no circle.
      {"host: host/scripted\nprivate host/scripted: host\n", {}},
      {"tools: *\nlib: tools\n", {}},
  };
  // The lists are compared element by element, so the starting row counts too: c, b, a, c is the
  // same circle as a, c, b, a but would fail here.
  for (const Case& c : cases) EXPECT_EQ(FindCircle(TableOf(c.table)), c.circle) << c.table;
}

// The project's rules on a few planted files.
TEST_F(LayersFixtureTest, ForbiddenCallsAreFoundOutsideTheirAllowedPlaces) {
  struct Case {
    const char* file;
    const char* text;
    const char* use;  // empty: allowed
  };
  // Most rules come with near misses that must stay allowed. A call of EndUpdate through a dot or
  // an arrow is found, but not its definition or the name EndUpdated; "%.2f" is found and "%.1f"
  // is not; text in a // comment does not count. Two amount formats on one line, as in
  // velquor/f.cpp, are expected as one use. The helper tests/e2e/c_helper.cpp counts as test code
  // by its folder, whatever its name.
  const Case cases[] = {
      {"common/a.cpp", "auto v = nlohmann::json::parse(text);\n", "common/a.cpp:1: raw JSON parsing"},
      {"velquor/tests/a_test.cpp", "\n  nlohmann::ordered_json::parse (text);\n", "velquor/tests/a_test.cpp:2: raw JSON parsing"},
      {"platform/rtl/json_parse.cpp", "return Json::parse(text);\n", ""},
      {"common/b.cpp", "// never json::parse(text) here\n", ""},
      {"common/tests/a_test.cpp", "std::this_thread::sleep_for(10ms);\n", "common/tests/a_test.cpp:1: real sleep in a test"},
      {"tests/e2e/b_test.cpp", "  while (!done) ::usleep(100);\n", "tests/e2e/b_test.cpp:1: real sleep in a test"},
      {"tests/e2e/c_helper.cpp", "sleep(1);\n", "tests/e2e/c_helper.cpp:1: real sleep in a test"},
      {"common/tests/d_test.cpp", "clock.Sleep(2000);\nworker.sleep(1);\nrtl::Sleep(5);\n", ""},
      {"common/c.cpp", "std::this_thread::sleep_for(10ms);\n", ""},  // not a test
      {"platform/rtl/tests/real_time.h", "std::this_thread::sleep_for(ms);\n", ""},
      {"velquor/b.cpp", "return it->is_string() ? it->get<std::string>() : it->dump();\n", "velquor/b.cpp:1: local JSON text reader"},
      {"common/e.cpp", "\n\nx = v.is_string()? v.get<std::string>() : \"\";\n", "common/e.cpp:3: local JSON text reader"},
      {"common/f.cpp", "if (v.is_string()) s = v.get<std::string>();\nt = rtl::JsonValueText(v);\n", ""},
      {"platform/rtl/json_member_text.cpp", "return value.is_string() ? value.get<std::string>() : value.dump();\n", ""},
      {"velquor/c.cpp", "grid_->BeginUpdate();\nFill();\ngrid_->EndUpdate();\n", "velquor/c.cpp:3: hand-paired update"},
      {"common/g.cpp", "} catch (...) {\n  list.EndUpdate ();\n", "common/g.cpp:2: hand-paired update"},
      {"common/h.cpp", "void TList::EndUpdate() {\n  update.End();\n  EndUpdated = true;\n", ""},
      {"platform/rtl/update_scope.h", "list_.EndUpdate();\n", ""},
      {"velquor/a.cpp", "grid.SetCells(1, row, rtl::Format(\"%.2n\", {total}));\n", "velquor/a.cpp:1: amount text outside the formatter"},
      {"velquor/d.cpp", "\nInform(rtl::Format(\"尚余%.2n元\", {left}));\n", "velquor/d.cpp:2: amount text outside the formatter"},
      {"common/i.cpp", "edit.SetText(rtl::Format(\"%.2f\", {0.0}));\n", "common/i.cpp:1: amount text outside the formatter"},
      {"velquor/e.cpp", "return rtl::FormatThousands(amount, 2);\n", "velquor/e.cpp:1: amount text outside the formatter"},
      {"velquor/f.cpp", "return rtl::FormatFloat(\"#,##0.00\", x) + rtl::FormatFloat(\"#0.00\", y);\n", "velquor/f.cpp:1: amount text outside the formatter"},
      {"velquor/g.cpp", "// not \"%.2n\" here\nreturn common::GroupedAmountText(total) + rtl::Format(\"%.1f\", {minutes});\n", ""},
      {"common/amount_text.cpp", "return rtl::Format(\"%.2f\", {amount});\n", ""},
      {"platform/rtl/format.cpp", "// %.2n\nif (Format(\"%.2n\", {1.0}) != \"1.00\") {}\n", ""},
      {"velquor/h.cpp", "common::GetIPlatformManager()->ShowWaitHint(\"请稍候\");\n", "velquor/h.cpp:1: raw wait hint"},
      {"common/k.cpp", "try {\n  platform->HideWaitHint ();\n", "common/k.cpp:2: raw wait hint"},
      {"common/l.cpp", "common::TWaitHint hint(\"请稍候\");\nhint.Hide();\nhint.Show(\"正在查询\");\n", ""},
      {"velquor/tests/c_test.cpp", "EXPECT_FALSE(platform->WaitHint().visible);\n", ""},
      {"common/wait_hint.cpp", "GetIPlatformManager()->HideWaitHint();\n", ""},
  };

  // Read once for all cases, from the project's own file: a change to a rule or to its allowed
  // places there may need a case changed here.
  const std::vector<TextRule> rules = ReadTextRules(kTextRules);
  for (const Case& c : cases) {
    Write(c.file, c.text);
    const std::vector<std::string> expected = *c.use ? std::vector<std::string>{c.use} : std::vector<std::string>{};
    // The list must hold the top folder of every case, or a planted use would go unseen. During
    // the first case only common exists, so the search has to cope with listed folders that are
    // absent.
    EXPECT_EQ(Described(FindForbiddenUses(folder.Path(), {"platform", "common", "velquor", "tests"}, rules)), expected)
        << c.file;
    fs::remove(folder.File(c.file));
  }
}

TEST_F(LayersFixtureTest, ARuleLineItCannotReadStopsTheCheck) {
  // In order: a rule without a pattern, an unknown scope, a broken regular expression, a rule name
  // used twice, an allowance for a rule not yet given, one without a reason, one with two folders,
  // and an unknown first word. std::regex_error derives from std::runtime_error, so the broken
  // expression meets the expectation even if its exception passes through unchanged.
  for (const char* text : {"rule a: all\n", "rule a: some: x\n", "rule a: all: (\n", "rule a: all: x\nrule a: tests: y\n",
                           "allow a: common  # why\n", "rule a: all: x\nallow a: common\n",
                           "rule a: all: x\nallow a: common tests  # why\n", "forbid a: all: x\n"}) {
    Write("rules.txt", text);
    EXPECT_THROW(ReadTextRules(folder.File("rules.txt")), std::runtime_error) << text;
  }
  Write("rules.txt", "# a comment\nrule a: tests: x#y\nallow a: common/tests  # its own reason\n");
  const std::vector<TextRule> rules = ReadTextRules(folder.File("rules.txt"));
  // An ASSERT, because the lines after it index rules[0], which is undefined behaviour on an empty
  // list. The allow line adds to rule a and makes no rule of its own, hence one rule from three
  // lines.
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_TRUE(rules[0].testsOnly);
  EXPECT_TRUE(std::regex_search("x#y", rules[0].pattern));
  // The reason after the # is required but is not part of the folder: the stored place is
  // common/tests without trailing blanks.
  EXPECT_EQ(rules[0].allowed, std::vector<std::string>{"common/tests"});
}

TEST_F(LayersFixtureTest, ATableRowItCannotReadStopsTheCheck) {
  // In order: no colon, a folder named that has no row, a row given twice, an empty row name, an
  // unknown word before the name, and two names after private. The second means a misspelt folder
  // in a row stops the check instead of silently allowing nothing.
  for (const char* text : {"common platform\n", "a: b\n", "a:\na: \n", ": a\n", "open a: b\n", "private a b:\n"}) {
    Write("layers.txt", text);
    EXPECT_THROW(ReadLayerTable(folder.File("layers.txt")), std::runtime_error) << text;
  }
  const LayerTable table =
      TableOf("# a comment\nplatform:\ncommon: platform  # below\ntools: *\nprivate common/x: common\ngenerated: forms\n");
  // The remark after the # is cut off, leaving platform alone. If the row were missing, at would
  // throw and fail the test, where operator[] is not available on a const map.
  EXPECT_EQ(table.allowed.at("common"), std::set<std::string>{"platform"});
  EXPECT_EQ(table.open, std::set<std::string>{"tools"});
  // The word private only marks the row; the name kept is common/x, the form in which other rows
  // name it.
  EXPECT_EQ(table.privateRows, std::set<std::string>{"common/x"});
  EXPECT_EQ(table.generated, std::set<std::string>{"forms"});
  // The generated row is a directive and must not become a folder, or TopFolders would hand a
  // folder called generated to the search for forbidden calls.
  EXPECT_EQ(table.allowed.count("generated"), 0u);
}

}  // namespace
}  // namespace layers
