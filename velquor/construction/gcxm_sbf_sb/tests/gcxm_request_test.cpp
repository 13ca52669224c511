// The construction project's declaration request: the body against a fixture written by hand, the fee
// months of both date forms, the rate's "%.6f" without trailing zeros, and an amount that is no number
// refusing the build.

#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "velquor/construction/gcxm_sbf_sb/gcxm_request.h"

namespace velquor {
namespace {

// Checks the request builder against a project and its expected request, both kept as JSON text.
// The two payment rows mix date forms, and amounts given as text and as numbers, so one comparison
// covers each conversion. Further tests feed the month and rate helpers edge values and make sure
// that bad input throws instead of giving a partial request.
const char kProject[] = R"({
  "gcxmId": "GC2026101", "gcxmMc": "南山科技园二期", "dwbh": "DW003", "sbywxtbm": "APP4403",
  "sbjbjgDm": "440305000", "zgswjgDm": "14403050000", "zsxmDm": "10204", "zspmDm": "102040700",
  "zszmDm": "", "jeIdList": ["J1", "J2"], "yqIdList": [],
  "jeList": [{"djlx": "02", "zjjeId": "1", "zjje": "1200", "sbrq": ""}],
  "ysbxxlist": [
    {"fkssqq": "20261101", "fkssqz": "2026-11-30", "jfjs": "1200.00", "jfbl": "0.015", "yjfe": "18.00",
     "jmje": 0, "ybtfe": "18"},
    {"fkssqq": "2026-12-01", "fkssqz": "20261231", "jfjs": 350000, "jfbl": 1, "yjfe": "350000.5", "jmje": "0.00",
     "ybtfe": "-3.25"}]
})";

// In the second row the rate 1 becomes "1." and the number 350000 the text "350000"; the negative
// "-3.25" passes unchanged, as amounts have no lower bound here. The project's "gcxmMc" is not
// carried over.
const char kRequest[] = R"({
  "zgswjgDm": "14403050000", "sjly": "01", "jeIdList": ["J1", "J2"], "yqIdList": [],
  "jeList": [{"djlx": "02", "zjjeId": "1", "zjje": "1200", "sbrq": ""}],
  "hdxxList": [
    {"appid": "APP4403", "dwsbbm": "DW003", "gcxmId": "GC2026101", "sjly": "01", "sbjbjgDm": "440305000",
     "fkssqq": "2026-11", "fkssqz": "2026-11", "zsxmDm": "10204", "zspmDm": "102040700", "zszmDm": "",
     "jfjs": "1200", "jfbl": "0.015", "yjfe": "18", "jmfe": "0", "ybtfe": "18"},
    {"appid": "APP4403", "dwsbbm": "DW003", "gcxmId": "GC2026101", "sjly": "01", "sbjbjgDm": "440305000",
     "fkssqq": "2026-12", "fkssqz": "2026-12", "zsxmDm": "10204", "zspmDm": "102040700", "zszmDm": "",
     "jfjs": "350000", "jfbl": "1.", "yjfe": "350000.5", "jmfe": "0", "ybtfe": "-3.25"}]
})";

TEST(GcxmRequestTest, RequestOfTheCalculatedProjectEqualsTheFixture) {
  // Both sides are parsed values, so member order and spacing do not matter, but types do: "18"
  // would not equal 18.
  EXPECT_EQ(BuildYWBW(rtl::ParseJson(kProject)), rtl::ParseJson(kRequest));
}

TEST(GcxmRequestTest, FeeMonthsAndRates) {
  // "2026-03" has a dash and is kept whole, while "2026" and "" take the undashed path and end
  // with a bare dash.
  const std::pair<const char*, const char*> months[] = {
      {"20260301", "2026-03"}, {"2026-03-01", "2026-03"}, {"2026-03", "2026-03"}, {"2026", "2026-"}, {"", "-"}};
  for (const auto& [date, month] : months) EXPECT_EQ(FeeMonth(date), month) << date;
  // "0.0000004" is lost at six decimals: it formats as "0.000000" and is stripped to "0.", the
  // same text as for no number.
  const std::pair<const char*, const char*> rates[] = {
      {"1", "1."}, {"abc", "0."}, {"0.015", "0.015"}, {"0.16", "0.16"}, {"0.0000004", "0."}, {"", "0."}};
  for (const auto& [text, rate] : rates) EXPECT_EQ(RequestRate(text), rate) << text;
}

TEST(GcxmRequestTest, AnAmountThatIsNoNumberRefusesTheBuild) {
  auto project = rtl::ParseJson(kProject);
  // The bad amount sits in the second row, so the first converts without trouble and the build
  // must still fail as a whole.
  project["ysbxxlist"][1]["yjfe"] = "abc";
  EXPECT_THROW(BuildYWBW(project), rtl::EConvertError);
  // This text looks like a number but is beyond the range of a double, so it is refused like
  // "abc".
  project["ysbxxlist"][1]["yjfe"] = "1e400";
  EXPECT_THROW(BuildYWBW(project), rtl::EConvertError);
  // An array is turned away by the object check, before any payment row is read.
  EXPECT_THROW(BuildYWBW(nlohmann::json::array()), rtl::EConvertError);
}

}  // namespace
}  // namespace velquor
