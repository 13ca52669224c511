// Registration queries and the association confirmation of the company-account service, over the
// scripted communication object, a company table in memory and the regional-differences library.

#include <filesystem>
#include <fstream>
#include <set>

#include "carravel/core/default_progress_view.h"
#include "common/glqr_items.h"
#include "carravel/system/kjywr_dictionaries.h"
#include "carravel/system/tests/kjywr_fixture.h"
#include "common/differ_service.h"
#include "common/intf/glqr_item_intf.h"
#include "rtl/base64.h"
#include "rtl/ini_file.h"
#include "rtl/json_parse.h"
#include "rtl/tests/reason_text.h"

namespace {

using namespace carravel::testing;

// The server functions the test names, whatever the gateway said.
class ServedFunctions : public carravel::TSyspzxxImpl {
public:
  bool IsServerFunction(const std::string& code) override { return served.contains(code); }
  static inline std::set<std::string> served;
};

// The company table as a list in memory, filtered as the table's data-access object filters.
class MemoryKjywrDao : public rtl::InterfacedObject<common::IKjywrDao> {
public:
  bool getData(common::TKjywrEntityList& list, std::string&, const std::string& djxh, const std::string&,
               const std::string&) override {
    list.clear();
    for (const auto& company : companies) {
      if (company.DJXH.find(djxh) != std::string::npos) list.push_back(company);
    }
    return true;
  }
  bool addOrUpdateData(common::TKjywrEntity& entity, std::string&) override {
    for (auto& company : companies) {
      if (company.DJXH == entity.DJXH) {
        company = entity;
        return true;
      }
    }
    companies.push_back(entity);
    return true;
  }
  bool delData(const std::string&, std::string&) override { return false; }
  bool checkDwbh(const std::string&, const std::string&, std::string&) override { return false; }
  bool addOrUpdateByNsrsbh(const std::string&, const std::string&, const common::TKjywrEntity&,
                           std::string&) override {
    return false;
  }
  void getDataByDjxh(const std::string&, nlohmann::json&) override {}

  static inline common::TKjywrEntityList companies;
};

// Records where the bar stands.
class BarRecorder : public carravel::TDefaultProgressView {
public:
  int32_t GetPosition() override { return position; }
  void SetPosition(int32_t value) override { position = value; }
  void ShowProgress(const std::string& text, int32_t, const std::string&) override { shown.push_back(text); }
  void CloseProgress() override { ++closed; }
  int32_t position = 0;
  int closed = 0;
  std::vector<std::string> shown;
};

common::TKjywrEntity Company(const std::string& djxh, const std::string& jfrlx = "") {
  common::TKjywrEntity company;
  company.DJXH = djxh;
  company.JFRLX = jfrlx;
  return company;
}

class RegistrationTest : public KjywrServiceTest {
protected:
  RegistrationTest() {
    folder_.WriteMenu("<MENUS/>");
    ServeClass<common::ISyspzxxIntf, ServedFunctions>();
    ServeClass<common::IKjywrDao, MemoryKjywrDao>();
    ServedFunctions::served.clear();
    MemoryKjywrDao::companies.clear();
  }

