// The e-seal of a rendered certificate by area: the operation and its inputs, the seal id asked first
// where the area needs one, "zjdzqz" overriding every area, and areas without an e-seal left unsealed.

#include "velquor/certificate/certificate_seal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

class CertificateSealTest : public ::testing::Test {
protected:
  CertificateSealTest() {
    world.services.library->Register(common::ISealService::IID, seals.Get());
    common::ReleaseServiceAccessors();
    std::ofstream(file) << "%PDF-1.4\n";
  }
  bool Seal(const std::string& area, std::string& error) {
    world.SetArea(area);
    seals->calls.clear();
    return SealCertificatePdf(file, area, "14403050000", error);
  }

  testing::PaymentWorld world;
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  std::string file = world.services.folder.Path() + "/c.pdf";
};

TEST_F(CertificateSealTest, EachAreaUsesItsOwnOperation) {
  seals->netSealId = "SEAL";
  seals->netSealOffice = "14403000000";
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"63", {"GetSealIdByNet|[\"14403050000\"]|10114403000046211548",
              "synQhdzqz|10114403000046211548|14403000000|SEAL"}},
      // Area 51 asks for the seal of the office and its superiors in the tax-office table.
      {"51", {"GetSealIdByNet|[\"14403050000\",\"14403000000\",\"14400000000\"]|10114403000046211548",
              "synScdzqz|10114403000046211548|SEAL"}},
      {"11", {"synBjJfzmDzqz|10114403000046211548|14403050000"}},
      {"50", {"synCqdzqz|14403050000|wszm"}},
      {"4403", {}},
      {"99", {}},
  };
  for (const auto& [area, calls] : cases) {
    std::string error;
    EXPECT_TRUE(Seal(area, error)) << area << " " << error;
    EXPECT_EQ(seals->calls, calls) << area;
  }
}

TEST_F(CertificateSealTest, AFailedSealSaysWhy) {
  std::string error;
  EXPECT_FALSE(Seal("52", error));  // the gateway names no seal for the office
  EXPECT_EQ(seals->calls.size(), 1u);
  EXPECT_NE(error.find("找不到对应的签章信息。"), std::string::npos) << error;

  seals->failWith = "签章服务不可用";
  error.clear();
  EXPECT_FALSE(Seal("50", error));
  EXPECT_EQ(error, "签章服务不可用");  // the service's last error
  error.clear();
  EXPECT_FALSE(Seal("36", error));
  EXPECT_EQ(error, "签章服务不可用");
}

TEST_F(CertificateSealTest, TheNationalSealOverridesEveryArea) {
  world.syspzxx->zjdzqz = true;
  for (const char* area : {"4403", "45", "99"}) {
    std::string error;
    EXPECT_TRUE(Seal(area, error)) << error;
    ASSERT_EQ(seals->calls.size(), 1u) << area;
    EXPECT_EQ(seals->calls[0].rfind("synZjdzqz|[\"14403050000\"", 0), 0u) << seals->calls[0];
  }
}

}  // namespace
}  // namespace velquor
