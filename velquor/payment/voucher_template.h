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

}  // namespace velquor
