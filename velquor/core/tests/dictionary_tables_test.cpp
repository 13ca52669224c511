// The code-table routines: which operation of the dictionary service each calls, with which key, and that
// the table the service gives (or null) is what the caller gets.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/dictionary_service.h"
#include "rtl/interfaced_object.h"
#include "rtl/tests/test_files.h"
#include "common/dictionary_tables.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

// Records the operation asked for; has a table only under the key "swjg".
class RecordingDictionary : public rtl::InterfacedObject<host::IDictionaryService> {
public:
  // The key is logged behind "5:", so routines that share this operation can still be told apart,
  // as in "5:swjg" and "5:sbjbjg". For another key the caller's reference is overwritten with an
  // empty table, not left as it was.
  void GetTable(const std::string& key, common::DictTable& table) override {
    calls.push_back("5:" + key);
    table = key == "swjg" ? swjg : common::DictTable();
  }
  // Each operation without a key logs a number of its own, so a routine that calls a neighbouring
  // operation shows up as a different string.
  void GetZsxm(common::DictTable& t) override { Record("6", t); }
  void GetXzlxBySylx(common::DictTable& t) override { Record("11", t); }
  void GetSbqxRules(common::DictTable& t) override { Record("12", t); }
  void GetYhhb(common::DictTable& t) override { Record("13", t); }
  void GetGj(common::DictTable& t) override { Record("14", t); }
  void GetXzqh(common::DictTable& t) override { Record("16", t); }
  void GetXzlx(common::DictTable& t) override { Record("22", t); }
  void GetAreaItems(common::DictTable& t) override { Record("25", t); }
  void GetPairItems(common::DictTable& t) override { Record("26", t); }
  void GetTzyy(common::DictTable& t) override { Record("27", t); }
  void GetGrzt(common::DictTable& t) override { Record("28", t); }
  void GetMz(common::DictTable& t) override { Record("29", t); }
  void GetCxyy(common::DictTable& t) override { Record("30", t); }
  void GetSlr(common::DictTable& t) override { Record("33", t); }
  void GetSbfsylx(common::DictTable& t) override { Record("35", t); }
  void GetSbjbjgYwxtDz(common::DictTable& t) override { Record("36", t); }
  void GetCodeTree(common::DictTable& t) override { Record("37", t); }
  void GetSbjbjgLb(common::DictTable& t) override { Record("39", t); }
  // Logged with its own prefix, so a table routine that went through the rules would fail the
  // comparison.
  void GetRuleJson(const std::string& name, std::string& json) override {
    calls.push_back("rule:" + name);
    json.clear();
  }
  // The operations from here to GetLatestUpdateTime are not what the routines should use; they
  // give fixed answers and leave no entry in calls.
  int32_t UpdateRuleFiles(const std::string&, host::IProgressView*, int32_t, int32_t,
                          const host::RuleFileCallback&) override {
    return -1;
  }
  void GetLastError(std::string& text) override { text.clear(); }
  void ToRegistrationList(const nlohmann::json&, nlohmann::json& offices) override { offices = nlohmann::json::array(); }
  void ResetForCompany() override {}
  void GetLastUpdateTime(std::string& time) override { time.clear(); }
  void GetLatestUpdateTime(std::string& time) override { time.clear(); }

  std::vector<std::string> calls;
  common::DictTable swjg;

private:
  // Logs the number and hands back an empty table, since for these operations the test looks only
  // at which one was called.
  void Record(const char* position, common::DictTable& table) {
    calls.push_back(position);
    table = common::DictTable();
  }
};

// Files the recording dictionary as the host's dictionary service, so that the routines under test
// reach it through the normal accessors.
struct DictionaryTablesTest : ::testing::Test {
  DictionaryTablesTest() { services.library->Register(host::IDictionaryService::IID, fake.Get()); }
  // Runs before the members are destroyed, so the accessors let go of the fake while the services
  // and the fake still exist.
  ~DictionaryTablesTest() override { common::ReleaseServiceAccessors(); }

  common::testing::ServicesWithRepository services;
  rtl::ComPtr<RecordingDictionary> fake = rtl::MakeCom<RecordingDictionary>();
};

