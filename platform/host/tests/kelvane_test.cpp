// The regional-differences library, loaded by name and reached through its export as the plug-ins do.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "host/kelvane/differ_service_intf.h"
#include "rtl/interfaced_object.h"
#include "rtl/tests/test_files.h"

namespace kelvane {
namespace {

using ExportFunction = void (*)(IDifferService**);

// Each entry exercises one rule of the lookup: base.enterLink lists cities only, base.host lists a
// province and one of its cities, and LogoutMinutes lists just a province that contains a top
// area. Types appear as text, as a number and not at all, and all three forms must load.
constexpr const char* kDifferJson = R"({
  "topAreaCode": "4403,3302",
  "mergeSwitch": "Y",
  "differs": [
    {"code": "base.enterLink", "type": "1", "default": "N", "areas": [{"area": "4401,4403", "value": "Y"}]},
    {"code": "base.host", "type": 0, "default": "http://127.0.0.1:8080/dkdj/",
     "areas": [{"area": "44", "value": "https://gd.example/dkdj/"}, {"area": "4405", "value": "https://sz.example/"}]},
    {"code": "LogoutMinutes", "default": "60", "areas": [{"area": "33", "value": "30"}]}
  ]
})";

// Loads the library once for the suite and fetches its service through the export before each
// test. The service is the same object throughout, so SetUp writes the file afresh and initialises
// the service again with a new folder.
class KelvaneTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The handle is kept and the library stays loaded, because export_ and the service point into
    // its code.
    library_ = ::dlopen(M7_BIN_DIR "/libkelvane.so", RTLD_NOW);
    ASSERT_NE(library_, nullptr) << ::dlerror();
    export_ = reinterpret_cast<ExportFunction>(::dlsym(library_, "DifferService_FE40EDC1FDFB"));
    ASSERT_NE(export_, nullptr) << ::dlerror();
  }

  void SetUp() override {
    // Repeated here so that a test fails with a message, and does not call a null pointer, if
    // loading the library failed.
    ASSERT_NE(export_, nullptr);
    export_(reinterpret_cast<IDifferService**>(service_.ReleaseAndGetAddressOf()));
    ASSERT_TRUE(service_);
    std::filesystem::create_directories(Product() + "AppComs/Difference");
    rtl::testing::WriteBytes(Product() + "AppComs/Difference/Differ.json", kDifferJson);
    // Only the folders are handed over here. The file is read by InitArea, so a test may still
    // replace it before choosing an area.
    service_->Initialize(base_.Path() + "/", Product());
  }

  std::string Product() const { return base_.Path() + "/AppModules/MIREX/"; }

  // An unknown key still yields an option object, whose text is empty, so the result can be used
  // without a null check.
  std::string Option(const std::string& key) {
    rtl::ComPtr<IDifferOption> option;
    service_->GetOption(key, option);
    std::string text;
    option->AsText(text);
    return text;
  }

  static void* library_;
  static ExportFunction export_;
  rtl::testing::TempFolder base_;
  rtl::ComPtr<IDifferService> service_;
};

void* KelvaneTest::library_ = nullptr;
ExportFunction KelvaneTest::export_ = nullptr;

TEST_F(KelvaneTest, TheExportHandsOutTheOneServiceEveryTime) {
  rtl::ComPtr<IDifferService> again;
  // The second call must hand out the service that SetUp received, not a new one.
  export_(reinterpret_cast<IDifferService**>(again.ReleaseAndGetAddressOf()));
  EXPECT_EQ(again, service_);
}

// The lookup tries the area itself and then shorter codes, and takes the default if none is
// listed. A top area ends the climb: 3301 goes on to 33 and gets 30, but 330201 stops at 3302,
// finds nothing there and gets 60.
TEST_F(KelvaneTest, RegionalOptionsFollowTheAreaLevelsOfTheFile) {
  struct Case {
    const char* area;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"4403", "base.enterLink", "Y"},                         // listed itself
      {"4405", "base.enterLink", "N"},                         // neither 4405 nor 44: the default
      {"4401", "base.host", "https://gd.example/dkdj/"},       // through its province
      {"4405", "base.host", "https://sz.example/"},            // the city's own value beats the province's
      {"4403", "base.host", "http://127.0.0.1:8080/dkdj/"},    // a top area does not reach 44
      {"3301", "LogoutMinutes", "30"},
      {"330201", "LogoutMinutes", "60"},                       // stops at its top area 3302
      {"4403", "mergeSwitch", ""},                             // not an option entry
      {"4403", "base.enterlink", ""},                          // names keep their case
  };
  for (const auto& [area, key, value] : cases) {
    // Each call replaces the area before it, so the cases run on one service without being reset.
    ASSERT_TRUE(service_->InitArea(area)) << area;
    EXPECT_EQ(Option(key), value) << area << " " << key;
  }
  std::string area;
  service_->GetAreaCode(area);
  EXPECT_EQ(area, "4403");
}

