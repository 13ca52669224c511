/*
 * Tests the global service with its surroundings replaced: the source of MAC addresses, the shell
 * that opens addresses, and the clock. Each replacement has to be in place before the step that
 * uses it, and for the MAC address that step is the creation of the service. The encrypted consult
 * parameter is checked from outside, by undoing it with the openssl command and comparing the JSON
 * text, so a mistake shared by encryption and decryption code would not go unnoticed.
 */
#include "carravel/system/global_var.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "carravel/system/consult_param.h"
#include "carravel/system/mac_address_source.h"
#include "carravel/system/tests/config_fixture.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "win/shell.h"

namespace {

using carravel::testing::CreateService;
using carravel::testing::ServiceHost;

class GlobalVarTest : public ::testing::Test {
protected:
  GlobalVarTest() {
    host_.Prepare(folder_.Path() + "/");
    carravel::testing::InstallBaseFuncs();
  }
  // Both replacements are global. They are removed after each test because a lambda may refer to a
  // local variable of the test, which is gone by then.
  ~GlobalVarTest() override {
    carravel::SetMacAddressesSource(nullptr);
    win::SetShellOpener(nullptr);
  }
  // Gives a new service on each call, so a test can change the source and see the effect on the
  // next one.
  rtl::ComPtr<common::IGlobalVar> Create() { return CreateService<common::IGlobalVar>(carravel::kGlobalVarClass); }

  rtl::testing::TempFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
};

TEST_F(GlobalVarTest, HoldsTokenAndValuesAndTakesTheFirstMacAddress) {
  // The source joins the addresses with the separator it is handed, and the service keeps the part
  // before the first one.
  carravel::SetMacAddressesSource([](char separator) { return std::string("00-1A-2B-3C-4D-5E") + separator + "00-1A-2B-3C-4D-5F"; });
  auto service = Create();
  EXPECT_EQ(service->GetToken(), "");
  service->SetToken("tok-1");
  EXPECT_EQ(service->GetToken(), "tok-1");
  EXPECT_EQ(service->GetIp(), "");
  EXPECT_EQ(service->GetMac(), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(service->GetIntValue(), 0);
  service->SetIntValue(-7);
  EXPECT_EQ(service->GetIntValue(), -7);

  // A single address comes without a separator and has to be kept whole.
  carravel::SetMacAddressesSource([](char) { return std::string("00-1A-2B-3C-4D-5E"); });
  EXPECT_EQ(Create()->GetMac(), "00-1A-2B-3C-4D-5E");
}

TEST_F(GlobalVarTest, WithoutAdapterOrWithAFailingSourceTheServiceIsStillMade) {
  carravel::SetMacAddressesSource([](char) { return std::string(); });
  EXPECT_EQ(Create()->GetMac(), "");
  // An exception from the source must not stop the creation. It ends as one log line and an empty
  // address. The exact comparison below also shows that the empty source before it logged no
  // error.
  carravel::SetMacAddressesSource([](char) -> std::string { throw std::runtime_error("no adapters"); });
  auto service = Create();
  EXPECT_EQ(service->GetMac(), "");
  EXPECT_EQ(host_.Errors(), std::vector<std::string>{"[TGlobalVar.InitHardwareInfo]异常：no adapters"});
}

TEST_F(GlobalVarTest, WideStringListsAreNewEachTimeAndCompareWithoutCase) {
  auto service = Create();
  auto list = service->NewWideStringList();
  list->Add("beta");
  list->Add("中文");
  list->Add("Alpha");
  std::string text;
  list->GetText(text);
  EXPECT_EQ(text, "Alpha");  // the new record is current
  // Locate moves the current record as well as answering, which is why the next GetText gives the
  // entry found.
  EXPECT_TRUE(list->Locate("中文"));
  list->GetText(text);
  EXPECT_EQ(text, "中文");
  ASSERT_TRUE(list->Sort());
  std::vector<std::string> order;
  // Walks with the list's own cursor; without Next() the loop would never reach the end.
  for (list->First(); !list->Eof(); list->Next()) {
    list->GetText(text);
    order.push_back(text);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "beta", "中文"}));
  // The first list still holds three entries, so a count of 0 shows that nothing is shared between
  // lists.
  EXPECT_EQ(service->NewWideStringList()->Count(), 0);
}

