// Seal candidates by region, read from what a fake seal service was asked, and the tax-office chains
// over a tax-office table with loops and "null" superiors.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/service_accessors.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/test_class_repository.h"
#include "host/dictionary_service.h"
#include "host/platform_manager.h"
#include "rtl/json_parse.h"
#include "rtl/memory_stream.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/tests/fake_seal_service.h"

namespace velquor {
namespace {

using testing::FakeSealService;

// A row gives an office's code in "dm" and its superior's in "sjdm". The chain from 14403040000
// ends at 14400000000, which has no row of its own. 15101000001 and 15101000002 name each other,
// and 15101000004 names its superior with spaces around the code.
constexpr const char* kSwjgTable = R"({"caption": "税务机关", "rows": [
  {"dm": "14403040000", "mc": "福田", "sjdm": "14403000000"},
  {"dm": "14403000000", "mc": "深圳", "sjdm": "14400000000"},
  {"dm": "16301050000", "mc": "西宁城西", "sjdm": "16301000000"},
  {"dm": "16301050100", "mc": "西宁城西一所", "sjdm": "16301050000"},
  {"dm": "16501020300", "mc": "乌鲁木齐一所", "sjdm": "16501020000"},
  {"dm": "16501020000", "mc": "乌鲁木齐", "sjdm": "16501000000"},
  {"dm": "15101000001", "mc": "环甲", "sjdm": "15101000002"},
  {"dm": "15101000002", "mc": "环乙", "sjdm": "15101000001"},
  {"dm": "15101000003", "mc": "空上级", "sjdm": " NULL "},
  {"dm": "15101000004", "mc": "带空格", "sjdm": " 15101000003 "}
]})";

// A test picks a region, calls TSealUtils, and compares the JSON text it returns or the request
// that the fake seal service recorded.
class SealUtilsTest : public ::testing::Test {
protected:
  SealUtilsTest() {
    // The temporary stream closes at the end of this statement, so the whole table is on disk
    // before the dictionary service is given the folder.
    std::ofstream(services.folder.Path() + "/swjg.json") << kSwjgTable;
    dictionary = rtl::MakeCom<host::DictionaryService>(services.folder.Path());
    services.library->Register(host::IDictionaryService::IID, dictionary.Get());
    services.library->Register(common::ISealService::IID, seals.Get());
    company->SetDjxh("10114403000012345678");
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
  }
  // Runs before the members are destroyed, so no accessor keeps a service of this fixture for the
  // next test.
  ~SealUtilsTest() override { common::ReleaseServiceAccessors(); }

  // May be called repeatedly within a test. The accessors are released last, after the new
  // platform is registered, so that the next access finds the new region and not the one before.
  void UseArea(const std::string& area) {
    host::HostConfig config;
    config.areaCode = area;
    config.appFolder = services.folder.Path() + "/";
    auto platform = rtl::MakeCom<host::PlatformManager>(config);
    services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
    common::ReleaseServiceAccessors();
  }
  // Returns the candidate list out of the recorded request, which has the form list|taxpayer
  // number|business type. The stream starts with three old bytes: size 0 at the time of the
  // request shows they were cleared first, so the three bytes at the end are new ones.
  std::string AskedFor(const std::string& area, const std::string& code) {
    UseArea(area);
    rtl::MemoryStream picture;
    picture.Write("old", 3);
    std::string error;
    EXPECT_TRUE(TSealUtils::GetSealPicture(code, "ywlx1", error, &picture)) << area;
    EXPECT_EQ(seals->sizeWhenAsked, 0);
    EXPECT_EQ(picture.Size(), 3);
    const std::string suffix = "|10114403000012345678|ywlx1";
    EXPECT_TRUE(seals->asked.ends_with(suffix)) << seals->asked;
    // If the suffix check failed on a shorter text, the subtraction wraps to a huge count and
    // substr returns the whole text, so the comparison still reports what was asked.
    return seals->asked.substr(0, seals->asked.size() - suffix.size());
  }

  common::testing::ServicesWithRepository services;
  rtl::ComPtr<host::DictionaryService> dictionary;
  rtl::ComPtr<FakeSealService> seals = rtl::MakeCom<FakeSealService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
};

// A region, a tax-office code and the list expected for them.
struct RegionCase {
  const char* area;
  const char* code;
  const char* codes;
};

// The codes for 33, 62 and 32 have no rows in the table, so their second candidate comes from the
// region or the digits alone: 16201020300 has its last four digits cleared, 13201020300 its last
// six. For 63 and 65 the code stands alone here, while TaxOfficeCodes answers differently for the
// same codes.
TEST_F(SealUtilsTest, ThePictureAsksForTheCandidatesOfItsOwnRegionalRules) {
  const RegionCase cases[] = {
      {"4403", "14403040000", R"(["14403040000","14403000000"])"},
      {"4403", "14403000000", R"(["14403000000","14403000000"])"},  // duplicates kept
      {"33", "13301060000", R"(["13301060000","13300000000"])"},
      {"33", "99999999999", R"(["99999999999","13300000000"])"},
      {"62", "16201020300", R"(["16201020300","16201020000"])"},
      {"32", "13201020300", R"(["13201020300","13201000000"])"},
      {"63", "16301050100", R"(["16301050100"])"},  // not TaxOfficeCodes' rules
      {"65", "16501020300", R"(["16501020300"])"},
      {"2102", "14403040000", R"(["14403040000","14403000000","14400000000"])"},  // TaxOfficeCodes' chain
  };
  for (const RegionCase& c : cases) EXPECT_EQ(AskedFor(c.area, c.code), c.codes) << c.area << " " << c.code;
}

