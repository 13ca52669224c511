/*
 * Writes and reads the company text that the two managers exchange. OtherCompanyBytes joins the
 * fields and converts them; ReadOtherCompany lets TextOf check and convert the bytes, then splits
 * at the first two "_". A "null" written for an empty field is read back as that word.
 */
#include "ostrane/company/merge/other_company_text.h"

#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace ostrane {

namespace {

constexpr char kNull[] = "null";

std::string OrNull(const std::string& text) { return text.empty() ? kNull : text; }

// The copy-data's bytes as UTF-8; false when they are too many or no GBK.
bool TextOf(const win::COPYDATASTRUCT& copy, std::string& text) {
  if (copy.cbData > kMaxOtherCompanyBytes || (copy.cbData > 0 && copy.lpData == nullptr)) return false;
  std::string bytes(static_cast<const char*>(copy.lpData), copy.cbData);
  if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  try {
    text = rtl::GbkToUtf8(bytes);
  } catch (const rtl::Exception&) {
    return false;
  }
  return true;
}

}  // namespace

std::string OtherCompanyBytes(const std::string& nsrsbh, const std::string& channel, const std::string& name) {
  // The zero is added after the conversion and counts in the string's size.
  return rtl::Utf8ToGbkLossy(OrNull(nsrsbh) + "_" + channel + "_" + OrNull(name)) + '\0';
}

bool ReadOtherCompany(const win::COPYDATASTRUCT& copy, OtherCompany& company) {
  std::string text;
  if (!TextOf(copy, text)) return false;
  const size_t first = text.find('_');
  if (first == std::string::npos) return false;
  company.nsrsbh = text.substr(0, first);
  const std::string rest = text.substr(first + 1);
  const size_t second = rest.find('_');
  // With a single "_" only the id is replaced; channel and name keep their earlier values.
  if (second == std::string::npos) return true;
  company.channel = rest.substr(0, second);
  // Later "_" stay in the name: "123_7_A_B" gives "123", "7" and "A_B".
  company.name = rest.substr(second + 1);
  return true;
}

}  // namespace ostrane