TEST_F(GlobalVarTest, OpenUrlOpensOnlyWebAddressesWithTheirQuery) {
  std::vector<std::string> opened;
  // Records verb and target instead of starting a program, and reports success to the caller.
  win::SetShellOpener([&](const win::ShellRequest& request) {
    opened.push_back(request.verb + " " + request.target);
    return true;
  });
  auto service = Create();
  service->OpenUrl("https://zxzx.example.cn/page", {});
  service->OpenUrl("http://zxzx.example.cn/page", {"a=1", "b=2"});
  // This and the next call have to leave no trace in the record, with or without parameters. Only
  // http and https addresses reach the shell.
  service->OpenUrl("file:///etc/passwd", {});
  service->OpenUrl("/usr/bin/xterm", {"a=1"});
  EXPECT_EQ(opened, (std::vector<std::string>{"open https://zxzx.example.cn/page",
                                              "open http://zxzx.example.cn/page?a=1&b=2"}));
}

TEST_F(GlobalVarTest, NewGuidTextIsThirtyTwoUpperCaseHexDigits) {
  auto service = Create();
  const std::string first = service->NewGuidText();
  // Thirty-two digits leave no room for hyphens or braces. The length is asserted first, as the
  // digit check alone would accept an empty text.
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos) << first;
  EXPECT_NE(service->NewGuidText(), first);
}

// The parameter is undone with the openssl command: percent-decoding, Base64, AES-128-ECB under the
// shipped key.
std::string DecryptWithOpenssl(const std::string& param, const std::string& folder) {
  std::string base64;
  for (size_t i = 0; i < param.size(); ++i) {
    if (param[i] == '%') {
      // Takes the two hexadecimal digits after the sign as one byte: "%2B" gives 43, which is "+".
      // Together with the loop's own step, the index then moves past all three characters.
      base64 += static_cast<char>(std::stoi(param.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      base64 += param[i];
    }
  }
  const std::string file = folder + "/param.b64";
  rtl::testing::WriteBytes(file, base64);
  // "m7-Consult-4b9e2" in hexadecimal.
  auto result = rtl::testing::RunCommand("openssl enc -d -aes-128-ecb -a -A -K 6d372d436f6e73756c742d3462396532 -in '" +
                                         file + "'");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return result.output;
}

TEST_F(GlobalVarTest, ConsultParamDecryptsToTheSortedJsonWithTheUtcTime) {
  rtl::VirtualClock clock;  // 2026-01-05 09:00 at UTC+8
  rtl::ScopedClock useClock(clock);
  // A two-digit area is filled up to four, so "33" becomes "3300". The "4403" further down is
  // already complete and stays.
  host_.platform->areaCode = "33";
  const std::string param = Create()->BuildConsultParam(true, "btn01", "张三", "u001", "申报", "top", "V3.1");
  // The Base64 signs "+", "/" and "=" must not appear bare, since they have a meaning of their own
  // in a web address.
  EXPECT_EQ(param.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz%"),
            std::string::npos);
  // The text is compared as a whole, so the sorted keys and the values written as strings count
  // too. The timestamp is in milliseconds: 09:00 at UTC+8 is 01:00 UTC, which is 1767574800
  // seconds.
  EXPECT_EQ(DecryptWithOpenssl(param, folder_.Path()),
            R"({"areaCode":"3300","browserType":"1","buttonCode":"btn01","channel":"54",)"
            R"("consultUserInfo":{"yhdm":"u001","yhlx":"0","yhmc":"张三"},"moduleCode":"",)"
            R"("sceneInfo":{"moduleName":"申报","openMode":"1","position":"top","systemVersion":"V3.1"},)"
            R"("screenshotProtocol":"1","systemCode":"22500100010000","timestamp":"1767574800000"})");

  host_.platform->areaCode = "4403";
  // Empty arguments keep their keys with empty values instead of dropping them. The system code
  // and "yhlx" also differ from the first call.
  const std::string other = Create()->BuildConsultParam(false, "", "", "", "", "", "");
  EXPECT_EQ(DecryptWithOpenssl(other, folder_.Path()),
            R"({"areaCode":"4403","browserType":"1","buttonCode":"","channel":"54",)"
            R"("consultUserInfo":{"yhdm":"","yhlx":"","yhmc":""},"moduleCode":"",)"
            R"("sceneInfo":{"moduleName":"","openMode":"1","position":"","systemVersion":""},)"
            R"("screenshotProtocol":"1","systemCode":"22600100010000","timestamp":"1767574800000"})");
}

TEST(ConsultParamTest, PercentEncodingKeepsOnlyLettersAndDigits) {
  // Encoding works on bytes, not characters: the lone byte E4, which is no valid UTF-8, becomes
  // %E4.
  EXPECT_EQ(carravel::PercentEncodeAlnum("aZ09+/=\xE4"), "aZ09%2B%2F%3D%E4");
}

}  // namespace
