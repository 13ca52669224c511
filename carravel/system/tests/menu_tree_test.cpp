/*
 * Checks the menu on its way from XML text to the flags of a refreshed tree. ParseMenuText turns
 * the text into a flat list of codes and a JSON tree nested through subList; the tests compare the
 * tree by its MenuShape and find items without a parent in the host's error list. RefreshMenuItems
 * then writes visible, disable, check and Extend into the same tree, from a predicate on codes, a
 * semicolon-separated text and a shortcut configuration. Two tests go through the service instead,
 * writing its files before they create it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "carravel/system/tests/menu_shape.h"

#include "carravel/system/code_list.h"
#include "carravel/system/menu_file.h"
#include "carravel/system/menu_refresh.h"
#include "carravel/system/rule_file_text.h"
#include "carravel/system/syspzxx.h"
#include "carravel/system/tests/config_fixture.h"
#include "rtl/json_parse.h"
#include "rtl/text_encoding.h"

namespace {

using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;

using carravel::testing::MenuShape;

// An item hangs under the one its PARENT names wherever that stands in the text, and 00-00-00-00
// marks a root: C1 precedes P and still ends up inside it. The item without a CODE leaves no trace
// in the codes, the tree or the errors, while O, whose parent does not exist, stays in the codes
// but not in the tree.
TEST(MenuTextTest, ChildrenMayComeFirstAndOrphansAreLoggedButKeptAsCodes) {
  ConfigFolder folder;
  const char* xml = R"(<MENUS>
    <!-- comment -->
    <MENU><CODE> C1 </CODE><DISPLAYNAME>子一</DISPLAYNAME><PARENT>P</PARENT><LEVEL>2</LEVEL></MENU>
    <MENU><DISPLAYNAME>no code</DISPLAYNAME></MENU>
    <MENU><CODE>P</CODE><PARENT>00-00-00-00</PARENT></MENU>
    <MENU><CODE>C2</CODE><PARENT>P</PARENT></MENU>
    <MENU><CODE>G</CODE><PARENT>C2</PARENT></MENU>
    <MENU><CODE>O</CODE><PARENT>NOBODY</PARENT></MENU>
  </MENUS>)";
  carravel::CodeList codes;
  nlohmann::json tree;
  ASSERT_TRUE(carravel::ParseMenuText(xml, codes, tree));
  EXPECT_EQ(codes.Codes(), (std::vector<std::string>{"C1", "P", "C2", "G", "O"}));
  // The list holds C1 trimmed, but the tree keeps the blanks of the text. Hence the double space:
  // the code's own trailing blank, then the one MenuShape adds after an item.
  EXPECT_EQ(MenuShape(tree), "P[ C1  C2[G ] ] ");
  // A field the item lacks, here DETAILTIPS, comes out as an empty string, and LEVEL stays text.
  // nlohmann::json sorts members by name, so the dump can be compared whole.
  EXPECT_EQ(tree[0]["subList"][0].dump(),
            R"({"CODE":" C1 ","DETAILTIPS":"","DISPLAYNAME":"子一","LEVEL":"2","PARENT":"P","subList":[]})");
  ASSERT_EQ(ServiceHost::Instance().Errors().size(), 1u);
  EXPECT_EQ(ServiceHost::Instance().Errors()[0],
            R"(菜单配置错误：{"CODE":"O","DETAILTIPS":"","DISPLAYNAME":"","LEVEL":"","PARENT":"NOBODY","subList":[]})");

  // XML that breaks off keeps the items read before the fault.
  carravel::CodeList partial;
  // The text stops inside the second item's CODE tag. The tree still holds P from the parse above,
  // so a size of 1 also shows that the call replaces the old tree; appending would give 2.
  EXPECT_FALSE(carravel::ParseMenuText("<MENUS><MENU><CODE>A</CODE><PARENT>00-00-00-00</PARENT></MENU><MENU><CO",
                                       partial, tree));
  EXPECT_EQ(partial.Codes().front(), "A");
  EXPECT_EQ(tree.size(), 1u);
}

// The parent is the first item of its code met when the items are walked in file order, each followed by
// the children it has been given so far; items naming each other end the walk all the same.
TEST(MenuTextTest, AParentIsSoughtThroughTheItemsAndTheChildrenTheyHaveSoFar) {
  ConfigFolder folder;
  struct Case {
    const char* name;
    const char* items;
    const char* shape;
  };
  // In the first case the walk meets A, then A's child D, before the root D, so E lands in the
  // inner D. With D first in the file, the second case gives E to the root D. In the third, X and
  // Y hang on each other and reach no root, so the tree shows T alone, and the search for NOBODY
  // must still end.
  const Case cases[] = {
      {"a code met first inside an earlier item",
       "<M><CODE>A</CODE><PARENT>00-00-00-00</PARENT></M><M><CODE>D</CODE><PARENT>00-00-00-00</PARENT></M>"
       "<M><CODE>D</CODE><PARENT>A</PARENT></M><M><CODE>E</CODE><PARENT>D</PARENT></M>",
       "A[D[E ] ] D "},
      {"a code met first in file order",
       "<M><CODE>D</CODE><PARENT>00-00-00-00</PARENT></M><M><CODE>A</CODE><PARENT>00-00-00-00</PARENT></M>"
       "<M><CODE>D</CODE><PARENT>A</PARENT></M><M><CODE>E</CODE><PARENT>D</PARENT></M>",
       "D[E ] A[D ] "},
      {"items that name each other",
       "<M><CODE>T</CODE><PARENT>00-00-00-00</PARENT></M><M><CODE>X</CODE><PARENT>Y</PARENT></M>"
       "<M><CODE>Y</CODE><PARENT>X</PARENT></M><M><CODE>Z</CODE><PARENT>NOBODY</PARENT></M>",
       "T "},
  };
  for (const Case& c : cases) {
    carravel::CodeList codes;
    nlohmann::json tree;
    // The items here are M elements, not MENU, and parse all the same, so the reader does not
    // depend on that tag name.
    ASSERT_TRUE(carravel::ParseMenuText(std::string("<MENUS>") + c.items + "</MENUS>", codes, tree)) << c.name;
    EXPECT_EQ(MenuShape(tree), c.shape) << c.name;
  }
}

// A reference to a surrogate names no character: the item holding one ends the document as a fault does, so
// that every text of the tree can be written out as JSON.
TEST(MenuTextTest, AnItemWhoseTextIsNoUtf8EndsTheMenu) {
  ConfigFolder folder;
  for (const char* field : {"CODE", "DISPLAYNAME", "PARENT", "DETAILTIPS"}) {
    std::string item = "<MENU>";
    // One field per round gets the reference and the others keep good text. Both name and field
    // are char pointers, so field is wrapped in a std::string to compare characters and not
    // addresses.
    for (const auto& [name, text] : {std::pair{"CODE", "B"}, {"DISPLAYNAME", "乙"}, {"PARENT", "A"}, {"DETAILTIPS", ""}})
      item += std::string("<") + name + ">" + (name == std::string(field) ? "&#xD800;" : text) + "</" + name + ">";
    item += "</MENU>";
    carravel::CodeList codes;
    nlohmann::json tree;
    EXPECT_FALSE(carravel::ParseMenuText(
        "<MENUS><MENU><CODE>A</CODE><PARENT>00-00-00-00</PARENT></MENU>" + item + "</MENUS>", codes, tree))
        << field;
    // B is missing even when the reference sits in DETAILTIPS, the last field, after a whole CODE
    // has been read: the item is dropped as a unit.
    EXPECT_EQ(codes.Codes(), std::vector<std::string>{"A"}) << field;
    // With its default settings dump throws on a string that is not valid UTF-8, so the call
    // itself would fail if such text had been kept.
    EXPECT_EQ(tree.dump(),
              R"([{"CODE":"A","DETAILTIPS":"","DISPLAYNAME":"","LEVEL":"","PARENT":"00-00-00-00","subList":[]}])")
        << field;
  }
}

// Pins the full nesting and order of the first menu, so adding, moving or removing an item there
// means changing the expected text too. Its first code is a root without children; the NONFUNCTION
// codes are the roots that group the rest.
TEST(MenuTextTest, TheShippedMenusReadIntoTheirTrees) {
  ConfigFolder folder;
  const std::string source = std::string(M7_SOURCE_DIR) + "/resources/menus/";
  carravel::CodeList codes;
  nlohmann::json tree;
  ASSERT_TRUE(carravel::ParseMenuText(carravel::ReadRuleFile(source + "MIREXAppMnuch.xml"), codes, tree));
  EXPECT_EQ(MenuShape(tree),
            "M7300-01-01-01-00 "
            "M7300-NONFUNCTION-01[M7300-01-04-01-00 M7300-01-04-01-01 M7300-01-04-01-02 M7300-01-04-01-03 "
            "M7300-01-04-01-04 M7300-01-04-01-05 M7300-01-04-01-06 M7300-01-04-02-00 M7300-01-04-03-00 "
            "M7300-01-05-01-00 M7300-01-05-02-00 M7300-01-08-01-00 M7300-01-08-02-00 M7300-01-10-01-00 "
            "M7300-01-11-01-00 M7300-01-12-06-00 ] "
            "M7300-NONFUNCTION-02[M7300-01-02-01-00 M7300-01-02-01-01 M7300-01-02-01-02 M7300-01-14-01-00 "
            "M7300-01-14-02-00 M7300-01-14-02-01 M7300-01-14-02-02 M7300-01-20-01-00 M7300-01-20-02-00 "
            "M7300-01-22-01-00 ] "
            "M7300-NONFUNCTION-04[M7300-01-03-01-01 M7300-01-03-01-03 M7300-01-03-01-02 M7300-01-03-01-04 "
            "M7300-01-03-01-05 M7300-01-03-01-06 M7300-01-03-01-07 M7300-01-03-01-09 M7300-01-03-01-11 "
            "M7300-01-03-01-12 M7300-01-03-01-13 M7300-01-03-01-14 M7300-01-03-01-15 M7300-01-03-02-00 "
            "M7300-01-03-03-00 M7300-01-03-03-01 M7300-01-16-01-00 M7300-01-16-02-00 M7300-01-16-03-00 ] "
            "M7300-NONFUNCTION-03[M7300-01-06-01-00 M7300-01-06-03-00 M7300-01-06-04-00 M7300-01-06-05-00 "
            "M7300-01-06-09-00 M7300-01-06-09-01 M7300-01-06-09-02 M7300-01-06-10-00 M7300-01-06-11-00 "
            "M7300-01-06-12-00 M7300-01-06-13-00 M7300-01-06-17-00 M7300-01-12-01-00 M7300-01-19-03-00 ] "
            "M7300-NONFUNCTION-05[M7300-01-06-06-00 M7300-01-06-07-00 M7300-01-06-08-00 M7300-01-06-14-00 "
            "M7300-01-12-02-00 M7300-01-12-03-00 M7300-01-12-04-00 M7300-01-12-05-00 M7300-01-12-07-00 ] "
            "M7300-NONFUNCTION-13[M7300-01-13-01-00 M7300-01-13-02-00 ] "
            "M7300-NONFUNCTION-14[M7300-01-13-03-00 M7300-01-13-03-01 M7300-01-13-03-02 M7300-01-13-03-03 "
            "M7300-01-06-18-00 ] "
            "M7300-NONFUNCTION-15[M7300-01-15-01-00 M7300-01-15-02-00 M7300-01-15-03-00 M7300-01-06-15-00 ] "
            "M7300-NONFUNCTION-17[M7300-01-17-01-00 M7300-01-17-02-00 ] "
            "M7300-NONFUNCTION-18[M7300-01-18-01-00 M7300-01-18-02-00 M7300-01-06-16-00 ] "
            "M7300-NONFUNCTION-21[M7300-01-21-01-00 ] ");
  EXPECT_EQ(tree[0]["DISPLAYNAME"], "首页");
  EXPECT_EQ(tree[1]["subList"][0]["DISPLAYNAME"], "社保费申报");
  carravel::CodeList other;
  ASSERT_TRUE(carravel::ParseMenuText(carravel::ReadRuleFile(source + "VORINAppMnuch.xml"), other, tree));
  EXPECT_EQ(other.Codes().size(), 8u);
  // An unknown parent logs an error, as O does in the first test, so an empty list shows that
  // neither file has such an item.
  EXPECT_TRUE(ServiceHost::Instance().Errors().empty());
}

// The text ends after B's CODE, before the item is closed. B has named no parent by then and stays
// out of the tree, yet its code is kept.
TEST(MenuTextTest, TheServiceKeepsTheFilesCodesAndTreeAndLogsWhatItCannotRead) {
  ConfigFolder folder;
  folder.WriteMenu("<MENUS><MENU><CODE>A</CODE><PARENT>00-00-00-00</PARENT></MENU><MENU><CODE>B</CODE>");
  auto service = CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass);
  nlohmann::json* tree = nullptr;
  service->GetMenuTree(tree);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(MenuShape(*tree), "A ");
  std::string disabled;
  // Disabling everything and listing what is disabled brings the service's code list into view:
  // one code per line, each ended by CR LF.
  service->DisableAllFunctions();
  service->GetDisabledFunctions(disabled);
  EXPECT_EQ(disabled, "A\r\nB\r\n");
  bool logged = false;
  // The message is sought among the debugger's lines, not in Errors(). Calling rfind with position
  // 0 tests for a prefix, so the text after the colon is left open.
  for (const auto& line : ServiceHost::Instance().library->debugger->lines) {
    logged = logged || line.text.rfind("解密菜单配置文件失败：", 0) == 0;
  }
  EXPECT_TRUE(logged);
}

class MenuRefreshTest : public ::testing::Test {
protected:
  // Builds an item with the same members as a parsed one, so trees can be written without XML.
  // PARENT stays empty because the children argument alone gives the nesting.
  nlohmann::json Item(const std::string& code, nlohmann::json children = nlohmann::json::array()) {
    return {{"CODE", code}, {"DISPLAYNAME", code}, {"PARENT", ""}, {"LEVEL", ""}, {"DETAILTIPS", ""}, {"subList", children}};
  }
  ConfigFolder folder_;
};

// G is not enabled itself but shows because its child A does; H hides because B is not enabled. C,
// a code without children, follows the predicate directly. The disable member is expected true on
// G and on its enabled leaf, so a true value must not be read as switched off.
TEST_F(MenuRefreshTest, VisibilityFollowsTheFunctionsAndTheChildren) {
  nlohmann::json tree = nlohmann::json::array(
      {Item("G-NONFUNCTION", {Item("A"), Item("L-NONFUNCTION")}), Item("H-NONFUNCTION", {Item("B")}), Item("C")});
  const std::set<std::string> enabled = {"A", "L-NONFUNCTION"};
  carravel::RefreshMenuItems(tree, [&](const std::string& code) { return enabled.contains(code); }, "X;A;", nullptr);
  EXPECT_TRUE(tree[0]["visible"]);
  EXPECT_TRUE(tree[0]["disable"]);
  EXPECT_TRUE(tree[0]["subList"][0]["check"]);
  EXPECT_TRUE(tree[0]["subList"][1]["visible"]);  // a leaf that is no function: enabled decides
  EXPECT_TRUE(tree[0]["subList"][1]["disable"]);
  EXPECT_FALSE(tree[1]["visible"]);  // no child visible
  EXPECT_FALSE(tree[2]["visible"]);
  EXPECT_FALSE(tree[2]["check"]);

  // The check is a substring test.
  nlohmann::json leaves = nlohmann::json::array({Item("A"), Item("AB")});
  // A code is sought together with its semicolon: "A;" occurs in "XA;AB;" as the tail of XA, so A
  // is checked although it is not listed. In "AB;" it does not occur, and the second refresh of
  // the same items turns the check back to false.
  carravel::RefreshMenuItems(leaves, [](const std::string&) { return true; }, "XA;AB;", nullptr);
  EXPECT_TRUE(leaves[0]["check"]);
  EXPECT_TRUE(leaves[1]["check"]);
  carravel::RefreshMenuItems(leaves, [](const std::string&) { return true; }, "AB;", nullptr);
  EXPECT_FALSE(leaves[0]["check"]);
}

// A takes the image of the class that lists it plus the notice, param and caption of its own
// entry; the code and the class name are not copied. B is in no funcs list and gets the default
// class's image alone.
TEST_F(MenuRefreshTest, ShortcutDataComesFromTheListedClassElseTheDefaultImage) {
  const nlohmann::json config = rtl::ParseJson(R"({"shortcut":[
    {"class":"default","image":"d.png"},
    {"class":"pay","image":"p.png","funcs":[{"code":"A","notice":true,"param":"x=1","caption":"缴"}]}]})");
  nlohmann::json tree = nlohmann::json::array({Item("A"), Item("B")});
  carravel::RefreshMenuItems(tree, [](const std::string&) { return true; }, "", &config);
  EXPECT_EQ(tree[0]["Extend"], rtl::ParseJson(R"({"caption":"缴","image":"p.png","notice":true,"param":"x=1"})"));
  EXPECT_EQ(tree[1]["Extend"], rtl::ParseJson(R"({"image":"d.png"})"));
}

// Three sources meet here: the reply's menuLb names the functions, homepage.xml decides check, and
// homepageConfig.json fills Extend. The reply has to be queued before synSyspzxxCx asks for it.
TEST_F(MenuRefreshTest, TheServiceRefreshesItsOwnTreeFromTheLayoutAndTheConfiguration) {
  folder_.WriteMenu(R"(<MENUS><MENU><CODE>A</CODE><PARENT>00-00-00-00</PARENT></MENU>
                      <MENU><CODE>B</CODE><PARENT>00-00-00-00</PARENT></MENU></MENUS>)");
  folder_.Write("AppComs/Difference/homepage.xml",
                "<items><item><funccode><default>A</default></funccode></item></items>");
  // The file is stored as GBK while the caption asserted below is UTF-8, so the test also covers
  // the decoding.
  folder_.Write("AppComs/Difference/homepageConfig.json",
                rtl::EncodeText(R"({"shortcut":[{"class":"c","image":"a.png","funcs":[{"code":"A","notice":false,)"
                                R"("param":"","caption":"甲"}]}]})",
                                rtl::TextEncoding::Gbk));
  auto service = CreateService<common::ISyspzxxIntf>(carravel::kSyspzxxImplClass);
  ServiceHost::Instance().comm->replies.push_back(ScriptedReply{.data = R"({"menuLb":[{"menuDm":"A"},{"menuDm":"B"}]})"});
  ASSERT_TRUE(service->synSyspzxxCx(nullptr, false));
  service->RefreshAllMenuItems(true);
  nlohmann::json* tree = nullptr;
  service->GetMenuTree(tree);
  EXPECT_TRUE((*tree)[0]["check"]);
  EXPECT_EQ((*tree)[0]["Extend"]["caption"], "甲");
  EXPECT_FALSE((*tree)[1]["check"]);
  // This configuration has no default class, so an unlisted code gets no Extend member at all.
  EXPECT_FALSE((*tree)[1].contains("Extend"));
}

}  // namespace
