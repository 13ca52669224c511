// The insurance-registration service of the base-services plug-in, loaded by the host as m7host loads
// it and reached through the host's service library, posting through the child over verified TLS to the
// gateway simulator, which serves the demo scenario in this process and checks every post's signature.
// The virtual clock makes the answers that come later arrive at once. One day of a company: the
// confirmation queries of its three kinds, the registrations named from the rule files after their
// refresh, the association of unit records and of projects; then the day's log and the pipe log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/cbjfxxgl_intf.h"
#include "demo_company.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/gateway_server.h"
#include "gateway_app.h"
#include "gateway_keys.h"
#include "host/host_application.h"
#include "plugin_service.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "self_check_gateway.h"
#include "transport_area.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using m7test::demo::kDjxh;
constexpr char kRuleFile[] = "AppModules/MIREX/Dictionary/基础规则文件.dat";
// The contact person and telephone of the demo's unit records.
const std::vector<std::string> kContacts{"陈晓明", "0755-26001234"};

class CbjfxxglGatewayTest : public m7test::GatewayAppTest {
protected:
  CbjfxxglGatewayTest() {
    // The regional library is looked for beside the program, then in the current folder, where the
    // outside host starts in its installation.
    std::filesystem::current_path(app_);
    for (const auto& keys : m7gateway::ReadGatewayKeys((m7test::kBin / "carravel.ini").string(),
                                                        app_ + "/resources/config/host.ini")) {
      protocol_.AddApplication(keys.appId, keys.secret, keys.aesKeyText);
    }
    gateway::LoadGatewayScenario(m7test::ReadText(m7test::kBin / "resources/scenarios/demo.json"), protocol_);
    server_.Start();
    PointAt(server_.Url("/"), server_.CaFile());
    host::HostApplicationOptions options;
    options.appDir = app_;
    application_ = std::make_unique<host::HostApplication>(options);
    // The self-check's question to the gateway starts the child on the real clock, as a login would;
    // the service's posts then run on the virtual one.
    EXPECT_TRUE(m7host::SwitchTransportArea(*application_));
    std::vector<std::string> failures;
    m7host::CheckGatewayCodeText(*application_, [](const std::string&) {}, failures);
    EXPECT_THAT(failures, ::testing::IsEmpty());
    startPosts_ = protocol_.Posts().size();
    scopedClock_.emplace(clock_);
    mainThread_.emplace(clock_);
  }
  ~CbjfxxglGatewayTest() override {
    application_.reset();
    std::filesystem::current_path(previousFolder_);
  }

  // The service as a view gets it.
  rtl::ComPtr<common::ICbjfxxglIntf> Service() {
    return m7host::PluginService<common::ICbjfxxglIntf>(application_->Runtime().Library());
  }

  // The posts since the start.
  std::vector<gateway::ReceivedPost> Posts() {
    std::vector<gateway::ReceivedPost> posts = protocol_.Posts();
    posts.erase(posts.begin(), posts.begin() + static_cast<std::ptrdiff_t>(startPosts_));
    return posts;
  }

  // The paths the service posted to, polls of answers that come later left out.
  std::vector<std::string> TaskPaths() {
    std::vector<std::string> paths;
    for (const auto& post : Posts()) {
      if (post.path.size() < 2 || post.path.compare(post.path.size() - 2, 2, "fk") != 0) paths.push_back(post.path);
    }
    return paths;
  }

  // The TaxML message of the first post to the path, as the gateway decoded it.
  std::string MessageOf(const std::string& path) {
    for (const auto& post : Posts()) {
      if (post.path != path) continue;
      const nlohmann::json body = rtl::ParseJsonOrDiscarded(post.plainBody);
      if (!body.is_object() || !body.contains("data")) return "";
      return rtl::Base64Decode(body["data"].get<std::string>()).value_or("");
    }
    return "";
  }

  std::string LogFile() { return application_->Runtime().Library().Log().LogFileFor(rtl::Now()); }

  const std::filesystem::path previousFolder_ = std::filesystem::current_path();
  rtl::VirtualClock clock_;
  std::optional<rtl::ScopedClock> scopedClock_;
  std::optional<rtl::VirtualClock::Participant> mainThread_;
  gateway::GatewayServer server_;
  gateway::GatewayProtocol protocol_{server_.Routes()};
  std::unique_ptr<host::HostApplication> application_;
  size_t startPosts_ = 0;
};

