// The registration reception query's checks (the three-month span, complete pairs, the single person),
// its condition, the package filters and the export's split of the progress scale.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/object_factory_containers.h"
#include "velquor/employee/registration_reception_rules.h"

namespace velquor {
namespace {

using nlohmann::json;

// Checks the registration reception query with plain values and JSON, needing no fixture.
// CheckReceptionQuery answers with the refusal text, where an empty text means accepted, and hands
// back the search condition through its second argument. The package filters then reduce returned
// rows to the registrations in a key set, with one id set carried from package to package.
// BasicPhaseEnd is plain arithmetic on two row counts.
TEST(RegistrationReceptionRulesTest, ChecksRefuseInTheirOrder) {
  struct Case {
    const char* label;
    ReceptionQueryInput input;
    const char* refusal;
  };
  auto batch = [](std::string from, std::string to) {
    ReceptionQueryInput in;
    in.cssjq = std::move(from);
    in.cssjz = std::move(to);
    return in;
  };
  ReceptionQueryInput single = batch("", "");
  single.batch = false;
  single.xm = "张三";
  single.zjlx = "201";
  // The transmission span is valid here, so the refusal can come only from the handling dates,
  // which are reversed by one day. The half-filled case is copied from this one and loses its end
  // date.
  ReceptionQueryInput handling = batch("2024-01-15", "2024-04-15");
  handling.jbsjq = "2024-03-02";
  handling.jbsjz = "2024-03-01";
  ReceptionQueryInput halfHandling = handling;
  halfHandling.jbsjz.clear();
  // Three calendar months from 2024-01-14 end on 2024-04-14, so 04-15 is one day too many. From
  // 2023-11-30 they would end on a 30 February, and the last day of that month, 2024-02-29, is
  // still accepted.
  const std::vector<Case> cases = {
      {"three months to the day", batch("2024-01-15", "2024-04-15"), ""},
      {"a day more", batch("2024-01-14", "2024-04-15"), "为防止数据量过大，【传输时间】起止跨度不可超过3个月!"},
      {"month end", batch("2023-11-30", "2024-02-29"), ""},
      {"batch without time", batch("", ""), "为防止数据量过大，查询条件【传输时间】为必录项，请重新编辑后查询！"},
      {"batch half time", batch("2024-01-01", ""), "为防止数据量过大，查询条件【传输时间】为必录项，请重新编辑后查询！"},
      {"reversed", batch("2024-02-02", "2024-02-01"), "传输时间起不能大于传输时间止!"},
      {"handling half", halfHandling, "请输入完整的经办时间起止。"},
      {"handling reversed", handling, "经办时间起不能大于经办时间止!"},
      {"single without number", single, "查询单个职工信息时，需输入人员姓名、证件类型和证件号码，请重新编辑后查询!"},
  };
  for (const Case& c : cases) {
    json condition;
    EXPECT_EQ(CheckReceptionQuery(c.input, condition), c.refusal) << c.label;
  }
  // The number is still missing, yet the refusal now concerns the half-given transmission time:
  // that pair is checked before the person's fields.
  single.cssjq = "2024-01-01";
  json condition;
  EXPECT_EQ(CheckReceptionQuery(single, condition), "请输入完整的传输时间起止。");
}

TEST(RegistrationReceptionRulesTest, TheConditionHoldsOnlyWhatWasGiven) {
  ReceptionQueryInput in;
  in.cssjq = "2024-03-01";
  in.cssjz = "2024-03-31";
  in.clzt = "20";
  in.sbjbjgDm = "440305000";
  in.xm = "ignored in batch mode";
  json condition;
  ASSERT_EQ(CheckReceptionQuery(in, condition), "");
  EXPECT_EQ(condition, (json{{"cssjq", "2024-03-01"}, {"cssjz", "2024-03-31"}, {"clzt", "20"}, {"sbjbjgDm", "440305000"}}));
  in.batch = false;
  // The same condition object is passed again, and the exact comparison below proves that the old
  // dates are gone from it. The agency code is still set in the input but is left out for a single
  // person, while clzt stays.
  in.cssjq = in.cssjz = "";
  in.xm = "张三";
  in.zjlx = "201";
  in.zjhm = "440301199001010011";
  ASSERT_EQ(CheckReceptionQuery(in, condition), "");
  EXPECT_EQ(condition, (json{{"clzt", "20"}, {"xm", "张三"}, {"zjlx", "201"}, {"zjhm", "440301199001010011"}}));
}

TEST(RegistrationReceptionRulesTest, BasicRowsAreTakenOncePerIdAndInsuranceRowsByRegistrationOnly) {
  // A key is dwbh and sbjbjg_dm joined by an underscore, so a row lacking both yields just "_".
  const std::unordered_set<std::string> keys = {"DW001_440305000"};
  auto ids = rtl::MakeCom<host::StringSet>(16);
  const json first = json::array({{{"id", "1"}, {"dwbh", "DW001"}, {"sbjbjg_dm", "440305000"}},
                                   {{"id", "2"}, {"dwbh", "DW009"}, {"sbjbjg_dm", "440305000"}},
                                   {{"id", "3"}},  // no registration at all: "_"
                                   "junk"});
  const json second = json::array({{{"id", "1"}, {"dwbh", "DW001"}, {"sbjbjg_dm", "440305000"}},
                                    {{"id", 4}, {"dwbh", "DW001"}, {"sbjbjg_dm", "440305000"}}});
  const json firstTaken = FilterJcxx(first, keys, *ids);
  ASSERT_EQ(firstTaken.size(), 2u);  // in their order, the others dropped
  EXPECT_EQ(firstTaken[0]["id"], "1");
  EXPECT_EQ(firstTaken[1]["id"], "3");
  // Id 1 was recorded in the shared set by the first call and is dropped here. The numeric id 4 is
  // new and keeps its JSON type.
  const json taken = FilterJcxx(second, keys, *ids);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0]["id"], 4);
  const json insurance = json::array({{{"dwbh", "DW001"}, {"sbjbjg_dm", "440305000"}}, {{"dwbh", ""}, {"sbjbjg_dm", ""}}});
  // The row with an empty registration gets no exception here, unlike the basic row with id 3
  // above.
  EXPECT_EQ(FilterCbxx(insurance, keys).size(), 1u);
}

TEST(RegistrationReceptionRulesTest, TheBasicPhaseCoversItsShareOfTheScale) {
  // The share is the first count over the sum, on a scale of 100: 300 of 400 gives 75, and 1 of 3
  // is cut to 33. Two zero counts must give 0 instead of dividing by zero.
  EXPECT_EQ(BasicPhaseEnd(300, 100), 75);
  EXPECT_EQ(BasicPhaseEnd(1, 2), 33);
  EXPECT_EQ(BasicPhaseEnd(0, 5), 0);
  EXPECT_EQ(BasicPhaseEnd(0, 0), 0);
}

}  // namespace
}  // namespace velquor
