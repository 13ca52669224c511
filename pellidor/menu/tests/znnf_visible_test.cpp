// The intelligent-declaration channel: the tax-office chains of the current company, asked once per
// company.

#include "pellidor/menu/znnf_visible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/tests/unused_kjywr_service.h"
#include "host/dictionary_service.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/tests/test_files.h"

extern "C" void ZnnfVisible(intptr_t handle, intptr_t mode, char** argv);

namespace pellidor {
namespace {

// The company record's two offices; counts the look-ups.
class ZnnfCompanies : public common::testing::UnusedKjywrService {
public:
  void getDataByDjxh(const std::string& djxh, nlohmann::json& record) override {
    asked.push_back(djxh);
    record = {{"ZGSWJG", "14403050000"}, {"ZGSWJGMC", "南山局"}, {"ZGSWSKFJDM", "14403050100"}};
  }
  std::vector<std::string> asked;
};

// Answers the channel's switch and keeps the chains it was given.
class ZnnfConfiguration : public common::testing::FakeSyspzxx {
public:
  bool ZnnfVisible(const nlohmann::json& offices, const nlohmann::json& agencies) override {
    chains.push_back({offices, agencies});
    return visible;
  }
  bool visible = true;
  std::vector<std::pair<nlohmann::json, nlohmann::json>> chains;
};

// The tax-office table: each row a code and its parent.
void WriteOffices(const rtl::testing::TempFolder& folder, const std::vector<std::pair<std::string, std::string>>& rows) {
  nlohmann::json table = {{"caption", "税务机关"}, {"rows", nlohmann::json::array()}};
  for (const auto& [code, parent] : rows) table["rows"].push_back({{"dm", code}, {"mc", code}, {"sjdm", parent}});
  rtl::testing::WriteBytes(folder.File("swjg.json"), table.dump());
}

class ZnnfVisibleTest : public ::testing::Test {
protected:
  ZnnfVisibleTest() {
    testing::PortalTestHost& host = testing::ThePortalTestHost();
    host.Put<host::IDictionaryService>(dictionary.Get());
    host.Put<common::IKjywrService>(companies.Get());
    host.Put<common::ISyspzxxIntf>(configuration.Get());
    company = host.company;
    // The accessors and the answers cache keep what an earlier test found: this test's fakes must answer.
    common::ReleaseServiceAccessors();
    ForgetZnnfAnswersForTesting();
  }
  ~ZnnfVisibleTest() override {
    testing::PortalTestHost& host = testing::ThePortalTestHost();
    host.Put<host::IDictionaryService>(host.dictionary.Get());
    host.Put<common::IKjywrService>(host.accounts.Get());
    host.Put<common::ISyspzxxIntf>(host.menus.Get());
    common::ReleaseServiceAccessors();
    ForgetZnnfAnswersForTesting();
  }

  std::string Answer() {
    std::string buffer(64, '\0');
    char* data = buffer.data();
    ZnnfVisible(0, 0, &data);
    return data;
  }

  rtl::testing::TempFolder tables;
  rtl::ComPtr<host::DictionaryService> dictionary = rtl::MakeCom<host::DictionaryService>(tables.Path());
  rtl::ComPtr<ZnnfCompanies> companies = rtl::MakeCom<ZnnfCompanies>();
  rtl::ComPtr<ZnnfConfiguration> configuration = rtl::MakeCom<ZnnfConfiguration>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company;
};

TEST_F(ZnnfVisibleTest, AChainFollowsTheParentsUntilOneIsMissingEmptyOrNull) {
  WriteOffices(tables, {{"A", "B"}, {"B", "C"}, {"C", "NULL"}, {"D", ""}, {"E", "Z"}, {"F", "null"}});
  struct ChainCase {
    const char* start;
    nlohmann::json chain;
  };
  const ChainCase cases[] = {
      {"A", {"A", "B", "C"}},  // "NULL" ends it, in any case
      {"D", {"D"}},            // no parent
      {"E", {"E", "Z"}},       // Z is not in the table
      {"F", {"F"}},
      {"X", {"X"}},            // the start itself is kept even when the table lacks it
      {"", {""}},
  };
  for (const ChainCase& c : cases) EXPECT_EQ(BuildTaxOfficeChain(c.start), c.chain) << c.start;
}

TEST_F(ZnnfVisibleTest, AChainWhoseParentsNeverEndStopsAtTwentyOneCodes) {
  WriteOffices(tables, {{"A", "B"}, {"B", "A"}});
  const nlohmann::json chain = BuildTaxOfficeChain("A");
  ASSERT_EQ(chain.size(), 21u);
  EXPECT_EQ(chain.front(), "A");
  EXPECT_EQ(chain[19], "B");
  EXPECT_EQ(chain.back(), "A");
}

TEST_F(ZnnfVisibleTest, EachCompanyIsAskedOnceWithTheChainsOfItsTwoOffices) {
  WriteOffices(tables, {{"14403050000", "14403000000"}, {"14403000000", "null"}, {"14403050100", "14403050000"}});
  company->company.DJXH = "10011";
  EXPECT_EQ(Answer(), "ChannelCanVisible=1");
  configuration->visible = false;
  EXPECT_EQ(Answer(), "ChannelCanVisible=1");  // kept for the company, not asked again
  EXPECT_EQ(companies->asked, std::vector<std::string>{"10011"});
  ASSERT_EQ(configuration->chains.size(), 1u);
  EXPECT_EQ(configuration->chains[0].first, nlohmann::json({"14403050000", "14403000000"}));
  EXPECT_EQ(configuration->chains[0].second, nlohmann::json({"14403050100", "14403050000", "14403000000"}));

  company->company.DJXH = "10012";
  EXPECT_EQ(Answer(), "ChannelCanVisible=0");
  EXPECT_EQ(Answer(), "ChannelCanVisible=0");
  EXPECT_EQ(companies->asked, (std::vector<std::string>{"10011", "10012"}));
}

TEST_F(ZnnfVisibleTest, WithoutABufferNothingIsAsked) {
  company->company.DJXH = "10013";
  char* nullBuffer = nullptr;
  ZnnfVisible(0, 0, &nullBuffer);
  ZnnfVisible(0, 0, nullptr);
  EXPECT_TRUE(companies->asked.empty());
  EXPECT_TRUE(configuration->chains.empty());
}

}  // namespace
}  // namespace pellidor