void ExpectRegistrationTrees(common::ICbjfxxglIntf& service) {
  SCOPED_TRACE("the confirmation queries of kinds 3, 4 and C");
  // Kind "3": the employing unit, one valid insurance registration with its insurance type.
  rtl::ComPtr<common::IDwdjxxItems> units;
  ASSERT_TRUE(service.synDwDjCbxxXz(kDjxh, units, nullptr)) << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(units->GetCount(), 1);
  EXPECT_EQ(units->GetDwdjxxItem(0)->GetZgswjgDm(), "14403050000");
  rtl::ComPtr<common::IDwcbxxItems> registrations = units->GetDwdjxxItem(0)->GetDwCbxxList();
  ASSERT_EQ(registrations->GetCount(), 1);
  EXPECT_EQ(registrations->GetDwcbxxItem(0)->GetDwsbbm(), "44030012345");
  ASSERT_EQ(registrations->GetDwcbxxItem(0)->GetDwCbxzlist()->GetCount(), 1);
  EXPECT_EQ(registrations->GetDwcbxxItem(0)->GetDwCbxzlist()->GetDwcbxzItem(0)->GetZsxmDm(), "10210");

  // Kind "4": the construction project down to its amount records.
  rtl::ComPtr<common::IGcxmdjxxItems> projects;
  ASSERT_TRUE(service.synGcxmgsbxcbdjxxCx(kDjxh, projects, nullptr)) << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(projects->GetCount(), 1);
  rtl::ComPtr<common::IGcxmcbxxItems> insured = projects->GetGcxmdjxxItem(0)->GetGcxmCbxxList();
  ASSERT_EQ(insured->GetCount(), 1);
  EXPECT_EQ(insured->GetGcxmcbxxItem(0)->GetGcxmId(), "GC20240001");
  rtl::ComPtr<common::IGcxmcbxzItems> types = insured->GetGcxmcbxxItem(0)->GetGcxmCbxzList();
  ASSERT_EQ(types->GetCount(), 1);
  EXPECT_EQ(types->GetGcxmcbxzItem(0)->GetXzlxDm(), "410");
  ASSERT_EQ(types->GetGcxmcbxzItem(0)->GetGcxmCbxzJeList()->GetCount(), 1);
  EXPECT_EQ(types->GetGcxmcbxzItem(0)->GetGcxmCbxzJeList()->GetGcxmcbxzjeItem(0)->GetGczzj(), "1000000");

  // Kind "C": the platform enterprise with its protection type.
  rtl::ComPtr<common::IPtqydjxxItems> platforms;
  ASSERT_TRUE(service.synPtqyZyshbzCbdjxxCx(kDjxh, platforms, nullptr)) << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(platforms->GetCount(), 1);
  rtl::ComPtr<common::IPtqycbxxItems> protections = platforms->GetPtqydjxxItem(0)->GetPtqyCbxxList();
  ASSERT_EQ(protections->GetCount(), 1);
  EXPECT_EQ(protections->GetPtqycbxxItem(0)->GetDwbh(), "44030012345");
  ASSERT_EQ(protections->GetPtqycbxxItem(0)->GetPtqyCbxzList()->GetCount(), 1);
  EXPECT_EQ(protections->GetPtqycbxxItem(0)->GetPtqyCbxzList()->GetPtqycbxzItem(0)->GetXzlxDm(), "510");
}

// Rows of "0254" merged into one registration, named from the rule files.
void ExpectNamedFlatRegistrations(common::ICbjfxxglIntf& service) {
  SCOPED_TRACE("0254 after the rule refresh");
  rtl::ComPtr<common::IDwdjxxItems> units;
  ASSERT_TRUE(service.synDwDjCbxxXz2(kDjxh, units, nullptr)) << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(units->GetCount(), 1);
  rtl::ComPtr<common::IDwdjxxItem> unit = units->GetDwdjxxItem(0);
  EXPECT_EQ(unit->GetZgswjgMc(), "国家税务总局深圳市南山区税务局");
  EXPECT_EQ(unit->GetZgswksMc(), "国家税务总局深圳市南山区税务局第一税务所");
  ASSERT_EQ(unit->GetDwCbxxList()->GetCount(), 1);
  rtl::ComPtr<common::IDwcbxxItem> registration = unit->GetDwCbxxList()->GetDwcbxxItem(0);
  EXPECT_EQ(registration->GetSbjbjgMc(), "南山区社会保险经办机构");
  EXPECT_EQ(registration->GetSbdjxh(), "SB0001");
  ASSERT_EQ(registration->GetDwCbxzlist()->GetCount(), 2);
  EXPECT_EQ(registration->GetDwCbxzlist()->GetDwcbxzItem(0)->GetCbxzId(), "X1");
  EXPECT_EQ(registration->GetDwCbxzlist()->GetDwcbxzItem(1)->GetXzlxDm(), "410");
}