TEST_F(SealUtilsTest, AMissingStreamOrARefusalAnswersFalseWithTheText) {
  UseArea("4403");
  std::string error;
  EXPECT_FALSE(TSealUtils::GetSealPicture("14403040000", "", error, nullptr));
  EXPECT_EQ(error, "Stream为null。");
  // The stream is checked before the service is reached, so nothing was asked.
  EXPECT_EQ(seals->asked, "");

  // The service's own text comes back unchanged in the error argument.
  seals->failWith = "查询失败，签章不存在";
  rtl::MemoryStream picture;
  EXPECT_FALSE(TSealUtils::GetSealPicture("14403040000", "", error, &picture));
  EXPECT_EQ(error, "查询失败，签章不存在");
}

// For 63 the digits decide first: 16332010199 has "101" as characters 7 to 9 and gets 16332010100
// added, while 16332010300 has "103" and stays alone. For 65 the superior replaces the code
// instead of following it. For 31 and 52 the last four digits are cleared without a table row, and
// 51 follows the table upwards until a code has no row.
TEST_F(SealUtilsTest, TaxOfficeCodesFollowTheRegion) {
  const RegionCase cases[] = {
      {"63", "16332010100", R"(["16332010100","16332010100"])"},
      {"63", "16332010199", R"(["16332010199","16332010100"])"},  // characters 7-9 "101"
      {"63", "16332010300", R"(["16332010300"])"},
      {"63", "16332030500", R"(["16332030500","16332030000"])"},
      {"63", "16332050500", R"(["16332050500"])"},
      {"63", "16301050100", R"(["16301050100","16301050000"])"},  // its superior ends in "0000"
      {"63", "16301050000", R"(["16301050000"])"},
      {"63", "16301000000", R"(["16301000000"])"},
      {"65", "16590010300", R"(["16590010300"])"},
      {"65", "16501020300", R"(["16501020000"])"},
      {"65", "16599999999", R"(["16599999999"])"},  // no row: the code itself
      {"31", "13101050300", R"(["13101050300","13101050000"])"},
      {"52", "15201050300", R"(["15201050300","15201050000"])"},
      {"51", "14403040000", R"(["14403040000","14403000000","14400000000"])"},
      {"51", "15101000004", R"(["15101000004"," 15101000003 "])"},  // untrimmed: no such row
      {"44", "14403040000", R"(["14403040000"])"},
  };
  for (const RegionCase& c : cases) {
    UseArea(c.area);
    EXPECT_EQ(TSealUtils::TaxOfficeCodes(c.code), c.codes) << c.area << " " << c.code;
  }
  // The same code under 31 gets a second entry from TaxOfficeCodes but not from
  // TaxOfficeCodesForRegion; under 52 both give two. SingleTaxOfficeCode keeps to the one code
  // even there.
  UseArea("31");
  EXPECT_EQ(TSealUtils::TaxOfficeCodesForRegion("13101050300"), R"(["13101050300"])");
  UseArea("52");
  EXPECT_EQ(TSealUtils::TaxOfficeCodesForRegion("15201050300"), R"(["15201050300","15201050000"])");
  EXPECT_EQ(TSealUtils::SingleTaxOfficeCode("15201050300"), R"(["15201050300"])");
}

TEST_F(SealUtilsTest, ALoopingChainIsCutAfter101SuperiorsAndTheChainStopsAtNull) {
  UseArea("51");
  const nlohmann::json looped = rtl::ParseJson(TSealUtils::TaxOfficeCodes("15101000001"));
  // The start plus 101 superiors makes 102 entries. The two codes alternate from index 0, so the
  // odd index 101 holds the second one.
  ASSERT_EQ(looped.size(), 102u);
  EXPECT_EQ(looped[101], "15101000002");
  EXPECT_EQ(rtl::ParseJson(TSealUtils::TaxOfficeChain("15101000001")).size(), 102u);
  // TaxOfficeChain trims what it reads: " 15101000003 " is found, and its superior " NULL " ends
  // the chain despite spaces and capitals. TaxOfficeCodes keeps the spaces for the same code under
  // 51.
  EXPECT_EQ(TSealUtils::TaxOfficeChain("15101000004"), R"(["15101000004","15101000003"])");
  // The climb looks for a code that ends in "0000". The loop has none and gives back its start,
  // 16501020300 finds one in its direct superior, and 16590010100 has no row to climb from.
  EXPECT_EQ(TSealUtils::ProvincialTaxOffice("15101000001"), "15101000001");  // never reaches "0000"
  EXPECT_EQ(TSealUtils::ProvincialTaxOffice("16501020300"), "16501020000");
  EXPECT_EQ(TSealUtils::ProvincialTaxOffice("16590010100"), "16590010100");
}

}  // namespace
}  // namespace velquor
