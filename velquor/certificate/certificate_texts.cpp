/*
 * Composes the small texts of the certificate from plain values, without state or service calls.
 * The QR text and the count line go into the PDF; the area list decides on the seal picture.
 */
#include "velquor/certificate/certificate_texts.h"

#include <cmath>

#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr size_t kAreaWidth = 6;

}  // namespace

std::string PaddedAreaCode(const std::string& areaCode) {
  std::string area = areaCode;
  if (area.size() < kAreaWidth) area.append(kAreaWidth - area.size(), '0');
  return area;
}

std::string CertificateQrText(const std::string& url, const std::string& areaCode, const nlohmann::json& certificate) {
  const std::string area = PaddedAreaCode(areaCode);
  // The comma separates the parts, so "1,234.50" must go in as "1234.50" or a reader would see one
  // part too many.
  const std::string total = rtl::StringReplace(rtl::JsonMemberText(certificate, "hjjenum"), ",", "", rtl::ReplaceAll);
  return url + "," + area + "," + rtl::JsonMemberText(certificate, "xtsphm") + "," + rtl::JsonMemberText(certificate, "nsrsbh") + "," +
         total + ",null";
}

std::string PrintCountLine(const std::string& dycs) {
  std::string count = dycs;
  double value = 0;
  // "2.9" prints as 2, while "-1" and "abc" stay as they are. Infinity and NaN are kept out
  // because casting them to an integer is undefined.
  if (rtl::TryStrToFloat(dycs, value) && value != -1 && std::isfinite(value)) {
    count = rtl::IntToStr(static_cast<int64_t>(std::trunc(value)));
  }
  return "第 " + count + " 次打印        妥善保存";
}

bool AreaPrintsSealPicture(const std::string& areaCode) {
  for (const char* area : {"62", "46", "15", "4403", "32", "33", "34", "2102"}) {
    if (areaCode == area) return true;
  }
  return false;
}

}  // namespace velquor
