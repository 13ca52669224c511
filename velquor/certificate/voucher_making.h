#pragma once
// A new electronic payment voucher: its number, its signature string and the lines it carries.
// A voucher is a JSON object: the treasury, office, account and bank keys of its first line, "no",
// "sign", "dycs", "success", "zje" (double), "list" (its lines) and, once made, "pdfFile" or "errmsg".

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The area whose vouchers print through one report preview instead of PDF files.
inline constexpr char kVoucherPreviewArea[] = "4403";
// The steps of the progress bar of a voucher print.
inline constexpr int kVoucherPrintProgressMax = 100;

// The day "yyyymmdd" followed by the counter padded with "0" to 8 digits (a longer counter in full).
std::string VoucherNumber(int64_t counter, double now);
// The counter seed as the payment manager gives it, 0 when it is no integer.
int64_t VoucherCounterSeed(const std::string& seed);
// The text a voucher signs: the line's "skgkDm", "zsjgDm", "jkzh", "yhyywdMc", the time
// "yyyymmddhhnnsszzz" and the number, as GBK bytes cut to 255.
std::string VoucherSignText(const nlohmann::json& line, double now, const std::string& no);
// The voucher started from its first line; an empty office name becomes the name of "zsjgDm" in the
// tax-office code table.
nlohmann::json NewVoucher(const nlohmann::json& line, const std::string& no, const std::string& sign);
// Appends a line and adds its amount to "zje" (summed in cents).
void AddVoucherLine(nlohmann::json& voucher, const nlohmann::json& line);
// "zje" := the sum of the lines' "qfje" (0 for a line whose amount is no number).
void SumVoucherLines(nlohmann::json& voucher);
// The failure kept in the voucher and in each of its lines.
void SetVoucherError(nlohmann::json& voucher, const std::string& text);

}  // namespace velquor