TEST_F(KelvaneTest, DeclaredOptionsGiveTheirDefaultUnlessTheFileNamesThem) {
  rtl::ComPtr<IDifferOptionCfg> group;
  // The group's name is the first part of the key: enterLink declared in group base is read as
  // base.enterLink.
  service_->GetOptionGroup("base", group);
  rtl::ComPtr<IDifferOptionCfg> section;
  // The section path separates its levels with commas and may have spaces after them, as the next
  // one does. It does not become part of the key.
  group->GetSection("基础配置,初始化,流程控制", section);
  // The declared default is false, so the true found below for 4403 can only come from the file.
  section->DeclareBoolOption("enterLink", "开启企业关联登记流程", false);
  group->GetSection("基础配置, 网络配置", section);
  section->DeclareTextOption("zxzxHost", "咨询服务地址", "http://127.0.0.1:8080/zxzx/");

  ASSERT_TRUE(service_->InitArea("4403"));
  rtl::ComPtr<IDifferOption> option;
  service_->GetOption("base.enterLink", option);
  EXPECT_TRUE(option->AsBoolean());  // the file's value for the area
  std::string caption;
  option->GetCaption(caption);
  EXPECT_EQ(caption, "开启企业关联登记流程");
  // The file does not name this option, so the declared default is used.
  EXPECT_EQ(Option("base.zxzxHost"), "http://127.0.0.1:8080/zxzx/");
  EXPECT_EQ(Option("base.undeclared"), "");

  ASSERT_TRUE(service_->InitArea("4405"));
  service_->GetOption("base.enterLink", option);
  // Neither 4405 nor 44 is listed for this option, so the "N" of the file applies.
  EXPECT_FALSE(option->AsBoolean());
  service_->GetOption("LogoutMinutes", option);
  // The file gives 60 as text, and it is read as a number.
  EXPECT_EQ(option->AsInteger(-1), 60);
}

TEST_F(KelvaneTest, BadAreasAndMissingOrBrokenFilesAreRefused) {
  ASSERT_TRUE(service_->InitArea("4403"));
  // Refused are an empty code, a single digit, a code with a letter and one of 13 digits. The area
  // chosen before stays in force, as the next check shows.
  for (const char* area : {"", "4", "44a3", "4403000000001"}) EXPECT_FALSE(service_->InitArea(area)) << area;
  std::string area;
  service_->GetAreaCode(area);
  EXPECT_EQ(area, "4403");

  // The JSON breaks off in the middle of an array. InitArea reports this by returning false and
  // lets no exception out of the library.
  rtl::testing::WriteBytes(Product() + "AppComs/Difference/Differ.json", "[1, 2");
  EXPECT_FALSE(service_->InitArea("4401"));
  std::filesystem::remove(Product() + "AppComs/Difference/Differ.json");
  EXPECT_FALSE(service_->InitArea("4401"));
}

// The file is GBK unless it starts with a byte order mark, even where its bytes are valid UTF-8 too
// (失业钱 in GBK is CA A7 D2 B5 C7 AE).
TEST_F(KelvaneTest, TheFileIsGbkEvenWhereItsBytesAreValidUtf8) {
  // Read as UTF-8, these six bytes would give three other characters without an error, so trying
  // UTF-8 first would go unnoticed.
  rtl::testing::WriteBytes(Product() + "AppComs/Difference/Differ.json",
                           "{\"differs\": [{\"code\": \"tip\", \"default\": \"\xCA\xA7\xD2\xB5\xC7\xAE\"}]}");
  ASSERT_TRUE(service_->InitArea("4403"));
  EXPECT_EQ(Option("tip"), "失业钱");
  // The three bytes at the start are the UTF-8 byte order mark. With them the same text, now in
  // UTF-8, must give the same result.
  rtl::testing::WriteBytes(Product() + "AppComs/Difference/Differ.json",
                           "\xEF\xBB\xBF{\"differs\": [{\"code\": \"tip\", \"default\": \"失业钱\"}]}");
  ASSERT_TRUE(service_->InitArea("4401"));
  EXPECT_EQ(Option("tip"), "失业钱");
}

// Counts how often it is asked, which shows when the service fills a dictionary and when it
// answers from what it already has.
class StatusFiller : public rtl::InterfacedObject<IDifferDictFiller> {
public:
  void Fill(IDifferDictItems* items) override {
    ++calls;
    items->Add("11", "正常");
    items->Add("12", "恢复缴费");
  }
  int calls = 0;
};

TEST_F(KelvaneTest, RegisteredDictionariesAreFilledWhenFirstNeededAndAfterClearing) {
  auto filler = rtl::MakeCom<StatusFiller>();
  rtl::ComPtr<IDifferOptionCfg> module;
  service_->GetOptionGroup("Carravel", module);
  rtl::ComPtr<IDifferOptionCfg> group;
  module->GetSection("服务配置, 基础服务, 数据字典", group);
  group->RegisterDictionary("dictBsrzt", "办税人状态", filler.Get());
  // Registering only stores the filler; its data is not fetched before someone asks for a name.
  EXPECT_EQ(filler->calls, 0);

  rtl::ComPtr<IDifferDictionary> dictionary;
  service_->FindDictionary("Carravel.dictBsrzt", dictionary);
  ASSERT_TRUE(dictionary);
  std::string name;
  dictionary->GetName("12", name);
  EXPECT_EQ(name, "恢复缴费");
  dictionary->GetName("13", name);
  // An unknown code gives an empty name and does not cause another fill.
  EXPECT_EQ(name, "");
  EXPECT_EQ(dictionary->GetCount(), 2);
  // Two names and the count were asked for, yet one fill served them all.
  EXPECT_EQ(filler->calls, 1);

  ASSERT_TRUE(service_->InitArea("4403"));
  // Clearing drops the area and the dictionary's contents, but the registration remains, so the
  // filler can be called again.
  EXPECT_TRUE(service_->ClearData());
  std::string area;
  service_->GetAreaCode(area);
  EXPECT_EQ(area, "");
  EXPECT_EQ(Option("base.host"), "");  // no area: the file is forgotten, defaults and all
  // The reference obtained before the clearing still works: it fills itself again, which brings
  // the count to 2.
  dictionary->GetName("11", name);
  EXPECT_EQ(name, "正常");
  EXPECT_EQ(filler->calls, 2);

  service_->FindDictionary("Carravel.dictKzztdjlx", dictionary);
  // A name that was not registered gives null and replaces the dictionary the variable held.
  EXPECT_FALSE(dictionary);
}

}  // namespace
}  // namespace kelvane