// "0242" with its one record, submitted ("0243"), then two registrations released ("0244", one of which
// the gateway does not answer).
void ExpectUnitAssociation(common::ICbjfxxglIntf& service) {
  SCOPED_TRACE("0242, 0243, 0244");
  rtl::ComPtr<common::IDwwgljcxxItems> records;
  ASSERT_TRUE(service.synYrdwwglcbxxCx(kDjxh, records, nullptr)) << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(records->GetCount(), 1);
  rtl::ComPtr<common::IDwwgljcxxItem> record = records->GetDwwgljcxxItem(0);
  EXPECT_EQ(record->GetCbuuid(), "CB0001");
  ASSERT_EQ(record->GetDwCbxxList()->GetCount(), 1);
  EXPECT_EQ(record->GetDwCbxxList()->GetDwwglcbxxItem(0)->GetXzlxDm(), "110");

  rtl::ComPtr<common::IDwgltjItems> chosen = service.NewDwgltjItems();
  rtl::ComPtr<common::IDwgltjItem> item = service.NewDwgltjItem();
  item->SetZgswjgDm("14403050000");
  item->SetZgswksDm("14403050100");
  item->SetCbuuid(record->GetCbuuid());
  chosen->Add(item.Get());
  ASSERT_TRUE(service.synYrdwcbjfxxgltj(kDjxh, chosen.Get(), nullptr)) << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(chosen->GetCount(), 1);
  EXPECT_EQ(chosen->GetDwgltjItem(0)->GetCljgDm(), "00000");
  EXPECT_EQ(chosen->GetDwgltjItem(0)->GetSbyy(), "");

  rtl::ComPtr<common::IDwjcgltjItems> released = service.NewDwjcgltjItems();
  for (const char* dwbh : {"3010045679", "44030012345"}) {
    rtl::ComPtr<common::IDwjcgltjItem> release = service.NewDwjcgltjItem();
    release->SetSbywxtbm("S01");
    release->SetDwbh(dwbh);
    release->SetSbjbjgDm("44030500");
    released->Add(release.Get());
  }
  ASSERT_TRUE(service.synYrdwcbjfxxgljctj(kDjxh, released.Get(), nullptr)) << service.GetErrorInfo()->GetMessage();
  EXPECT_EQ(released->CountFailed(), 1);
  EXPECT_EQ(released->GetDwjcgltjItem(0)->GetDwbh(), "3010045679");
  EXPECT_EQ(released->GetDwjcgltjItem(0)->GetCode(), "");
  EXPECT_EQ(released->GetDwjcgltjItem(1)->GetMessage(), "解除成功");
}

