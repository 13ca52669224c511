#pragma once
// TfrxReport: a report as the views use it. Load a template (from a file or from bytes), name its datasets,
// set objects in OnBeforePrint, prepare, then export to PDF, print or show the preview.
//
//   TfrxReport report;
//   report.DataSets.push_back(&voucherData);        // UserName "myDataSet"
//   report.Errors().Clear();
//   if (!report.LoadFromFile(path)) ...             // Errors() says why
//   report.OnBeforePrint = [&](TfrxComponent& c) { if (c.Name == "mmoNo") ... };
//   if (report.PrepareReport() && report.Export(pdf)) ...
//
// No exception leaves these calls: a failure answers false and adds an entry to Errors().

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/prepared_page.h"
#include "report/preview_buttons.h"
#include "report/report_dataset.h"
#include "report/report_objects.h"
#include "rtl/string_list.h"

namespace rtl {
class Stream;
}

namespace report {

class TfrxPDFExport;

class TfrxReport {
public:
  TfrxReport();
  ~TfrxReport();
  TfrxReport(const TfrxReport&) = delete;
  TfrxReport& operator=(const TfrxReport&) = delete;

  // Replace the template. A malformed one leaves the report empty and adds "<file>: line N: reason".
  bool LoadFromFile(const std::string& fileName);
  bool LoadFromStream(rtl::Stream& stream);  // from the stream's position to its end
  bool LoadFromBytes(std::string_view bytes, const std::string& sourceName = "stream");
  bool Loaded() const { return !pages_.empty(); }

  rtl::StringList& Errors() { return errors_; }

  // Report datasets the template reaches by user name; not owned.
  std::vector<TfrxDBDataset*> DataSets;
  TfrxDBDataset* GetDataset(std::string_view userName) const;

  // The template's object of that name (pages, bands, memos, pictures); null when there is none.
  TfrxComponent* FindObject(std::string_view name) const;
  TfrxMemoView* FindMemo(std::string_view name) const;
  TfrxPictureView* FindPicture(std::string_view name) const;

  // Registers a user function from its declaration, "function Name(a: string): string;".
  void AddFunction(const std::string& declaration, const std::string& category = "",
                   const std::string& description = "");
  // Called with the function's name in upper case and the arguments in order.
  std::function<std::string(const std::string& methodName, const std::vector<std::string>& params)> OnUserFunction;
  // Called for every object about to be printed, each time it is printed.
  std::function<void(TfrxComponent& sender)> OnBeforePrint;

  bool PrepareReport();
  const std::vector<PreparedPage>& PreparedPages() const { return prepared_; }

  // Writes the prepared pages (prepared first when they are not). The file is replaced only whole.
  bool Export(const TfrxPDFExport& pdf);

  // The preview's buttons (preview_form.h); every working one by default.
  TfrxPreviewButtons PreviewButtons = DefaultPreviewButtons();
  // Prepares and shows the modal preview.
  void ShowReport();
  // Shows the modal preview of the prepared pages (prepared first when they are not).
  void ShowPreparedReport();
  // Sends the prepared pages to the printer stand-in (report_printer.h) as one job.
  bool Print();
  // The job name of prints: the template's file name, or "Report".
  const std::string& ReportName() const { return reportName_; }

private:
  bool CallFunction(std::string_view name, const std::vector<std::string>& args, std::string& value);
  void AddError(const std::string& text);

  std::vector<std::unique_ptr<TfrxReportPage>> pages_;
  std::vector<std::string> functions_;  // upper-case names
  std::vector<PreparedPage> prepared_;
  bool preparedOk_ = false;
  rtl::StringList errors_;
  std::string reportName_ = "Report";
};

}  // namespace report
