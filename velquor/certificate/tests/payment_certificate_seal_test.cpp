// The e-seal of the payment certificates by area and kind: the operation, its office and key word (read
// back from the sealed file), the seal lookup where the area needs one, "zjdzqz" over every area, and the
// unit certificate of area "31" handed out unsealed when the office has no seal.

#include "velquor/certificate/payment_certificate_seal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rtl/tests/test_files.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

using SealRoutine = bool (*)(const std::string&, const std::string&, const std::string&, std::string&);

// Runs a seal routine on a small file and reads back two traces: the call logged by the fake
// service and the key word in the file.
class PaymentCertificateSealTest : public ::testing::Test {
protected:
  PaymentCertificateSealTest() {
    // Registered under the seal service's own IID, so the routines under test reach this object
    // when they look the service up.
    world.services.library->Register(common::ISealService::IID, seals.Get());
    common::ReleaseServiceAccessors();
  }
  // The last call and the key word the file was sealed at ("" when untouched).
  std::pair<std::string, std::string> Seal(SealRoutine routine, const std::string& area, bool& answer,
                                           std::string& error) {
    // Each run starts from a fresh file and an empty log, so a seal mark or call from the previous
    // case cannot be taken for this one's.
    std::ofstream(file, std::ios::trunc) << "%PDF-1.4\n";
    seals->calls.clear();
    answer = routine(file, area, "14403050000", error);
    const std::string body = rtl::testing::ReadBytes(file);
    const size_t at = body.find("sealed at ");
    // The 10 is the length of "sealed at ", and the text runs to the end of that line. In
    // "%PDF-1.4\nsealed at ABC\n" the mark is at 9 and the newline at 22, so 22 - 9 - 10 = 3
    // characters are taken from 19.
    return {seals->calls.empty() ? "" : seals->calls.back(),
            at == std::string::npos ? "" : body.substr(at + 10, body.find('\n', at) - at - 10)};
  }

  // Must stay declared before file, whose initialiser asks world for its folder; members are built
  // in the order of declaration.
  testing::PaymentWorld world;
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  std::string file = world.services.folder.Path() + "/p.pdf";
};

TEST_F(PaymentCertificateSealTest, EachAreaSealsWithItsKeyWord) {
  seals->netSealId = "SEAL";
  seals->netSealOffice = "14403000000";
  // call holds only the beginning of the expected entry. An empty call matches whatever was
  // logged, so in the rows for "4403" and "33" it is the empty key word that shows the file was
  // left unsealed, while the routine still answers true.
  const struct {
    SealRoutine routine;
    const char* area;
    const char* call;
    const char* keyword;
  } cases[] = {
      {SealEmployeeCertificatePdf, "51", "synScdzqz|10114403000046211548|SEAL", "开具机关（盖章）"},
      {SealEmployeeCertificatePdf, "31", "synDzjkgz|10114403000046211548|SEAL", "code:开具机关（盖章）"},
      {SealEmployeeCertificatePdf, "65", "synxJJfzmDzqz|10114403000046211548|", "（盖章）"},
      {SealEmployeeCertificatePdf, "42", "synHbdzqz|", "盖章"},
      {SealEmployeeCertificatePdf, "4403", "", ""},
      {SealUnitCertificatePdf, "11", "synBjJfzmDzqz|10114403000046211548|14403050000", "开具机关"},
      {SealUnitCertificatePdf, "65", "synxJJfzmDzqz|10114403000046211548|", "开具机关（盖章）"},
      {SealUnitCertificatePdf, "36", "synJxdzqz|", "（盖章）"},
      {SealUnitCertificatePdf, "33", "", ""},
  };
  for (const auto& c : cases) {
    bool answer = false;
    std::string error;
    const auto [call, keyword] = Seal(c.routine, c.area, answer, error);
    EXPECT_TRUE(answer) << c.area << " " << error;
    EXPECT_EQ(call.rfind(c.call, 0), 0u) << c.area << ": " << call;
    EXPECT_EQ(keyword, c.keyword) << c.area;
  }
}

// netSealId is not set here, so the lookup has no seal to offer. The employee certificate of area
// "31" then fails, the unit certificate of the same area passes, and area "52" shows that the
// exception does not cover unit certificates in general.
TEST_F(PaymentCertificateSealTest, AMissingSealFailsExceptForTheUnitOfArea31) {
  bool answer = true;
  std::string error;
  auto [call, keyword] = Seal(SealEmployeeCertificatePdf, "31", answer, error);
  EXPECT_FALSE(answer);
  EXPECT_NE(error.find("找不到对应的签章信息。"), std::string::npos) << error;
  // The lookup being the last call shows that no seal operation was tried after it.
  EXPECT_EQ(call.rfind("GetSealIdByNet", 0), 0u);

  std::tie(call, keyword) = Seal(SealUnitCertificatePdf, "31", answer, error);
  EXPECT_TRUE(answer);
  EXPECT_EQ(keyword, "");  // handed out unsealed
  std::tie(call, keyword) = Seal(SealUnitCertificatePdf, "52", answer, error);
  EXPECT_FALSE(answer);
}

// Area "51" has a seal of its own for the employee certificate, synScdzqz in the table above, so
// finding synZjdzqz here shows that the flag is considered before the area.
TEST_F(PaymentCertificateSealTest, TheNationalSealOverridesEveryArea) {
  world.syspzxx->zjdzqz = true;
  for (SealRoutine routine : {SealEmployeeCertificatePdf, SealUnitCertificatePdf}) {
    bool answer = false;
    std::string error;
    const auto [call, keyword] = Seal(routine, "51", answer, error);
    EXPECT_TRUE(answer) << error;
    EXPECT_EQ(call.rfind("synZjdzqz", 0), 0u) << call;
    EXPECT_EQ(keyword, "（盖章）");
  }
}

}  // namespace
}  // namespace velquor
