/*
 * Takes a declaration report from its template file to the preview or a PDF. LoadDeclTemplate
 * comes first, and its false means there is nothing to show. FetchDeclSeal returns the picture as
 * bytes, which PutDeclSeal later loads into the report's picture object. Template and export
 * failures are told to the user, while an unreadable seal is only logged.
 */
#include "velquor/core/decl_report_output.h"

#include <stdexcept>

#include "common/log.h"
#include "common/service_accessors.h"
#include "report/report.h"
#include "rtl/memory_stream.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/export_target.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

bool LoadDeclTemplate(report::TfrxReport& report, const std::string& relative) {
  auto ui = common::GetIUIService();
  const std::string path = VoucherTemplatePath(relative.c_str());
  if (!win::FileExists(path)) {
    ui->ShowWarning("缺少文件：" + path, 0);
    return false;
  }
  // Drops what an earlier use of the same report object left in its error list.
  report.Errors().Clear();
  if (!report.LoadFromFile(path)) {
    ui->ShowWarning("加载" + path + "异常。", 0);
    return false;
  }
  return true;
}

void ShowOrSaveDeclReport(report::TfrxReport& report, bool toPdf, const char* pdfName) {
  if (!toPdf) {
    report.ShowReport();
    return;
  }
  auto ui = common::GetIUIService();
  const std::string target = ChooseExportTarget(pdfName, ".pdf");
  if (target.empty()) return;
  // Tested after ChooseExportTarget has settled the extension, so this is the very path that would
  // be written.
  if (win::FileExists(target)) {
    ui->ShowWarning("\"" + target + "\"已经存在。", 0);
    return;
  }
  std::string error;
  if (!report.PrepareReport() || !ExportVoucherPdf(report, target, error)) {
    ui->ShowWarning("导出PDF失败：" + ReportErrors(report), 0);
    return;
  }
  ui->ShowInfo("导出PDF成功。", 0);
}

void PutDeclSeal(const std::string& picture, report::TfrxComponent& component) {
  // Tests the name so that it can be called for any component of the report; all but "PicSeal" are
  // left alone.
  if (picture.empty() || component.Name != "PicSeal") return;
  try {
    auto* view = dynamic_cast<report::TfrxPictureView*>(&component);
    rtl::MemoryStream stream(picture);
    // A "PicSeal" that is not a picture view casts to null and takes the same way out as a bad
    // picture: the throw ends in the handler below and never reaches the report.
    if (view == nullptr || !view->LoadPictureFromStream(stream, kSealPictureCap)) throw std::runtime_error("座章图片无法读取");
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.frxRpSbmxBeforePrint]异常：") + e.what());
  }
}

void SetReportMemo(report::TfrxReport& report, const char* name, const std::string& text) {
  if (auto* memo = report.FindMemo(name)) memo->Text = text;
}

std::string FetchDeclSeal(const std::string& swjgdm) {
  rtl::MemoryStream stream;
  std::string error;
  if (!TSealUtils::GetSealPicture(swjgdm, "01", error, &stream)) return "";
  return std::string(stream.Bytes());
}

}  // namespace velquor
