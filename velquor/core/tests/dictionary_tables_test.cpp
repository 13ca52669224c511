// The code-table routines: which operation of the dictionary service each calls, with which key, and that
// the table the service gives (or null) is what the caller gets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/dictionary_service.h"
#include "rtl/interfaced_object.h"
#include "velquor/core/dictionary_tables.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

// Records the operation asked for; has a table only under the key "swjg".
class RecordingDictionary : public rtl::InterfacedObject<host::IDictionaryService> {
public:
  void GetTable(const std::string& key, DictTable& table) override {
    calls.push_back("5:" + key);
    table = key == "swjg" ? swjg : DictTable();
  }
  void GetZsxm(DictTable& t) override { Record("6", t); }
  void GetXzlxBySylx(DictTable& t) override { Record("11", t); }
  void GetSbqxRules(DictTable& t) override { Record("12", t); }
  void GetYhhb(DictTable& t) override { Record("13", t); }
  void GetGj(DictTable& t) override { Record("14", t); }
  void GetXzqh(DictTable& t) override { Record("16", t); }
  void GetXzlx(DictTable& t) override { Record("22", t); }
  void GetAreaItems(DictTable& t) override { Record("25", t); }
  void GetPairItems(DictTable& t) override { Record("26", t); }
  void GetTzyy(DictTable& t) override { Record("27", t); }
  void GetGrzt(DictTable& t) override { Record("28", t); }
  void GetMz(DictTable& t) override { Record("29", t); }
  void GetCxyy(DictTable& t) override { Record("30", t); }
  void GetSlr(DictTable& t) override { Record("33", t); }
  void GetSbfsylx(DictTable& t) override { Record("35", t); }
  void GetSbjbjgYwxtDz(DictTable& t) override { Record("36", t); }
  void GetCodeTree(DictTable& t) override { Record("37", t); }
  void GetSbjbjgLb(DictTable& t) override { Record("39", t); }
  void GetRuleJson(const std::string& name, std::string& json) override {
    calls.push_back("rule:" + name);
    json.clear();
  }

  std::vector<std::string> calls;
  DictTable swjg;

private:
  void Record(const char* position, DictTable& table) {
    calls.push_back(position);
    table = DictTable();
  }
};

struct DictionaryTablesTest : ::testing::Test {
  DictionaryTablesTest() { services.library->Register(host::IDictionaryService::IID, fake.Get()); }
  ~DictionaryTablesTest() override { common::ReleaseServiceAccessors(); }

  common::testing::ServicesWithRepository services;
  rtl::ComPtr<RecordingDictionary> fake = rtl::MakeCom<RecordingDictionary>();
};

TEST_F(DictionaryTablesTest, EachRoutineCallsItsOperationWithItsKey) {
  struct Case {
    std::function<void(DictTable&)> routine;
    std::string call;
  };
  const std::vector<Case> cases{
      {GetDictSwjg, "5:swjg"},           {GetDictSbjbjg, "5:sbjbjg"},       {GetDictZjlx, "5:zjlx"},
      {GetDictGjdq, "5:gjdq"},           {GetDictHjlx, "5:hjlx"},           {GetDictDjzclx, "5:djzclx"},
      {GetDictSshy, "5:sshy"},           {GetDictZsxm, "6"},                {GetDictXzlxBySylx, "11"},
      {GetDictSbqxRules, "12"},          {GetDictYhhb, "13"},               {GetDictRytslbGz, "5:rytslbGz"},
      {GetDictJhsxGz, "5:jhsxGz"},       {GetDictTzyy, "27"},               {GetDictRysfGz, "5:rysfGz"},
      {GetDictGj, "14"},                 {GetDictXzqh, "16"},               {GetDictXzlx, "22"},
      {GetDictSbsxdzGz, "5:sbsxdzGz"},   {GetDictAreaItems, "25"},          {GetDictPairItems, "26"},
      {GetDictGrzt, "28"},               {GetDictYgxsGz, "5:ygxsGz"},       {GetDictCbsfGz, "5:cbsfGz"},
      {GetDictMz, "29"},                 {GetDictCxyy, "30"},               {GetDictSlr, "33"},
      {GetDictSbfsylx, "35"},            {GetDictSbjbjgYwxtDz, "36"},       {GetDictCodeTree, "37"},
      {GetDictSbjbjgLb, "39"},           {GetDictYhzhxzGz, "5:yhzhxzGz"},   {GetDictRszjlxGz, "5:rszjlxGz"},
  };
  for (const Case& c : cases) {
    fake->calls.clear();
    DictTable table;
    c.routine(table);
    EXPECT_EQ(fake->calls, std::vector<std::string>{c.call}) << c.call;
  }
}

// The host's own dictionary over resources/dict: a table it has answers by code; one it lacks is null,
// even where the caller's reference held a table before.
TEST(DictionaryTablesHostTest, TheServicesTableOrNullIsTheAnswer) {
  common::testing::ServicesWithRepository services;
  auto dictionary = rtl::MakeCom<host::DictionaryService>(std::string(M7_SOURCE_DIR) + "/resources/dict");
  services.library->Register(host::IDictionaryService::IID, dictionary.Get());

  DictTable swjg;
  GetDictSwjg(swjg);
  ASSERT_TRUE(swjg);
  std::string name;
  swjg->GetName("14403000000", name);
  EXPECT_EQ(name, "国家税务总局深圳市税务局");
  swjg->GetName("00000000000", name);
  EXPECT_EQ(name, "");

  DictTable tzyy = swjg;
  GetDictTzyy(tzyy);
  EXPECT_FALSE(tzyy);
  common::ReleaseServiceAccessors();
}

}  // namespace
}  // namespace velquor
