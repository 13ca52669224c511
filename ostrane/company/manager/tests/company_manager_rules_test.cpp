/*
 * Checks the rules behind the manager's two lists without opening a window: splitting and matching
 * search words, merging a company's applications into one row with its state, colour and links,
 * and finding the link under the mouse. The first two groups run on plain data. The last one
 * measures text with a real font, so its expected positions are computed from the measured sizes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrane/company/manager/association_index.h"
#include "ostrane/core/association_link_hit.h"
#include "ostrane/company/manager/company_search.h"
#include "vcl/graphics/text_layout.h"

namespace ostrane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the search box's placeholder. Blanks around it still count as no input, because
// the text is trimmed before the comparison; one more character makes it an ordinary search word.
constexpr char kPrompt[] = "请输入纳税人名称";

TEST(CompanySearchTest, WordsAreSplitAtBlanksWithQuotedPhrases) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"abc  12", {"abc", "12"}},
      {"  \"深圳 南山\" 12 ", {"深圳 南山", "12"}},
      {"\"unclosed phrase", {"unclosed phrase"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"  a", {"a"}},
      {"\t \t", {}},
      {"", {}},
      {" 请输入纳税人名称 ", {}},
      {"请输入纳税人名称x", {"请输入纳税人名称x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchWordsOf(c.text, kPrompt), c.words) << c.text;
}

TEST(CompanySearchTest, ACompanyIsFoundByAnyWordInNameIdOrRemarkCaseSensitively) {
  common::TKjywrEntity named, byId, byRemark;
  named.KJYWRMC = "abc科技";
  byId.KJYWRBM = "91440300MA5";
  byRemark.BZ = "常用12号";
  // The words are abc and 12: named matches by abc in its name, byRemark by 12 in its remark, and
  // 91440300MA5 contains neither.
  const std::vector<std::string> words = SearchWordsOf("abc  12", kPrompt);
  EXPECT_TRUE(MatchesSearch(named, words));
  EXPECT_TRUE(MatchesSearch(byRemark, words));
  EXPECT_FALSE(MatchesSearch(byId, words));
  EXPECT_FALSE(MatchesSearch(named, {"ABC"}));
  EXPECT_TRUE(MatchesSearch(byId, {"MA5"}));
  EXPECT_FALSE(MatchesSearch(byId, {"ma5"}));
  EXPECT_TRUE(MatchesSearch(byId, {}));
}

// One application as a table row. Applications that give no time share the default one, so within
// a case only the order of adding can change the merged state: passed then failed stays 审核通过,
// failed then passed becomes 部分通过.
struct App {
  const char* djxh;
  int tjzt;
  const char* spzt;
  const char* tjsj = "2026-01-01 10:00:00";
};

TEST(AssociationIndexTest, TheApplicationsOfACompanyMergeIntoOneState) {
  const struct {
    const char* name;
    std::vector<App> apps;
    std::string text;
    vcl::TColor color;
    std::vector<std::string> links;  // another company than the current one
  } cases[] = {
      {"pending", {{"D", 1, "0"}}, "待审核", 695807, {"查看", "添加"}},
      {"passed", {{"D", 3, "1"}}, "审核通过", 2932296, {"查看", "添加", "进入"}},
      {"refused", {{"D", 3, "2"}}, "审核不通过", 140276, {"查看", "重新提交"}},
      {"submission failed", {{"D", 2, "1"}}, "提交失败", 255, {"查看", "添加"}},
      {"unknown review state", {{"D", 1, "9"}}, "", 0, {"查看"}},
      {"unknown submission state", {{"D", 7, "1"}}, "待审核", 695807, {"查看", "添加"}},
      {"passed, then pending", {{"D", 1, "1"}, {"D", 1, "0"}}, "部分通过", 2932296, {"查看", "重新提交", "进入"}},
      {"passed, then refused", {{"D", 3, "1"}, {"D", 3, "2"}}, "部分通过", 2932296, {"查看", "重新提交", "进入"}},
      {"refused, then pending", {{"D", 3, "2"}, {"D", 1, "0"}}, "待审核", 695807, {"查看", "添加"}},
      {"failed, then passed", {{"D", 2, ""}, {"D", 3, "1"}}, "部分通过", 2932296, {"查看", "重新提交", "进入"}},
      {"failed, then pending", {{"D", 2, ""}, {"D", 1, "0"}}, "待审核", 695807, {"查看", "添加"}},
      {"no state, then passed", {{"D", 1, "9"}, {"D", 3, "1"}}, "部分通过", 2932296, {"查看", "重新提交", "进入"}},
      {"a later failure changes nothing", {{"D", 3, "1"}, {"D", 2, ""}}, "审核通过", 2932296, {"查看", "添加", "进入"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAssociationIndex index;
    for (const App& app : c.apps) index.Add({{app.djxh, "", "", "", "", app.tjsj}, app.tjzt, app.spzt});
    const std::vector<TGlspListInfo*> rows = index.LatestFirst();
    // All applications of a case carry the same djxh, so they must end up in one row. The
    // assertion stops the test before rows[0] is read from a list of the wrong size.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ReviewStateText(rows[0]->state), c.text);
    EXPECT_EQ(ReviewStateColor(rows[0]->state), c.color);
    EXPECT_EQ(AssociationLinks(rows[0]->state, false), c.links);
  }
  // The current company is never entered again.
  EXPECT_THAT(AssociationLinks(3, true), ElementsAre("查看", "重新提交"));
  EXPECT_THAT(AssociationLinks(4, true), ElementsAre("查看", "添加"));
}

// The later application of D1 moves its time to 2026-04-01 and so puts it first, yet its name
// stays 名称1. The earlier one of D2 changes nothing. D2 and D3 have equal times and keep the order
// in which they were added.
TEST(AssociationIndexTest, RowsComeLatestFirstAndKeepTheirFirstFields) {
  TAssociationIndex index;
  index.Add({{"D2", "S2", "N2", "名称2", "局2", "2026-03-01 09:00:00"}, 1, "0"});
  index.Add({{"D1", "S1", "N1", "名称1", "局1", "2026-02-01 09:00:00"}, 1, "0"});
  index.Add({{"D3", "S3", "N3", "名称3", "局3", "2026-03-01 09:00:00"}, 1, "0"});  // the same time as D2
  index.Add({{"D1", "X", "X", "X", "X", "2026-04-01 09:00:00"}, 1, "0"});         // a later application of D1
  index.Add({{"D2", "X", "X", "X", "X", "2026-01-01 09:00:00"}, 1, "0"});         // an earlier one of D2
  std::vector<std::string> order;
  for (const TGlspListInfo* row : index.LatestFirst()) order.push_back(row->djxh + " " + row->tjsj + " " + row->nsrmc);
  EXPECT_THAT(order, ElementsAre("D1 2026-04-01 09:00:00 名称1", "D2 2026-03-01 09:00:00 名称2",
                                 "D3 2026-03-01 09:00:00 名称3"));
  index.Clear();
  EXPECT_THAT(index.LatestFirst(), IsEmpty());
}

TEST(AssociationLinkHitTest, TheWordUnderTheMouseIsFoundInTheCentredText) {
  vcl::TFont font;
  const std::vector<std::string> words{"查看", "重新提交"};
  // The sizes are measured because they depend on the font; fixed pixel numbers would tie the test
  // to one machine.
  const vcl::TSize whole = vcl::MeasureText(font, JoinLinkWords(words));
  const int first = vcl::MeasureText(font, "查看").cx;
  const int gap = vcl::MeasureText(font, " ").cx;
  ASSERT_EQ(JoinLinkWords(words), "查看 重新提交");
  const vcl::TRect cell{100, 40, 300, 80};
  // The cell is 200 wide and 40 high. A text of 80 by 16, for example, starts at x 160 and y 52,
  // with its middle at y 60.
  const int left = 100 + (200 - whole.cx) / 2;
  const int middle = 40 + (40 - whole.cy) / 2 + whole.cy / 2;
  EXPECT_EQ(CentredLinkAt(font, cell, words, left, middle), "查看");
  EXPECT_EQ(CentredLinkAt(font, cell, words, left - 1, middle), "");
  EXPECT_EQ(CentredLinkAt(font, cell, words, left + first, middle), "");  // the blank between the words
  // A word owns its first pixel but not the one after its last: left + first already belongs to
  // the blank, and the second word begins one blank's width further on.
  EXPECT_EQ(CentredLinkAt(font, cell, words, left + first + gap, middle), "重新提交");
  EXPECT_EQ(CentredLinkAt(font, cell, words, left + whole.cx, middle), "");
  // The band reaches 5 pixels beyond the text.
  const int top = 40 + (40 - whole.cy) / 2;
  // With a text top of 52 and a height of 16, y 47 to 72 hits a word, while 46 and 73 miss.
  EXPECT_EQ(CentredLinkAt(font, cell, words, left, top - 5), "查看");
  EXPECT_EQ(CentredLinkAt(font, cell, words, left, top - 6), "");
  EXPECT_EQ(CentredLinkAt(font, cell, words, left, top + whole.cy + 4), "查看");
  EXPECT_EQ(CentredLinkAt(font, cell, words, left, top + whole.cy + 5), "");
  // A cell narrower than the text: the text starts at the cell's left edge.
  const vcl::TRect narrow{100, 40, 110, 80};
  // Plain centring would start a text of 80 pixels at x 65, outside this cell of 10 pixels; the
  // expected start is 100.
  EXPECT_EQ(CentredLinkAt(font, narrow, words, 100, middle), "查看");
}

}  // namespace
}  // namespace ostrane
