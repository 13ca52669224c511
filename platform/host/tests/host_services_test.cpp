/*
 * Registers the host's services on a temporary folder and uses them through their interfaces, as a
 * caller of the service library would. A map in the fixture takes the place of that library: the
 * registrar files each instance in it under interface and name, and the tests look it up there or
 * take it from the returned set. Services of one set work together, so feedback fetched by the
 * registration manager shows up in the employee service. Settings, code tables and kept values
 * come from the folder, which lets a second service instance stand for the next run.
 */
#include "host/host_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <utility>

#include "host_test_support.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

using testing::HostFolder;

class HostServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The map holds a counted reference to each instance, so lookups stay valid for the whole
    // test.
    services_ = RegisterHostServices(
        [this](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
          registered_[{iid, name}] = rtl::ComPtr<rtl::IInterface>(instance);
        },
        folder_.Config());
  }

  template <class I>
  rtl::ComPtr<I> Registered(const std::string& name) {
    // The name has to match exactly, and an empty name is a key of its own; a pair that was not
    // filed gives null.
    auto found = registered_.find({I::IID, name});
    if (found == registered_.end()) return nullptr;
    // A registered instance is handed out as the interface it was filed under.
    return rtl::ComPtr<I>(static_cast<I*>(found->second.Get()));
  }

  HostFolder folder_;
  HostServices services_;
  std::map<std::pair<rtl::Guid, std::string>, rtl::ComPtr<rtl::IInterface>> registered_;
};

TEST_F(HostServicesTest, EachServiceIsFiledUnderItsInterface) {
  auto ui = Registered<IUIService>("Default");
  ASSERT_TRUE(ui);
  // The call goes through the filed interface and the check through the returned set, so both must
  // be the same object.
  ui->ShowInfo("已登记", 0);
  ASSERT_EQ(services_.ui->Journal().size(), 1u);
  EXPECT_EQ(services_.ui->Journal()[0].text, "已登记");

  auto platform = Registered<IPlatformManager>("Default");
  ASSERT_TRUE(platform);
  std::string area;
  platform->GetAreaCode(area);
  EXPECT_EQ(area, "4403");

  auto funcs = Registered<IBaseFuncs>("Default");
  ASSERT_TRUE(funcs);
  EXPECT_EQ(funcs->BoolToInt(true), 1);

  // These two services are filed twice, under "Default" and under the empty name, so callers may
  // use either.
  for (const char* name : {"Default", ""}) {
    EXPECT_TRUE(Registered<ISysParamIntf>(name)) << name;
    EXPECT_TRUE(Registered<IDictionaryService>(name)) << name;
  }
  EXPECT_TRUE(Registered<IExcelService>("Default"));
  // What was filed answers QueryInterface for its interface as the same object.
  EXPECT_EQ(rtl::ComPtr<rtl::IInterface>(ui.Get()).As<IUIService>(), ui);
}

TEST_F(HostServicesTest, SystemParametersSharedAndKeptValues) {
  ISysParamIntf& params = *services_.sysParams;
  std::string value;
  params.GetParam("zjyxrq_enabled", value);
  EXPECT_EQ(value, "Y");
  // The variable still holds "Y" here, so an empty result shows that an unknown parameter
  // overwrites it.
  params.GetParam("unknown", value);
  EXPECT_EQ(value, "");

  rtl::ComPtr<ISharedValues> shared;
  params.GetSharedValues(shared);
  EXPECT_EQ(shared->GetInt("homepage_handle", 0), 0);
  shared->SetInt("homepage_handle", 1234);
  shared->SetBool("yhdjkpzdy", true);
  shared->SetString("dzsphm", "344036250400012345");
  // Values set through one reference are seen through another fetched later, so the values are
  // shared and not copied for each caller.
  rtl::ComPtr<ISharedValues> again;
  params.GetSharedValues(again);
  EXPECT_EQ(again->GetInt("homepage_handle", 0), 1234);
  EXPECT_TRUE(again->GetBool("yhdjkpzdy", false));
  // A key that was not set gives the caller's default.
  EXPECT_FALSE(again->GetBool("prewviewclickedyljk", false));
  again->GetString("dzsphm", value);
  EXPECT_EQ(value, "344036250400012345");

  params.SetValue("zgcbdj_sc_sjtbsj", "2024-03-01 10:00:00");
  struct stat kept {};
  // SetValue above has created the folder; without it there would be nothing to examine.
  ASSERT_EQ(stat(folder_.Config().userSettingsFolder.c_str(), &kept), 0);
  // The mask removes the file type bits and leaves the permissions: 0700 gives the owner
  // everything and others nothing.
  EXPECT_EQ(kept.st_mode & 0777, 0700u) << "the kept values' folder is the user's alone";
  // A new service on the same configuration shares no memory with the first, so the value must
  // come from disk.
  auto nextRun = rtl::MakeCom<SysParamService>(folder_.Config());
  nextRun->GetValue("zgcbdj_sc_sjtbsj", value);
  EXPECT_EQ(value, "2024-03-01 10:00:00");
  nextRun->SetValue("zgcbdj_sc_sjtbsj", "");
  // The first service sees the change made by the second, so it does not answer from an older copy
  // of its own.
  params.GetValue("zgcbdj_sc_sjtbsj", value);
  EXPECT_EQ(value, "");
}