  // One element of a "0041" reply.
  static nlohmann::json Registration(const std::string& djxh, const std::string& kind, const std::string& glqr = "1") {
    return {{"jcxx",
             {{"djxh", djxh}, {"jfrlx", kind}, {"nsrsbh", "N-" + djxh}, {"shxyDm", "N-" + djxh}, {"nsrMc", "公司" + djxh}}},
            {"kzxx", {{"glqr", glqr}}}};
  }
};

TEST_F(RegistrationTest, QueryDataV2MergesThePayerKindsOfOneDjxh) {
  struct Row {
    const char* name;
    std::string app;
    bool restrict;
    std::set<std::string> served;
    std::vector<std::pair<std::string, std::string>> kinds;  // djxh and JFRLX per entity, in order
  };
  const nlohmann::json elements = {Registration("A", "3"), Registration("A", "4"), Registration("A", "3"),
                                   Registration("B", "C"), Registration("C", "5"), Registration("D", "8"),
                                   Registration("A", "C"), nlohmann::json("not an object")};
  const std::vector<Row> rows = {
      {"employer, restricted", "M7", true, {}, {{"A", "3"}}},
      {"employer, kind 4 served", "M7", true, {"NONFUNCTION008"}, {{"A", "3,4"}}},
      {"employer, kind C served", "M7", true, {"NONFUNCTION009"}, {{"A", "3,C"}, {"B", "C"}}},
      {"employer, unrestricted", "M7", false, {}, {{"A", "3,4,C"}, {"B", "C"}}},
      {"collecting", "M8", false, {}, {{"C", "5"}}},
      {"collecting, kind 8 served", "M9", true, {"NONFUNCTION017"}, {{"C", "5"}, {"D", "8"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host_.platform->appCode = row.app;
    ServedFunctions::served = row.served;
    Reply(kAnsweredLater, elements.dump());
    common::TKjywrEntityList list = {Company("old")};
    std::string error;
    ASSERT_TRUE(service_->queryDataV2("A", "N", list, error, row.restrict)) << error;
    std::vector<std::pair<std::string, std::string>> kinds;
    for (const auto& entity : list) kinds.emplace_back(entity.DJXH, entity.JFRLX);
    EXPECT_EQ(kinds, row.kinds);
  }
}

TEST_F(RegistrationTest, QueryDataV2MakesCompaniesOfTheElements) {
  nlohmann::json element = Registration("A", "3", "0");
  element["jcxx"].update({{"shxyDm", "91440300X"}, {"zgswjDm", "14403"}, {"zgswjgName", "税务局"}, {"djrq", "2020-01-02"},
                          {"nsrztDm", "03"}, {"nsrztName", "正常"}, {"cwfzryddh", 138}});
  nlohmann::json same = Registration("B", "3");  // its "shxyDm" equals its "nsrsbh"
  same["jcxx"]["nsrsbh"] = "N-B";
  Reply(kAnsweredLater, nlohmann::json{element, same}.dump());
  common::TKjywrEntityList list;
  std::string error;
  ASSERT_TRUE(service_->queryDataV2("A", "N", list, error, true));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].KJYWRBM, "91440300X");
  EXPECT_EQ(list[0].KJYWRMC, "公司A");
  EXPECT_EQ(list[0].ZGSWJG, "14403");
  EXPECT_EQ(list[0].ZGSWJGMC, "税务局");
  EXPECT_EQ(list[0].DJRQ, "2020-01-02");
  EXPECT_EQ(list[0].NSRZTMC, "正常");
  EXPECT_EQ(list[0].CWFZRYDDH, "138");
  EXPECT_EQ(list[0].GLQR, "0");
  EXPECT_EQ(list[0].XZQHDM, "4403");
  EXPECT_EQ(list[0].SFSSGS, 0);
  EXPECT_EQ(list[1].KJYWRBM, "N-B");
}

TEST_F(RegistrationTest, QueryDataV2ReportsFailuresInItsErrorText) {
  struct Row {
    const char* name;
    ScriptedReply reply;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"transport", {.result = kFailed, .error = "网络连接失败"}, "网络连接失败"},
      {"not registered", {.result = -2, .error = "[620001]未查到"},
       "[620001]未查询到社保缴费登记信息，失败原因：输入的纳税人识别号不正确，请核对后重新输入；或单位未关联登记，请至税务大厅关联登记。"},
      {"answered at once", {.result = kAnswered, .data = "[]"}, ""},
      {"no JSON", {.result = kAnsweredLater, .data = "<html>"}, "系统异常，请稍后再试"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host_.comm->replies.push_back(row.reply);
    common::TKjywrEntityList list;
    std::string error;
    EXPECT_FALSE(service_->queryDataV2("A", "N", list, error, true));
    EXPECT_EQ(error, row.error);
    EXPECT_TRUE(list.empty());
  }
  // "null" and an object are JSON without elements: nothing to merge.
  for (const char* data : {"null", R"({"jcxx":{}})"}) {
    Reply(kAnsweredLater, data);
    common::TKjywrEntityList list;
    std::string error;
    EXPECT_TRUE(service_->queryDataV2("A", "N", list, error, true));
    EXPECT_TRUE(list.empty());
  }
}

TEST_F(RegistrationTest, SyncCompanyInfoStoresTheCompanyWithItsRemark) {
  MemoryKjywrDao::companies = {Company("A")};
  MemoryKjywrDao::companies[0].BZ = "备注";
  Reply(kAnsweredLater, nlohmann::json{Registration("a", "3")}.dump());
  std::string error;
  ASSERT_TRUE(service_->syncCompanyInfo("A", "N", error)) << error;
  ASSERT_EQ(MemoryKjywrDao::companies.size(), 2u);  // stored under the gateway's djxh "a"
  EXPECT_EQ(MemoryKjywrDao::companies[1].KJYWRMC, "公司a");
  EXPECT_EQ(MemoryKjywrDao::companies[1].BZ, "备注");

  Reply(kAnsweredLater, "[]");
  EXPECT_FALSE(service_->syncCompanyInfo("A", "N", error));
  EXPECT_EQ(error, "未获取到企业信息。");
  error.clear();
  Reply(kAnsweredLater, nlohmann::json{Registration("B", "3")}.dump());
  EXPECT_FALSE(service_->syncCompanyInfo("A", "N", error));
  EXPECT_EQ(error, "");
}

TEST_F(RegistrationTest, ConfirmationIsCachedInTheSettingsFile) {
  const std::string settings = folder_.FullPath("M7.ini");
  bool confirmed = false;
  std::string error;
  Reply(kAnsweredLater, nlohmann::json{Registration("B", "3"), Registration("A", "3", "0")}.dump());
  ASSERT_TRUE(service_->IsConfirmGlgx("a", "N", "glgx", confirmed, error)) << error;
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(rtl::IniFile(settings).ReadString("glgx", "a", "x"), "0");
  EXPECT_EQ(host_.platform->WaitHint().shown.back(), "请稍候");
  EXPECT_FALSE(host_.platform->WaitHint().visible);

  Reply(kAnsweredLater, nlohmann::json{Registration("A", "3", "1")}.dump());
  ASSERT_TRUE(service_->IsConfirmGlgx("a", "N", "glgx", confirmed, error));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(rtl::IniFile(settings).ReadString("glgx", "a", "x"), "1");

  // Cached: no further request.
  host_.comm->Reset();
  confirmed = false;
  ASSERT_TRUE(service_->IsConfirmGlgx("a", "N", "glgx", confirmed, error));
  EXPECT_TRUE(confirmed);
  EXPECT_TRUE(host_.comm->posted.empty());

  // Another company without its registration in the reply.
  Reply(kAnsweredLater, nlohmann::json{Registration("B", "3")}.dump());
  EXPECT_FALSE(service_->IsConfirmGlgx("C", "N", "glgx", confirmed, error));
  EXPECT_EQ(error, "获取关联关系失败");

  // The collecting edition "M8" is always confirmed.
  host_.platform->appCode = "M8";
  confirmed = false;
  EXPECT_TRUE(service_->IsConfirmGlgx("C", "N", "glgx", confirmed, error));
  EXPECT_TRUE(confirmed);
  EXPECT_TRUE(host_.comm->posted.size() == 1u);
}

TEST_F(RegistrationTest, CommitGlgxNeedsASuccessfulReply) {
  std::string error;
  Reply(kAnswered, "", "ERROR", "E1", "未授权");
  EXPECT_FALSE(service_->commitGlgx("A", "N", error));
  EXPECT_EQ(error.rfind("[E1]", 0), 0u) << error;
  EXPECT_EQ(Posted().serialNo, "");
}

class NsrxxTest : public RegistrationTest {
protected:
  // Kelvane bound from an installation folder of the test, with the service's dictionaries registered.
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    static rtl::testing::TempFolder install;
    fs::path product = fs::path(install.Path()) / "AppModules" / "MIREX";
    fs::create_directories(product / "Common" / "Base");
    fs::copy_file(fs::path(M7_BIN_DIR) / "libkelvane.so", product / "Common" / "Base" / "libkelvane.so");
    fs::create_directories(product / "AppComs" / "Difference");
    std::ofstream(product / "AppComs" / "Difference" / "Differ.json") << "{}";
    rtl::ComPtr<kelvane::IDifferService> kelvane;
    common::GetDifferService(install.Path(), kelvane);
    ASSERT_NE(kelvane, nullptr);
    carravel::RegisterKjywrDictionaries();
  }

  static std::string Taxpayer(const std::string& djxh, const std::string& extra = "") {
    return "<nsrxx><djxh>" + djxh + "</djxh><nsrsbh>N" + djxh + "</nsrsbh><nsrMc>M" + djxh +
           "</nsrMc><nsrztDm>12</nsrztDm>" + extra + "</nsrxx>";
  }
};

TEST_F(NsrxxTest, TheDictionariesAnswerFromTheServicesTables) {
  EXPECT_EQ(carravel::KelvaneDictionaryName("Carravel.dictBsrzt", "12"), "恢复缴费");
  EXPECT_EQ(carravel::KelvaneDictionaryName("Carravel.dictKzztdjlx", "1140"), "外埠纳税人经营地报验登记");
  EXPECT_EQ(carravel::KelvaneDictionaryName("Carravel.dictBsrzt", "13"), "");
}

TEST_F(NsrxxTest, TaxpayersAreAppendedWithDictionaryNames) {
  Reply(kAnswered, ReplyMessage("<nsrxxGrid><!-- x -->" +
                                Taxpayer("1", "<djrq>2019-05-06 00:00:00</djrq><kzztdjlxDm>1110</kzztdjlxDm>"
                                              "<hyDm>6510</hyDm><bsryddh>139</bsryddh>") +
                                Taxpayer("2") + "</nsrxxGrid>"));
  common::TKjywrEntityList list = {Company("kept")};
  std::string error;
  ASSERT_TRUE(service_->queryNsrxx("N", list, error)) << error;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].DJXH, "kept");
  EXPECT_EQ(list[1].KJYWRBM, "N1");
  EXPECT_EQ(list[1].KJYWRMC, "M1");
  EXPECT_EQ(list[1].NSRZTMC, "恢复缴费");
  EXPECT_EQ(list[1].KZZTDJLXMC, "单位纳税人税务登记");
  EXPECT_EQ(list[1].DJRQ, "2019-05-06");
  EXPECT_EQ(list[1].HYMC, "6510");
  EXPECT_EQ(list[1].CWFZRYDDH, "139");
  EXPECT_EQ(list[1].GLQR, "1");
  EXPECT_EQ(list[2].DJRQ, "");

  struct Row {
    std::string data;
    ::testing::Matcher<std::string> error;
  };
  for (const Row& row : std::vector<Row>{
           {ReplyMessage("<ErrMessage>纳税人不存在</ErrMessage>"), "纳税人不存在"},
           {ReplyMessage("<nsrxxGrid><nsrxx><djxh>1</djxh><nsrsbh>N</nsrsbh><nsrztDm>03</nsrztDm></nsrxx></nsrxxGrid>"),
            "反馈报文解析异常：未找到节点nsrMc"},
           {rtl::Base64Encode("<taxML><unclosed></taxML>"), rtl::testing::OursThenAReason("反馈报文解析异常：返回报文不是XML：")},
           {rtl::Base64Encode("<taxML><nsrMc>d\xBA\x8C</nsrMc></taxML>"),
            "反馈报文解析异常：返回报文不是XML：文本不是有效的UTF-8编码"},
           {"%%%", "反馈报文解析异常：返回报文不是Base64编码"},
       }) {
    Reply(kAnsweredLater, row.data);
    common::TKjywrEntityList none;
    EXPECT_FALSE(service_->queryNsrxx("N", none, error));
    EXPECT_THAT(error, row.error);
    EXPECT_TRUE(none.empty());
  }
}

