/*
 * Shapes vouchers into the text records and memo texts of the printed reports. VoucherLineRows
 * formats the lines of one voucher, and VoucherPreviewRows calls it for each voucher and adds the
 * voucher's own texts to every record. VoucherMemoText gives those voucher texts one memo at a
 * time. Totals and print count go through the same helpers on both ways, so the two reports show
 * them alike.
 */
#include "velquor/certificate/voucher_report.h"

#include <array>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "velquor/certificate/voucher_lines.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// The array size is written out, so a new field needs the 6 raised here and a matching key in
// VoucherLineRows.
constexpr std::array<ReportTextField, 6> kVoucherLineFields = {
    {{"dzsphm", 20}, {"zsxm", 80}, {"zspm", 80}, {"ssqqz", 20}, {"jfje", 20}, {"jkrq", 20}}};

// The first eleven fields repeat for every line of a voucher, being taken from the voucher and the
// company; the last six, from "dzsphm" on, change with the line.
constexpr std::array<ReportTextField, 17> kPreviewFields = {{{"sign", 300},
                                                          {"no", 30},
                                                          {"nsrsbh", 40},
                                                          {"nsrmc", 120},
                                                          {"khyhmc", 120},
                                                          {"swjgmc", 120},
                                                          {"skgk", 120},
                                                          {"jkzh", 40},
                                                          {"dxzje", 60},
                                                          {"xxzje", 20},
                                                          {"dycs", 20},
                                                          {"dzsphm", 50},
                                                          {"zsxmmc", 100},
                                                          {"zspmmc", 100},
                                                          {"ssqqz", 40},
                                                          {"jfje", 20},
                                                          {"jkrq", 20}}};

double VoucherTotalAmount(const nlohmann::json& voucher) {
  // Only a JSON number counts: a missing "zje", or one held as text such as "12.50", gives 0.
  auto found = voucher.find("zje");
  return found != voucher.end() && found->is_number() ? found->get<double>() : 0.0;
}

std::string PrintCountText(const nlohmann::json& voucher) {
  // A voucher without a usable "dycs" is shown as the first print.
  return "第 " + std::to_string(MemberInt(voucher, "dycs", 1)) + " 次打印";
}

std::string CapitalTotal(const nlohmann::json& voucher) {
  return common::TCommonUtils::AmountToCapital(VoucherTotalAmount(voucher));
}

std::string FigureTotal(const nlohmann::json& voucher) {
  return "￥" + common::GroupedAmountText(VoucherTotalAmount(voucher));
}

}  // namespace

VoucherCompany CurrentVoucherCompany() {
  auto info = common::GetIKjywrInfo();
  // Filled by position, so the order must stay that of the struct: nsrsbh, then nsrmc.
  return {info->GetKjywrbm(), info->GetKjywrmc()};
}

// The span refers to a constant table that lives as long as the program, so callers may keep it.
std::span<const ReportTextField> VoucherLineFields() { return kVoucherLineFields; }
std::span<const ReportTextField> VoucherPreviewFields() { return kPreviewFields; }

nlohmann::json VoucherLineRows(const nlohmann::json& voucher) {
  nlohmann::json rows = nlohmann::json::array();
  // A voucher without "list" gives an empty array, not an error.
  for (const auto& line : voucher.value("list", nlohmann::json::array())) {
    // Every inner pair starts with a string, so the JSON library builds an object from the braces
    // and not a nested array.
    rows.push_back({{"dzsphm", rtl::JsonMemberText(line, "dzsphm")},
                    {"zsxm", LineLevyName(line, 0)},
                    {"zspm", LineLevyName(line, 1)},
                    {"ssqqz", LinePeriod(line)},
                    {"jfje", common::GroupedAmountText(LineAmount(line))},
                    {"jkrq", LinePayDay(line)}});
  }
  return rows;
}

nlohmann::json VoucherPreviewRows(const nlohmann::json& vouchers, const VoucherCompany& company) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& voucher : vouchers) {
    // Records come from lines alone: two vouchers with 3 and 1 lines give 4 records, and a voucher
    // without lines does not appear at all.
    for (const auto& lineRow : VoucherLineRows(voucher)) {
      // The line's "zsxm" and "zspm" go under the preview's own names "zsxmmc" and "zspmmc"; the
      // other four line members keep theirs.
      rows.push_back({{"sign", rtl::JsonMemberText(voucher, "sign")},
                      {"no", "No." + rtl::JsonMemberText(voucher, "no")},
                      {"nsrsbh", company.nsrsbh},
                      {"nsrmc", company.nsrmc},
                      {"khyhmc", rtl::JsonMemberText(voucher, "yhyywdMc")},
                      {"swjgmc", rtl::JsonMemberText(voucher, "zsswjgMc")},
                      {"skgk", rtl::JsonMemberText(voucher, "skgkMc")},
                      {"jkzh", rtl::JsonMemberText(voucher, "jkzh")},
                      {"dxzje", CapitalTotal(voucher)},
                      {"xxzje", FigureTotal(voucher)},
                      {"dycs", PrintCountText(voucher)},
                      {"dzsphm", lineRow["dzsphm"]},
                      {"zsxmmc", lineRow["zsxm"]},
                      {"zspmmc", lineRow["zspm"]},
                      {"ssqqz", lineRow["ssqqz"]},
                      {"jfje", lineRow["jfje"]},
                      {"jkrq", lineRow["jkrq"]}});
    }
  }
  return rows;
}

// Memo names are compared exactly, case included. For an unknown name text is left as it was, so
// the caller must look at the result before using it.
bool VoucherMemoText(const std::string& memo, const nlohmann::json& voucher, const VoucherCompany& company,
                     std::string& text) {
  if (memo == "mmoNo") text = "No." + rtl::JsonMemberText(voucher, "no");
  else if (memo == "mmoNsrsbh") text = company.nsrsbh;
  else if (memo == "mmoNsrmc") text = company.nsrmc;
  else if (memo == "mmoKhyh") text = rtl::JsonMemberText(voucher, "yhyywdMc");
  else if (memo == "mmoZsjg") text = rtl::JsonMemberText(voucher, "zsswjgMc");
  else if (memo == "mmoSkgk") text = rtl::JsonMemberText(voucher, "skgkMc");
  else if (memo == "mmoYhzh") text = rtl::JsonMemberText(voucher, "jkzh");
  else if (memo == "mmoDxZje") text = CapitalTotal(voucher);
  else if (memo == "mmoXxZje") text = FigureTotal(voucher);
  else if (memo == "mmoSign") text = "电子签名串：\r\n" + rtl::JsonMemberText(voucher, "sign");
  else if (memo == "mmoPrintTimes") text = PrintCountText(voucher);
  else return false;
  return true;
}

}  // namespace velquor