// The registration manager's feedback registers the people it processed well in the employee service,
// whose list then shows them; a refused person and a feedback asked again add no one.
TEST_F(HostServicesTest, ThePeopleTheRegistrationFeedbackRegistersJoinTheEmployeeList) {
  IZgjfdjMgr& registrations = *services_.components.registrationManager;
  // Both people are staged alike, but the second carries a code, E0001, and is the one who must be
  // missing from the employee list at the end.
  const nlohmann::ordered_json staged = rtl::ParseJson<nlohmann::ordered_json>(R"([
    {"czlx": 1, "swjgDm": "14403050000", "xm": "张伟", "zjlxDm": "201", "zjhm": "110101199003070011",
     "sjgghdqDm": "156", "xb": "1", "xzList": [{"xzlxDm": "110", "dwbh": "DW001", "ksjfyf": "2026-12"}]},
    {"czlx": 1, "swjgDm": "14403050000", "xm": "王芳", "zjlxDm": "201", "zjhm": "440301198805060050",
     "sjgghdqDm": "156", "xb": "2", "code": "E0001"}])");
  ASSERT_TRUE(registrations.SaveRegistrations(staged));
  nlohmann::json records;
  // The records are read back and submitted in the form the manager returns them, not as they were
  // staged.
  registrations.QueryRegistrations(nlohmann::json::object(), records, -1, -1);
  ASSERT_TRUE(registrations.SubmitGroup({{"swjgDm", "14403050000"}, {"list", records}}, nullptr, 0));
  nlohmann::json sent;
  registrations.QuerySubmissions(nlohmann::json::object(), sent, -1, -1);
  ASSERT_EQ(sent.size(), 1u);
  IEmployeeService& employees = *services_.employees;
  nlohmann::json keys;
  employees.QueryEmployeeKeys(nlohmann::json::object(), 1, keys);
  EXPECT_TRUE(keys.empty());  // sent, not yet registered
  // The same submission is fetched twice; the list must still hold one person afterwards, so
  // registering does not add a duplicate.
  for (int fetch = 0; fetch < 2; ++fetch) ASSERT_TRUE(registrations.FetchFeedback(sent[0], nullptr, 0));
  employees.QueryEmployeeKeys(nlohmann::json::object(), 1, keys);
  ASSERT_EQ(keys.size(), 1u);
  nlohmann::json rows;
  // The keys are passed as text in single quotes, so the one key is wrapped in them here.
  employees.GetEmployeeRows("'" + keys[0].get<std::string>() + "'", 1, rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["xm"], "张伟");
  EXPECT_EQ(rows[0]["zjhm"], "110101199003070011");
  EXPECT_EQ(rows[0]["dwbhs"], "DW001");
  // The staged objects have become a plain list of their codes: the entry with "xzlxDm" 110 is now
  // "110".
  EXPECT_EQ(rows[0]["xzList"], nlohmann::json::array({"110"}));
  // The lists' calls are in the components' journal with what they answered.
  const std::vector<RecordedCall> listed = services_.components.journal->CallsOf("IEmployeeService.GetEmployeeRows");
  ASSERT_EQ(listed.size(), 1u);
  // The journal records the answer as the last argument of the call, so it can be compared with
  // the rows received.
  EXPECT_EQ(listed[0].arguments.back(), rows);
}