class GlqrTest : public RegistrationTest {
protected:
  GlqrTest() {
    MemoryKjywrDao::companies = {Company("D9", "3,4,C")};
  }

  static std::string Units(const char* list, const char* inner, const char* number) {
    return std::string("<code>00000</code><") + list + "><dj><zgswjgDm>Z1</zgswjgDm><zgswjgMc>局</zgswjgMc><" + inner +
           "><cb><" + number + ">U1</" + number + "><sbjbjgDm>J1</sbjbjgDm><sbjbjgMc>所</sbjbjgMc><yxbz>Y</yxbz></cb>" +
           "<cb><" + number + ">U2</" + number + "><yxbz>N</yxbz></cb></" + inner + "></dj></" + list + ">";
  }
};

TEST_F(GlqrTest, TheRegistrationsOfEachPayerKindAreGatheredForTheStoredCompany) {
  std::vector<std::string> current;
  host_.comm->onPost = [&] { current.push_back(common::GetIKjywrInfo()->GetDjxh()); };
  Reply(kAnsweredLater, ReplyMessage(Units("dwDjxxList", "dwCbxxList", "dwsbbm")));
  Reply(kAnsweredLater, ReplyMessage(Units("GcxmDjxxList", "GcxmCbxxList", "dwbh")));
  Reply(kAnsweredLater, ReplyMessage(Units("PtqyDjxxList", "PtqyCbxxList", "dwbh")));
  auto progress = rtl::MakeCom<BarRecorder>();
  rtl::ComPtr<common::IGlqrItems> items;
  ASSERT_TRUE(service_->synGlqrxxCx("D9", items, progress.Get())) << ErrorInfo();
  EXPECT_EQ(current, (std::vector<std::string>{"D9", "D9", "D9"}));
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kCurrentDjxh);
  ASSERT_EQ(host_.comm->posted.size(), 3u);
  EXPECT_EQ(host_.comm->posted[0].body, R"({"djxh":"D9","kjywrdjxh":"D9","yblsh":")" + host_.comm->posted[0].serialNo + R"("})");
  EXPECT_EQ(MessageOf(host_.comm->posted[1].body), Fixture("0169_request.xml"));
  EXPECT_EQ(MessageOf(host_.comm->posted[2].body), Fixture("0203_request.xml"));
  EXPECT_EQ(progress->position, 400);
  EXPECT_EQ(progress->closed, 1);
  EXPECT_EQ(progress->shown, std::vector<std::string>{"正在处理，请稍等"});
  ASSERT_EQ(items->GetCount(), 3);
  std::vector<std::string> read;
  for (int32_t i = 0; i < items->GetCount(); ++i) {
    rtl::ComPtr<common::IGlqrItem> item;
    items->GetGlqrItem(i, item);
    read.push_back(item->GetJfrlxDm() + item->GetJfrlxMc() + item->GetDwsbbm() + item->GetSbjbjgMc() +
                   item->GetZgswjgMc());
  }
  EXPECT_EQ(read, (std::vector<std::string>{"3用人单位U1所局", "4承建单位U1所局", "C平台企业U1所局"}));
}

