/*
 * Builds the JSON voucher that gathers paid fee lines under one number, signature and total.
 * NewVoucher takes number and signature ready made, so both must exist first, and the sign text
 * itself ends with the number. Later lines go in through AddVoucherLine, which recomputes the
 * total over the whole list.
 */
#include "velquor/certificate/voucher_making.h"

#include "common/currency.h"
#include "host/text_signing_intf.h"
#include "rtl/date_time_format.h"
#include "rtl/encoding.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/certificate/voucher_lines.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr size_t kCounterDigits = 8;

}  // namespace

std::string VoucherNumber(int64_t counter, double now) {
  std::string digits = std::to_string(counter);
  // The test keeps the unsigned subtraction from wrapping: 42 becomes "00000042", while 123456789
  // already has nine digits and stays whole.
  if (digits.size() < kCounterDigits) digits.insert(0, kCounterDigits - digits.size(), '0');
  return rtl::FormatDateTime("yyyymmdd", now) + digits;
}

int64_t VoucherCounterSeed(const std::string& seed) { return rtl::StrToInt64Def(rtl::Trim(seed), 0); }

std::string VoucherSignText(const nlohmann::json& line, double now, const std::string& no) {
  const std::string text = rtl::JsonMemberText(line, "skgkDm") + rtl::JsonMemberText(line, "zsjgDm") + rtl::JsonMemberText(line, "jkzh") +
                           rtl::JsonMemberText(line, "yhyywdMc") + rtl::FormatDateTime("yyyymmddhhnnsszzz", now) + no;
  // The limit counts GBK bytes, in which a Chinese character takes two, so the cut has to follow
  // the conversion.
  std::string bytes = rtl::Utf8ToGbkLossy(text);
  if (bytes.size() > host::ITextSigning::kMaxTextBytes) bytes.resize(host::ITextSigning::kMaxTextBytes);
  return bytes;
}

nlohmann::json NewVoucher(const nlohmann::json& line, const std::string& no, const std::string& sign) {
  nlohmann::json voucher = nlohmann::json::object();
  for (const char* key : {"skgkDm", "zsjgDm", "jkzh", "yhyywdMc", "skgkMc", "zsswjgMc"}) {
    voucher[key] = rtl::JsonMemberText(line, key);
  }
  if (rtl::JsonMemberText(voucher, "zsswjgMc").empty()) voucher["zsswjgMc"] = TaxOfficeName(rtl::JsonMemberText(line, "zsjgDm"));
  voucher["no"] = no;
  voucher["sign"] = sign;
  voucher["dycs"] = 1;
  voucher["success"] = false;
  voucher["zje"] = 0.0;
  voucher["list"] = nlohmann::json::array();
  // The first line takes the same path as later ones, which replaces the 0.0 in "zje" by its
  // amount.
  AddVoucherLine(voucher, line);
  return voucher;
}

void AddVoucherLine(nlohmann::json& voucher, const nlohmann::json& line) {
  voucher["list"].push_back(line);
  SumVoucherLines(voucher);
}

void SumVoucherLines(nlohmann::json& voucher) {
  // Summed in exact units, so that no rounding of the double accumulates.
  int64_t total = 0;
  // A voucher without "list" gets a total of 0.
  for (const auto& line : voucher.value("list", nlohmann::json::array())) total += LineAmount(line).Scaled();
  voucher["zje"] = common::Currency::FromScaled(total).ToDouble();
}

void SetVoucherError(nlohmann::json& voucher, const std::string& text) {
  voucher["errmsg"] = text;
  // Indexing a missing "list" adds it as null, and the loop then visits nothing.
  for (auto& line : voucher["list"]) line["errmsg"] = text;
}

}  // namespace velquor