// Runs the routines one after another against the recording dictionary. Whether a table comes back
// is left to the host test below.
TEST_F(DictionaryTablesTest, EachRoutineCallsItsOperationWithItsKey) {
  struct Case {
    std::function<void(common::DictTable&)> routine;
    std::string call;
  };
  // An entry with "5:" names the key that the routine must pass to GetTable; a bare number stands
  // for an operation without a key. GetDictSwjg must leave "5:swjg", GetDictZsxm must leave "6". A
  // new routine needs a row here and, if it has its own operation, a number in the fake.
  const std::vector<Case> cases{
      {common::GetDictSwjg, "5:swjg"},           {common::GetDictSbjbjg, "5:sbjbjg"},       {common::GetDictZjlx, "5:zjlx"},
      {common::GetDictGjdq, "5:gjdq"},           {common::GetDictHjlx, "5:hjlx"},           {common::GetDictDjzclx, "5:djzclx"},
      {common::GetDictSshy, "5:sshy"},           {common::GetDictZsxm, "6"},                {common::GetDictXzlxBySylx, "11"},
      {common::GetDictSbqxRules, "12"},          {common::GetDictYhhb, "13"},               {common::GetDictRytslbGz, "5:rytslbGz"},
      {common::GetDictJhsxGz, "5:jhsxGz"},       {common::GetDictTzyy, "27"},               {common::GetDictRysfGz, "5:rysfGz"},
      {common::GetDictGj, "14"},                 {common::GetDictXzqh, "16"},               {common::GetDictXzlx, "22"},
      {common::GetDictSbsxdzGz, "5:sbsxdzGz"},   {common::GetDictAreaItems, "25"},          {common::GetDictPairItems, "26"},
      {common::GetDictGrzt, "28"},               {common::GetDictYgxsGz, "5:ygxsGz"},       {common::GetDictCbsfGz, "5:cbsfGz"},
      {common::GetDictMz, "29"},                 {common::GetDictCxyy, "30"},               {common::GetDictSlr, "33"},
      {common::GetDictSbfsylx, "35"},            {common::GetDictSbjbjgYwxtDz, "36"},       {common::GetDictCodeTree, "37"},
      {common::GetDictSbjbjgLb, "39"},           {common::GetDictYhzhxzGz, "5:yhzhxzGz"},   {common::GetDictRszjlxGz, "5:rszjlxGz"},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the whole vector can be compared; a routine that made a second
    // call would fail as well.
    fake->calls.clear();
    common::DictTable table;
    c.routine(table);
    EXPECT_EQ(fake->calls, std::vector<std::string>{c.call}) << c.call;
  }
}

// The host's own dictionary over a folder holding only the shipped tax-office table: a table it has answers
// by code; one it lacks is null, even where the caller's reference held a table before.
TEST(DictionaryTablesHostTest, TheServicesTableOrNullIsTheAnswer) {
  rtl::testing::TempFolder folder;
  // The table comes from the source tree, so the name expected below depends on the content of
  // that resource. If the file is missing, copy_file throws and the test fails.
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/dict/swjg.json", folder.Path() + "/swjg.json");
  common::testing::ServicesWithRepository services;
  // The real service, reading from the temporary folder, takes the place of the recording one.
  auto dictionary = rtl::MakeCom<host::DictionaryService>(folder.Path());
  services.library->Register(host::IDictionaryService::IID, dictionary.Get());

  common::DictTable swjg;
  common::GetDictSwjg(swjg);
  // An assertion that ends the test, because the lines below dereference the table.
  ASSERT_TRUE(swjg);
  std::string name;
  swjg->GetName("14403000000", name);
  EXPECT_EQ(name, "国家税务总局深圳市税务局");
  // The variable still holds the name found before, so the empty result shows that an unknown code
  // clears it.
  swjg->GetName("00000000000", name);
  EXPECT_EQ(name, "");

  // Starts as a copy of a valid table, so a null afterwards can only come from the routine having
  // overwritten it.
  common::DictTable missing = swjg;
  common::GetDictSbjbjgYwxtDz(missing);
  EXPECT_FALSE(missing);
  // This test has no fixture to do it, so the accessors are released here, before dictionary and
  // services go out of scope.
  common::ReleaseServiceAccessors();
}

}  // namespace
}  // namespace velquor