TEST_F(GlqrTest, FailuresAreAppendedAndAnUnstoredCompanyRaises) {
  rtl::ComPtr<common::IErrorInfo> error;
  service_->GetErrorInfo(error);
  error->SetMessage("old");
  Reply(kAnsweredLater, ReplyMessage("<code>E1</code><message>无登记</message>"));
  Reply(kFailed);
  Reply(kAnsweredLater, "%%%");
  rtl::ComPtr<common::IGlqrItems> items = rtl::MakeCom<common::TGlqrItems>();
  items->Add(rtl::MakeCom<common::TGlqrItem>().Get());
  EXPECT_FALSE(service_->synGlqrxxCx("D9", items, nullptr));
  EXPECT_EQ(items->GetCount(), 0);
  EXPECT_EQ(error->GetMessage(), " 【E1】无登记 网络连接失败 反馈报文异常：返回报文不是Base64编码");

  // Without payer kinds only the employer's registrations are asked, and decide alone.
  MemoryKjywrDao::companies[0].JFRLX = "";
  host_.comm->Reset();
  Reply(kAnsweredLater, ReplyMessage("<code>00000</code>"));
  EXPECT_TRUE(service_->synGlqrxxCx("D9", items, nullptr));
  EXPECT_EQ(host_.comm->posted.size(), 1u);

  auto progress = rtl::MakeCom<BarRecorder>();
  EXPECT_THROW(service_->synGlqrxxCx("D404", items, progress.Get()), rtl::Exception);
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kCurrentDjxh);
  EXPECT_EQ(progress->position, 100);  // moved on and closed on that road too
  EXPECT_EQ(progress->closed, 1);
}

