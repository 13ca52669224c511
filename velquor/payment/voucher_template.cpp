/*
 * Resolves a relative template path against the folder of the current sub-application, and gathers
 * a report's errors into one text.
 */
#include "velquor/payment/voucher_template.h"

#include "common/service_accessors.h"
#include "report/report.h"
#include "win/path.h"

namespace velquor {

std::string VoucherTemplatePath(const char* relative) {
  std::string code;
  std::string folder;
  auto platform = common::GetIPlatformManager();
  platform->GetCurSubAppCode(code);
  platform->GetSubAppFolder(code, folder);
  return win::ResolvePathFrom(relative, folder);
}

std::string ReportErrors(report::TfrxReport& report) {
  std::string text;
  // The messages are joined without a separator; a report without errors gives an empty string.
  for (int i = 0; i < report.Errors().Count(); ++i) text += report.Errors()[i];
  return text;
}

}  // namespace velquor
