/*
 * Finds voucher templates through the platform manager and exports reports to PDF. The export goes
 * into a part file, which is read back whole and only then written to the target, so a failed
 * export does not touch an existing voucher.
 */
#include "velquor/core/voucher_template.h"

#include "common/service_accessors.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include "report/pdf_export.h"
#include "report/report.h"
#include "rtl/atomic_file.h"
#include "win/path.h"

namespace velquor {

std::string VoucherTemplatePath(const char* relative) {
  std::string code;
  std::string folder;
  auto platform = common::GetIPlatformManager();
  // The folder is looked up by this code, so the code has to be fetched first.
  platform->GetCurSubAppCode(code);
  platform->GetSubAppFolder(code, folder);
  return win::ResolvePathFrom(relative, folder);
}

std::string ReportErrors(report::TfrxReport& report) {
  std::string text;
  for (int i = 0; i < report.Errors().Count(); ++i) text += report.Errors()[i];
  return text;
}

bool ExportVoucherPdf(report::TfrxReport& report, const std::string& path, std::string& err) {
  // A relative name is taken from the application folder, as the report's export takes it.
  const std::filesystem::path target(win::ResolvePath(path));
  // For a target a.pdf the part file is .a.pdf.part in the same folder.
  const std::filesystem::path part = target.parent_path() / ("." + target.filename().string() + ".part");
  report::TfrxPDFExport pdf;
  pdf.DefaultPath = target.parent_path().string();
  pdf.FileName = part.string();
  // Removes the part file on every way out, exceptions included. It is declared before the input
  // stream, so the stream is destroyed and closed first; Windows would otherwise refuse to delete
  // the open file.
  struct RemovePart {
    const std::filesystem::path& part;
    ~RemovePart() {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
    }
  } removePart{part};
  if (!report.PrepareReport() || !report.Export(pdf)) {
    err = "生成PDF失败：" + ReportErrors(report);
    return false;
  }
  std::ifstream written(part, std::ios::binary);
  if (!written) {
    err = "生成PDF失败：" + part.string();
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  rtl::WriteFileAtomically(target.string(), bytes, rtl::kPrivateFileMode);
  return true;
}

}  // namespace velquor
