#include "pellidor/lifecycle/regional_options.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rtl/interfaced_object.h"

namespace pellidor {
namespace {

// A group of the regional library that keeps what is declared in it, by section path and code.
class RecordingOptionGroup : public rtl::InterfacedObject<kelvane::IDifferOptionCfg> {
public:
  // The map is held by reference and must outlive the group. An empty path marks the group itself,
  // a filled one a section.
  explicit RecordingOptionGroup(std::map<std::string, std::string>& declared, std::string path = "")
      : declared_(declared), path_(std::move(path)) {}
  void GetName(std::string& name) override { name = "base"; }
  void GetSection(const std::string& path, rtl::ComPtr<kelvane::IDifferOptionCfg>& section) override {
    // Each request makes a new section that only carries its path, so nothing is lost when the
    // caller releases it.
    section = rtl::MakeCom<RecordingOptionGroup>(declared_, path);
  }
  void DeclareBoolOption(const std::string& code, const std::string& caption, bool) override { Keep(code, caption, "bool"); }
  void DeclareListOption(const std::string& code, const std::string& caption, const std::string& value) override {
    Keep(code, caption, "list " + value);
  }
  void DeclareTextOption(const std::string& code, const std::string& caption, const std::string& value) override {
    Keep(code, caption, "text " + value);
  }
  void RegisterDictionary(const std::string&, const std::string&, kelvane::IDifferDictFiller*) override {}
  // Erases by code alone, whatever section the option was declared in, which is why the withdrawal
  // can work on the group without opening the sections. An unknown code changes nothing.
  void WithdrawOption(const std::string& code) override { declared_.erase(code); }

private:
  void Keep(const std::string& code, const std::string& caption, const std::string& value) {
    // The code is the key, so a second declaration of the same code replaces the first. The text
    // joins section path, caption, and kind with default value, which lets one comparison cover
    // all of them.
    declared_[code] = path_ + " | " + caption + " | " + value;
  }
  std::map<std::string, std::string>& declared_;
  std::string path_;
};

class RecordingDifferService : public rtl::InterfacedObject<kelvane::IDifferService> {
public:
  void Initialize(const std::string&, const std::string&) override {}
  bool InitArea(const std::string&) override { return true; }
  void GetAreaCode(std::string& area) override { area.clear(); }
  void GetOption(const std::string&, rtl::ComPtr<kelvane::IDifferOption>& option) override { option.Reset(); }
  void GetOptionGroup(const std::string& name, rtl::ComPtr<kelvane::IDifferOptionCfg>& group) override {
    groups.push_back(name);
    // A new group for each request, bound to the same map: the group fetched for withdrawing sees
    // what an earlier one declared.
    group = rtl::MakeCom<RecordingOptionGroup>(declared);
  }
  void FindDictionary(const std::string&, rtl::ComPtr<kelvane::IDifferDictionary>& dictionary) override {
    dictionary.Reset();
  }
  bool ClearData() override { return true; }

  std::vector<std::string> groups;
  std::map<std::string, std::string> declared;
};

TEST(RegionalOptionsTest, DeclaredInTheirSectionsAndTakenBack) {
  auto service = rtl::MakeCom<RecordingDifferService>();
  DeclareRegionalOptions(*service);
  // Checked before the withdrawal, which asks for "base" again and would add a second entry.
  EXPECT_EQ(service->groups, std::vector<std::string>{"base"});
  // The defaults are written out rather than taken from the header's constants, so a change to
  // those constants fails here.
  EXPECT_EQ(service->declared,
            (std::map<std::string, std::string>{
                {"menu", "基础配置, 功能菜单, 主窗口菜单 | 菜单显示控制 | list M7300-01-06-12-00,M7300-01-04-01-02,"
                         "NONFUNCTION005,M7300-01-10-01-00,M7300-01-11-01-00,M7300-01-12-01-00,M7300-01-12-02-00,"
                         "M7300-01-12-03-00,M7300-01-12-04-00,M7300-01-06-11-00,M7300-01-06-13-00"},
                {"host", "基础配置, 网络配置 | 衔接服务器地址 | text http://127.0.0.1:8080/dkdj/"}}));
  WithdrawRegionalOptions(*service);
  EXPECT_TRUE(service->declared.empty());
}

}  // namespace
}  // namespace pellidor
