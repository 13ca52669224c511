#pragma once
// Where the voucher templates lie and what a failed report says.

#include <string>

namespace report {
class TfrxReport;
}

namespace velquor {

inline constexpr char kVoucherTemplate[] = "Templates\\print\\银行端缴税凭证.fr3";
inline constexpr char kAnnuityVoucherTemplate[] = "Templates\\print\\职业年金银行端缴税凭证_42.fr3";

// The template under the running sub-application's folder.
std::string VoucherTemplatePath(const char* relative);
// The report's error texts, joined.
std::string ReportErrors(report::TfrxReport& report);
// Prepares the report and writes it as a PDF readable by the user only (0600), through a temporary file
// beside the target so that a failure never leaves half a voucher; false with "生成PDF失败：" and the
// report's errors.
bool ExportVoucherPdf(report::TfrxReport& report, const std::string& path, std::string& err);

}  // namespace velquor
