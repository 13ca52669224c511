// The QR text and the print count line of a certificate, written out from their rules.

#include "velquor/certificate/certificate_texts.h"

#include <gtest/gtest.h>

namespace velquor {
namespace {

// Checks the joined QR text field by field. The area is filled with zeros on the right up to six
// digits, so "45" gives 450000 and "4403" gives 440300, while the seven digits of "4403001" are
// neither padded nor cut. The total "1,234,567.80" must lose its commas, since a comma separates
// the fields of the text.
TEST(CertificateTextsTest, QrTextPadsTheAreaToSixAndDropsTheTotalsCommas) {
  const nlohmann::json certificate = {{"xtsphm", "344036240900001234"},
                                      {"nsrsbh", "91440300MA5TEST01X"},
                                      {"hjjenum", "1,234,567.80"}};
  struct Case {
    const char* area;
    const char* expected;
  } cases[] = {
      {"45", "https://cy.example/wszm,450000,344036240900001234,91440300MA5TEST01X,1234567.80,null"},
      {"4403", "https://cy.example/wszm,440300,344036240900001234,91440300MA5TEST01X,1234567.80,null"},
      {"4403001", "https://cy.example/wszm,4403001,344036240900001234,91440300MA5TEST01X,1234567.80,null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CertificateQrText("https://cy.example/wszm", c.area, certificate), c.expected) << c.area;
  }
}

// A fraction is cut, not rounded: "3.9" prints as 3. Text that is no number, such as "x" or the
// empty string, goes into the line unchanged.
TEST(CertificateTextsTest, PrintCountIsAWholeNumberUnlessItIsNoNumberOrMinusOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "第 1 次打印        妥善保存"},  {"3.9", "第 3 次打印        妥善保存"},
      {"-1", "第 -1 次打印        妥善保存"}, {"x", "第 x 次打印        妥善保存"},
      {"", "第  次打印        妥善保存"},
  };
  for (const auto& [dycs, expected] : cases) EXPECT_EQ(PrintCountLine(dycs), expected) << dycs;
}

}  // namespace
}  // namespace velquor