// "0245" and "0292" list the projects to associate; "0246" associates one, "0247" releases another.
void ExpectProjectAssociation(common::ICbjfxxglIntf& service) {
  SCOPED_TRACE("0245, 0292, 0246, 0247");
  rtl::ComPtr<common::IGcxmwgljcxxItems> unassociated;
  ASSERT_TRUE(service.synGcxmgsbxwglcbxxCx(kDjxh, unassociated, nullptr)) << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(unassociated->GetCount(), 2);
  EXPECT_EQ(unassociated->GetGcxmwgljcxxItem(0)->GetGcxmmc(), "前海道路工程");
  EXPECT_EQ(unassociated->GetGcxmwgljcxxItem(1)->GetGcxmid(), "GC20240004");
  rtl::ComPtr<common::IGcxmwgljcxxItems> waiting;
  ASSERT_TRUE(service.synGcxmgsbxdglcbxxCx("44030012345", "HT2024001", waiting, nullptr))
      << service.GetErrorInfo()->GetMessage();
  ASSERT_EQ(waiting->GetCount(), 1);
  EXPECT_EQ(waiting->GetGcxmwgljcxxItem(0)->GetGcxmid(), "GC20240003");

  rtl::ComPtr<common::IGcxmwgljcxxItem> project = unassociated->GetGcxmwgljcxxItem(0);
  rtl::ComPtr<common::IGcxmgltjItems> associate = service.NewGcxmgltjItems();
  rtl::ComPtr<common::IGcxmgltjItem> item = service.NewGcxmgltjItem();
  item->SetSbywxtbm(project->GetSbywxtbm());
  item->SetDwbh(project->GetDwbh());
  item->SetSbjbjgDm(project->GetSbjbjgDm());
  item->SetGcxmId(project->GetGcxmid());
  item->SetZgswjgDm("14403050000");
  associate->Add(item.Get());
  ASSERT_TRUE(service.synGcxmgldjsqxxtj(kDjxh, associate.Get(), nullptr)) << service.GetErrorInfo()->GetMessage();
  EXPECT_EQ(associate->GetGcxmgltjItem(0)->GetCljgDm(), "00000");

  rtl::ComPtr<common::IGcxmjcgltjItems> release = service.NewGcxmjcgltjItems();
  rtl::ComPtr<common::IGcxmjcgltjItem> released = service.NewGcxmjcgltjItem();
  released->SetSbywxtbm("S01");
  released->SetDwbh("44030012345");
  released->SetSbjbjgDm("44030500");
  released->SetGcxmid("GC20240001");
  release->Add(released.Get());
  ASSERT_TRUE(service.synGcxmjcglsqxxtj(kDjxh, release.Get(), nullptr)) << service.GetErrorInfo()->GetMessage();
  EXPECT_EQ(release->CountFailed(), 0);
}

TEST_F(CbjfxxglGatewayTest, ACompanysRegistrationsAndAssociationsThroughTheChild) {
  rtl::ComPtr<common::ICbjfxxglIntf> service = Service();
  ASSERT_NE(service, nullptr);
  ExpectRegistrationTrees(*service);
  ExpectNamedFlatRegistrations(*service);
  ExpectUnitAssociation(*service);
  ExpectProjectAssociation(*service);

  // Every task once, the rule refresh just before "0254"; every post signed with the settings' keys.
  EXPECT_THAT(TaskPaths(),
              ElementsAre("/dkdj/dwgl/dwdjcbxxcx", "/dkdj/dwgl/gcxmcbdjcx", "/dkdj/dwgl/ptqydjcx",
                          "/dkdj/xtgl/gzwjcx", "/dkdj/cbjf/dwdjcbxxxzmx", "/dkdj/cbjf/dwwglcbxxcx",
                          "/dkdj/cbjf/dwcbjfxxgltj", "/dkdj/cbjf/dwcbjfxxgljc", "/dkdj/cbjf/gcxmwglcbxxcx",
                          "/dkdj/cbjf/gcxmdglcbxxcx", "/dkdj/cbjf/gcxmgldjsqtj", "/dkdj/cbjf/gcxmjcglsqtj"));
  for (const auto& post : Posts()) {
    EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid) << post.path;
    EXPECT_EQ(post.status, 200) << post.path;
  }
  // The submitted record's lines each ended by CR LF.
  const std::string associated = MessageOf("/dkdj/cbjf/dwcbjfxxgltj");
  EXPECT_THAT(associated, HasSubstr("<SbfRequestDwcbxxDTO>\r\n<zgswjgDm>14403050000</zgswjgDm>\r\n"
                                    "<zgswksDm>14403050100</zgswksDm>\r\n<cbuuid>CB0001</cbuuid>\r\n"
                                    "</SbfRequestDwcbxxDTO>\r\n</SbfRequestDwcbxxList>\r\n"));
  EXPECT_THAT(associated, ::testing::EndsWith("</SbfRequestDwcbxxList>\r\n</taxML>\r\n"));
  // The refresh stored the rules with today's date.
  EXPECT_THAT(m7test::ReadText(app_ + "/" + kRuleFile), HasSubstr("\"gxsj\":\"2026-01-05 "));

  // The day's log has the operations but none of the contacts; the pipe log has the child's road.
  const std::string log = m7test::ReadText(LogFile());
  EXPECT_THAT(log, HasSubstr("TCbjfxxglImpl.synYrdwwglcbxxCx"));
  const std::string pipeLog = m7test::ReadText(app_ + "/Temp/Selvenk_[2026-01-05].log");
  EXPECT_FALSE(pipeLog.empty());
  for (const std::string& contact : kContacts) {
    EXPECT_THAT(log, Not(HasSubstr(contact)));
    EXPECT_THAT(pipeLog, Not(HasSubstr(contact)));
  }
}

}  // namespace
