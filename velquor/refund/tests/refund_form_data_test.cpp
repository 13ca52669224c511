// The data of the printed refund application form: detail lines padded to four, amounts that are no
// number counted as 0 in the lines and the sums, and the tick box chosen by "ttsjlxDm".

#include "velquor/refund/refund_form_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/data/client_data_set.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// The amounts stay texts, so a test can pass "abc" as easily as "1234.5". The two period dates
// differ in form on purpose: fkssqq is a bare date and fkssqz carries a time, yet both have to
// shrink to year and month on the form.
json Detail(const std::string& paid, const std::string& claimed) {
  return {{"zsxmDm", "10201"},      {"zspmDm", "102010700"},          {"zszmDm", ""},
          {"fkssqq", "2024-01-01"}, {"fkssqz", "2024-02-29 00:00:00"}, {"dzsphm", "344036240100010001"},
          {"sjje", paid},           {"syktdje", claimed}};
}

// The column of every record, in order.
Texts Column(vcl::TClientDataSet& data, const char* field) {
  Texts values;
  // Moves the data set's own cursor and leaves it at Eof, so a caller that wants single fields
  // afterwards has to call First() again.
  for (data.First(); !data.Eof(); data.Next()) values.push_back(data.FieldByName(field).AsString());
  return values;
}

TEST(RefundFormDataTest, LinesAreNumberedAndPaddedToFour) {
  const testing::RefundTestWorld world;  // the code tables
  struct LinesCase {
    size_t details;
    Texts numbers;
  };
  // Four is the least number of lines, not the most: no details give four blank lines, one gives
  // "1" and three blanks, and six give six numbered lines with none cut off.
  const LinesCase cases[] = {{0, {"", "", "", ""}}, {1, {"1", "", "", ""}}, {6, {"1", "2", "3", "4", "5", "6"}}};
  for (const LinesCase& c : cases) {
    json details = json::array();
    for (size_t i = 0; i < c.details; ++i) details.push_back(Detail("1234.5", "abc"));
    // A new data set for each case, because the lines are appended and a shared one would still
    // hold those of the case before.
    vcl::TClientDataSet data;
    DefineRefundFormFields(data);
    AppendRefundFormLines(data, details);
    EXPECT_EQ(Column(data, "xh"), c.numbers) << c.details;
  }
  vcl::TClientDataSet data;
  DefineRefundFormFields(data);
  AppendRefundFormLines(data, json::array({Detail("1234.5", "abc")}));
  data.First();
  // The detail carries codes but no names, so a filled name must have been looked up. Its wording
  // is left open to keep the test independent of the code tables' texts.
  EXPECT_FALSE(data.FieldByName("zsxmmc").AsString().empty());
  EXPECT_EQ(data.FieldByName("fkssqq").AsString(), "2024-01");
  EXPECT_EQ(data.FieldByName("fkssqz").AsString(), "2024-02");
  EXPECT_EQ(data.FieldByName("sphm").AsString(), "344036240100010001");
  EXPECT_EQ(data.FieldByName("sjfe").AsString(), "1,234.50");
  EXPECT_EQ(data.FieldByName("sqtdfje").AsString(), "0.00");
}

TEST(RefundFormDataTest, SumsCountAmountsThatAreNoNumberAsZeroAndTheTickFollowsTheKind) {
  const json application = {{"nsrmc", "某某公司"}, {"nsrsbh", "91440300X"}, {"sbbm", "DW1"}, {"sqly", "多缴"}};
  // "abc" and "x" add 0 without spoiling the rest: 1000.10 + 0 + 200 = 1,200.10 paid and 250.00 +
  // 0.20 + 0 = 250.20 claimed.
  const auto texts = RefundFormTexts(
      application, json::array({Detail("1000.10", "250.00"), Detail("abc", "0.20"), Detail("200", "x")}));
  EXPECT_EQ(texts.at("mmSqrmc"), "某某公司");
  EXPECT_EQ(texts.at("mmNsrsbh"), "91440300X");
  EXPECT_EQ(texts.at("mmDwbh"), "DW1");
  EXPECT_EQ(texts.at("mmTfsqly"), "多缴");
  EXPECT_EQ(texts.at("mmsjfexxhj"), "1,200.10");
  EXPECT_EQ(texts.at("mmsqtdfjexxhj"), "250.20");
  // In both capital sums the yuan end in 0, so 零 stands before the jiao, and 整 closes an amount
  // without fen.
  EXPECT_EQ(texts.at("mmsjfedxhj"), "壹仟贰佰元零壹角整");
  EXPECT_EQ(texts.at("mmsqtdfjedxhj"), "贰佰伍拾元零贰角整");

  const std::pair<const char*, const char*> ticks[] = {{"03", "picHsjstf"}, {"04", "picWstf"}, {"05", ""}, {"", ""}};
  for (const auto& [kind, box] : ticks) {
    EXPECT_EQ(RefundFormTickedBox({{"ttsjlxDm", kind}}), box) << kind;
  }
}

}  // namespace
}  // namespace velquor
