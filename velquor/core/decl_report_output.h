#pragma once
// What the declaration forms (the declaration's and its persons') share when printed: the template
// loaded with its texts of failure, the preview or the PDF with its dialog, and the seal picture.

#include <string>

namespace report {
class TfrxComponent;
class TfrxReport;
}  // namespace report

namespace velquor {

// Loads the template under the sub-application's folder; false after the warning "缺少文件：" + path or
// "加载" + path + "异常。".
bool LoadDeclTemplate(report::TfrxReport& report, const std::string& relative);
// The preview; or, with toPdf, the save dialog proposing pdfName, the name made ".pdf", an existing file
// refused, and the PDF written with its message.
void ShowOrSaveDeclReport(report::TfrxReport& report, bool toPdf, const char* pdfName);
// The record's seal picture for the report object "PicSeal" ("" when none was fetched); a picture that
// cannot be read is logged and the report printed without it.
void PutDeclSeal(const std::string& picture, report::TfrxComponent& component);
// Sets the memo's text when the template has it.
void SetReportMemo(report::TfrxReport& report, const char* name, const std::string& text);
// The seal picture of the tax office for declaration documents, "" when the seal service has none.
std::string FetchDeclSeal(const std::string& swjgdm);

}  // namespace velquor
