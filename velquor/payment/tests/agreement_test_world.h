#pragma once
// Test support for the agreement views: the payment world with the agreement
// service and a bank dictionary of four regions (the province, a city, the
// company's city and a district), two bank kinds and three branches, and the
// company's tax offices.

#include <string>

#include <nlohmann/json.hpp>

#include "host/scripted/scripted_company_service.h"
#include "velquor/core/tests/fake_agreement_services.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor::testing {

class AgreementWorld : public PaymentWorld {
public:
  AgreementWorld() {
    services.library->Register(common::ISfxyServiceIntf::IID, sfxy.Get());
    services.library->Register(common::IYhxxServiceIntf::IID, yhxx.Get());
    services.library->Register(host::ICompanyService::IID, companyService.Get());
    common::ReleaseServiceAccessors();
    company->SetZgswjg("14403050000");
    company->SetZgswjgmc("深圳市南山区税务局");
    company->SetKjywrbm("91440300MA5TEST01X");
    companyService->Script().Load({{"GetSwjgDmList", {{"out", {{"list", {"14403050000", "14403060000"}}}}}}},
                                  "companyService", {});
    yhxx->AddKind("105", "中国建设银行");
    yhxx->AddKind("102", "中国工商银行");
    yhxx->AddRegion("440000", "广东省");
    yhxx->AddBranch("105440000001", "建设银行广东分行", "105");
    yhxx->AddRegion("440100", "广州市");
    yhxx->AddRegion("440300", "深圳市");
    yhxx->AddRegion("440305", "南山区");
    yhxx->AddBranch("105440305001", "建设银行南山支行", "105");
    yhxx->AddBranch("102440305001", "工商银行南山支行", "102");
  }

  const common::TXzqhInfo* Region(size_t index) { return yhxx->GetXzqhInfoList()[index]; }

  rtl::ComPtr<FakeSfxyService> sfxy = rtl::MakeCom<FakeSfxyService>();
  rtl::ComPtr<FakeYhxxService> yhxx = rtl::MakeCom<FakeYhxxService>();
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(journal);
};

// A saved agreement in the district's construction-bank branch.
inline nlohmann::json SavedAgreement(const std::string& uuid, const std::string& pkbz, const std::string& status) {
  return {{"sfxydjuuid", uuid},
          {"sfxyh", "XY" + uuid},
          {"djxh", "10114403000046211548"},
          {"skssswjgDm", "14403050000"},
          {"pkbz", pkbz},
          {"sfxyztDm", status},
          {"sfxyyztgRq", ""},
          {"xzqhszDm", "440305"},
          {"xzqhmc", "南山区"},
          {"yhhbDm", "105"},
          {"yhhbMc", "中国建设银行"},
          {"yhyywdDm", "105440305001"},
          {"yhyywdMc", "建设银行南山支行"},
          {"qsyhhh", "QS105440305001"},
          {"khyhhh", "KH105440305001"},
          {"jkzhmc", "深圳测试有限公司"},
          {"jkzh", "6217000012345678"},
          {"xgrDm", "OLD"},
          {"zynjxybz", "N"}};
}

}  // namespace velquor::testing