TEST_F(GlqrTest, RealTimeFetchOfOneUnitOrOfABatch) {
  Reply(kAnsweredLater, ReplyMessage("<cljgdm>001</cljgdm><sbyy>无参保</sbyy>"));
  EXPECT_FALSE(service_->synSzCbdjyTsjfsshq("1", "X", nullptr));
  EXPECT_EQ(ErrorInfo(), "【001】无参保");

  rtl::ComPtr<common::IGlqrItems> units = rtl::MakeCom<common::TGlqrItems>();
  for (const char* number : {"U1", "U2", "U3"}) {
    rtl::ComPtr<common::TGlqrItem> unit = rtl::MakeCom<common::TGlqrItem>();
    unit->SetDwsbbm(number);
    units->Add(unit.Get());
  }
  host_.comm->Reset();
  host_.comm->answerBatchLastFirst = true;
  Reply(kAnswered, ReplyMessage("<cljgdm>000</cljgdm>"));
  Reply(kAnswered, ReplyMessage("<cljgdm>002</cljgdm><sbyy>单位已注销</sbyy>"));
  Reply(kAnswered, ReplyMessage("<cljgdm>000</cljgdm>"));
  auto progress = rtl::MakeCom<BarRecorder>();
  int32_t succeeded = -1;
  EXPECT_FALSE(service_->synSzCbdjyTsjfsshqBatch("2", units.Get(), succeeded, progress.Get()));
  EXPECT_EQ(succeeded, 2);
  EXPECT_EQ(ErrorInfo(), "【002】单位已注销\r\n");
  EXPECT_EQ(progress->position, 9);
  EXPECT_TRUE(host_.comm->fetchedWithOffer);
  ASSERT_EQ(host_.comm->posted.size(), 3u);
  EXPECT_EQ(host_.comm->posted[1].tag, 1);
  const nlohmann::json body = rtl::ParseJson(host_.comm->posted[1].body);
  EXPECT_EQ(body["djxh"], kCurrentDjxh);
  EXPECT_NE(rtl::Base64Decode(body["data"].get<std::string>()).value_or("").find("<dwbh>U2</dwbh>\r\n<rybh></rybh>\r\n<zjhm></zjhm>"),
            std::string::npos);
  EXPECT_EQ(host_.comm->clearedBatches, std::vector<int32_t>{host_.comm->lastBatchNo});

  // A refused start clears the batch; a time-out of the fetch passes to the caller after the clean-up.
  host_.comm->Reset();
  host_.comm->refuseAsynAfter = 1;
  EXPECT_FALSE(service_->synSzCbdjyTsjfsshqBatch("2", units.Get(), succeeded, nullptr));
  EXPECT_EQ(ErrorInfo(), "实时获取参保登记与特殊缴费信息失败！RequestCheck异常");
  EXPECT_EQ(host_.comm->clearedBatches.size(), 1u);
  host_.comm->Reset();
  host_.comm->raiseOnFetch = "请求反馈超时!";
  EXPECT_THROW(service_->synSzCbdjyTsjfsshqBatch("2", units.Get(), succeeded, nullptr), rtl::Exception);
  EXPECT_EQ(host_.comm->clearedBatches.size(), 1u);
  EXPECT_TRUE(service_->synSzCbdjyTsjfsshqBatch("2", nullptr, succeeded, nullptr));
}