TEST_F(HostServicesTest, CodeTablesTurnCodesIntoNames) {
  IDictionaryService& dictionary = *services_.dictionary;
  rtl::ComPtr<IDictTable> table;
  dictionary.GetTable("zjlx", table);
  ASSERT_TRUE(table);
  std::string name;
  table->GetName("201", name);
  EXPECT_EQ(name, "居民身份证");
  // An unknown code empties the name and does not leave that of the previous lookup.
  table->GetName("999", name);
  EXPECT_EQ(name, "");

  dictionary.GetTable("swjg", table);
  std::string row;
  table->GetRow("14403050000", row);
  // The row is compared as text, so the order of its fields counts too.
  EXPECT_EQ(row, R"({"dm":"14403050000","mc":"国家税务总局深圳市南山区税务局","sjdm":"14403000000"})");

  dictionary.GetXzlxBySylx(table);
  // Here one code is not enough: the name belongs to the pair 310 and 02.
  table->GetNameByTwoCodes("310", "02", name);
  EXPECT_EQ(name, "职工基本医疗保险（二档）");

  dictionary.GetZsxm(table);
  table->GetName("10201", name);
  EXPECT_EQ(name, "企业职工基本养老保险费");

  dictionary.GetMz(table);
  std::string codes;
  table->GetCodesText(codes);
  // Each code is followed by a carriage return and a line feed, so the first two codes take 2 + 2
  // + 2 + 2 = 8 characters.
  EXPECT_EQ(codes.substr(0, 8), "01\r\n02\r\n");

  std::string json;
  dictionary.GetRuleJson("gjhdqGz", json);
  // Searching backwards from position 0 can only match at the start, so this asks whether the text
  // begins with these entries.
  EXPECT_EQ(json.rfind(R"([{"dm":"156","mc":"中国"},{"dm":"344",)", 0), 0u) << json;

  // An unknown key, one that is a path to another folder and an empty one give no table. The
  // variable held a table before, so it must also be cleared.
  for (const char* key : {"nosuch", "../config/host", ""}) {
    dictionary.GetTable(key, table);
    EXPECT_FALSE(table) << key;
  }
}

TEST_F(HostServicesTest, AMalformedCodeTableIsAClearError) {
  // The row has a name but no "dm", the field that holds the code, so the table cannot be built
  // and the lookup throws instead of skipping the row.
  rtl::testing::WriteBytes(folder_.Path("broken.json"), R"({"rows": [{"mc": "no code"}]})");
  auto dictionary = rtl::MakeCom<DictionaryService>(folder_.Path(""));
  rtl::ComPtr<IDictTable> table;
  EXPECT_THROW(dictionary->GetTable("broken", table), rtl::Exception);
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// With the settings as they are, a question for which no answer was queued throws, so a test
// cannot pass by accident. With a default answer set, the same question is answered with it.
TEST(HostServicesDefaultAnswerTest, TheSettingsChooseWhetherUnqueuedQuestionsAreAnswered) {
  testing::HostFolder folder;
  auto ignore = [](const rtl::Guid&, const std::string&, rtl::IInterface*) {};
  HostServices strict = RegisterHostServices(ignore, folder.Config());
  EXPECT_THROW(strict.ui->AskYesNo("是否继续？", 0), EUnansweredQuestion);

  // Set before the second registration, which builds its services from the changed configuration.
  folder.Config().defaultAnswer = kAnswerNo;
  HostServices demo = RegisterHostServices(ignore, folder.Config());
  EXPECT_FALSE(demo.ui->AskYesNo("是否继续？", 0));
  // The question with three choices returns the answer code itself, while the one above turns it
  // into false.
  EXPECT_EQ(demo.ui->AskYesNoCancel("是否保存？", 0), kAnswerNo);
}

}  // namespace
}  // namespace host