// The refusals of a batch: each text once, in the order of the client's sorted lists (pinyin, letter
// case aside), not in the order of their bytes.
TEST_F(GlqrTest, TheBatchsRefusalsAreListedSortedAndOnce) {
  rtl::ComPtr<common::IGlqrItems> units = rtl::MakeCom<common::TGlqrItems>();
  for (const char* number : {"U1", "U2", "U3", "U4"}) {
    rtl::ComPtr<common::TGlqrItem> unit = rtl::MakeCom<common::TGlqrItem>();
    unit->SetDwsbbm(number);
    units->Add(unit.Get());
  }
  for (const char* refusal : {"<cljgdm>E</cljgdm><sbyy>张</sbyy>", "<cljgdm>E</cljgdm><sbyy>李</sbyy>",
                              "<cljgdm>e</cljgdm><sbyy>张</sbyy>", "<cljgdm>E</cljgdm><sbyy>张</sbyy>"}) {
    Reply(kAnswered, ReplyMessage(refusal));
  }
  int32_t succeeded = -1;
  EXPECT_FALSE(service_->synSzCbdjyTsjfsshqBatch("2", units.Get(), succeeded, nullptr));
  EXPECT_EQ(succeeded, 0);
  EXPECT_EQ(ErrorInfo(), "【E】李\r\n【E】张\r\n");
}

}  // namespace
