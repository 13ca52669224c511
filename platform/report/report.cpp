/*
 * Carries a report from template bytes to finished pages and on to PDF, printer or preview.
 * Loading parses the bytes into pages_, PrepareReport builds prepared_ from these with the
 * datasets and callbacks, and the output calls work from prepared_, preparing first when
 * preparedOk_ is false. The Find calls hand out pointers into pages_, so they must not be used
 * after the next load. Failures gather in errors_ until the caller clears it.
 */
#include "report/report.h"

#include <algorithm>

#include "report/page_builder.h"
#include "report/page_painter.h"
#include "report/pdf_export.h"
#include "report/preview_form.h"
#include "report/report_printer.h"
#include "report/template_reader.h"
#include "rtl/atomic_file.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "vcl/graphics/graphic.h"
#include "win/path.h"

namespace report {
namespace {

// Bytes from 0x80 up pass unchanged, so UTF-8 characters stay whole; only ASCII letters lose their
// case.
std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c); });
  return upper;
}

// "function Frx_ToDxRMB(s: string): string;" -> "FRX_TODXRMB"
std::string FunctionName(std::string_view declaration) {
  std::string upper = AsciiUpper(declaration);
  size_t start = upper.find("FUNCTION ");
  // Steps over the nine characters of "FUNCTION ". Without the keyword the name is read from the
  // start, so "Foo(a: string)" gives "FOO".
  start = start == std::string::npos ? 0 : start + 9;
  while (start < upper.size() && upper[start] == ' ') ++start;
  size_t end = upper.find_first_of("(:; ", start);
  return upper.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Searches the page, then each band followed by its objects; with duplicate names the first in
// that order wins. The cast gives back write access to a page that pages_ holds as non-const.
TfrxComponent* FindIn(const TfrxReportPage& page, std::string_view name) {
  if (page.Name == name) return const_cast<TfrxReportPage*>(&page);
  for (const auto& band : page.Bands) {
    if (band->Name == name) return band.get();
    for (const auto& object : band->Objects)
      if (object->Name == name) return object.get();
  }
  return nullptr;
}

}  // namespace

TfrxReport::TfrxReport() = default;
TfrxReport::~TfrxReport() = default;

void TfrxReport::AddError(const std::string& text) { errors_.Add(text); }

bool TfrxReport::LoadFromFile(const std::string& fileName) {
  try {
    rtl::MemoryStream stream;
    stream.LoadFromFile(win::ResolvePath(fileName));
    if (!LoadFromBytes(stream.Bytes(), fileName)) return false;
    // Set only once a file has loaded, so loads from a stream or from bytes leave the job name as
    // it was.
    reportName_ = fileName;
    return true;
  } catch (const std::exception& e) {
    // Reading can fail before LoadFromBytes has replaced the template, so it is dropped here and
    // Loaded() answers false.
    pages_.clear();
    AddError(std::string("cannot read the template: ") + e.what());
    return false;
  }
}

bool TfrxReport::LoadFromStream(rtl::Stream& stream) {
  try {
    return LoadFromBytes(vcl::ReadToEnd(stream), "stream");
  } catch (const std::exception& e) {
    pages_.clear();
    AddError(std::string("cannot read the template: ") + e.what());
    return false;
  }
}

bool TfrxReport::LoadFromBytes(std::string_view bytes, const std::string& sourceName) {
  // Pages prepared from the former template go first, so a later Export or Print has to prepare
  // again.
  prepared_.clear();
  preparedOk_ = false;
  TemplateReadResult read = ReadTemplate(bytes, sourceName);
  // ReadTemplate returns no pages together with an error, so a malformed template also empties
  // pages_.
  pages_ = std::move(read.Pages);
  if (!read.Error.empty()) {
    AddError(read.Error);
    return false;
  }
  return true;
}

// Null entries are skipped, ASCII case is ignored, and the first of two equal names wins.
TfrxDBDataset* TfrxReport::GetDataset(std::string_view userName) const {
  for (TfrxDBDataset* data : DataSets)
    if (data && AsciiUpper(data->UserName) == AsciiUpper(userName)) return data;
  return nullptr;
}

TfrxComponent* TfrxReport::FindObject(std::string_view name) const {
  // Objects without a name attribute have an empty Name, so an empty search would match the first
  // of them.
  if (name.empty()) return nullptr;
  for (const auto& page : pages_)
    if (TfrxComponent* found = FindIn(*page, name)) return found;
  return nullptr;
}

TfrxMemoView* TfrxReport::FindMemo(std::string_view name) const {
  TfrxComponent* found = FindObject(name);
  // The kind is checked before the static_cast. A name that belongs to another kind of object
  // answers null, and the search does not go on.
  return found && found->Kind() == TfrxObjectKind::Memo ? static_cast<TfrxMemoView*>(found) : nullptr;
}

TfrxPictureView* TfrxReport::FindPicture(std::string_view name) const {
  TfrxComponent* found = FindObject(name);
  return found && found->Kind() == TfrxObjectKind::Picture ? static_cast<TfrxPictureView*>(found) : nullptr;
}

// Names are stored in upper case and once only, so registering "Foo" and "FOO" gives one entry.
// The category and description are not used.
void TfrxReport::AddFunction(const std::string& declaration, const std::string&, const std::string&) {
  std::string name = FunctionName(declaration);
  if (!name.empty() && std::find(functions_.begin(), functions_.end(), name) == functions_.end())
    functions_.push_back(name);
}

// False means the function was never registered. A registered one without an OnUserFunction
// handler succeeds with an empty value.
bool TfrxReport::CallFunction(std::string_view name, const std::vector<std::string>& args, std::string& value) {
  std::string upper = AsciiUpper(name);
  if (std::find(functions_.begin(), functions_.end(), upper) == functions_.end()) return false;
  value = OnUserFunction ? OnUserFunction(upper, args) : std::string();
  return true;
}

bool TfrxReport::PrepareReport() {
  prepared_.clear();
  preparedOk_ = false;
  if (pages_.empty()) {
    AddError("no report template is loaded");
    return false;
  }
  std::string error;
  try {
    PageBuildHooks hooks;
    hooks.FindDataSet = [this](std::string_view userName) -> vcl::TClientDataSet* {
      TfrxDBDataset* data = GetDataset(userName);
      // A dataset entry whose DataSet is null looks the same to the page builder as an unknown
      // name.
      return data ? data->DataSet : nullptr;
    };
    hooks.CallFunction = [this](std::string_view name, const std::vector<std::string>& args, std::string& value) {
      return CallFunction(name, args, value);
    };
    hooks.BeforePrint = OnBeforePrint;
    for (const auto& page : pages_) BuildPages(*page, hooks, prepared_, error);
  } catch (const std::exception& e) {
    error = std::string("preparing the report: ") + e.what();
  }
  if (!error.empty()) {
    AddError(error);
    // One failure discards the pages built before it too, so the report is either whole or absent.
    prepared_.clear();
    return false;
  }
  preparedOk_ = true;
  return true;
}

bool TfrxReport::Export(const TfrxPDFExport& pdf) {
  // Pages already prepared are reused as they are; changes to data or objects since then need a
  // new PrepareReport to show.
  if (!preparedOk_ && !PrepareReport()) return false;
  try {
    std::string path = pdf.TargetPath();
    if (path.empty()) {
      AddError("the PDF export has no file name");
      return false;
    }
    rtl::WriteFileAtomically(path, RenderPdf(prepared_), rtl::kPrivateFileMode);
    return true;
  } catch (const std::exception& e) {
    AddError(std::string("PDF export: ") + e.what());
    return false;
  }
}

void TfrxReport::ShowReport() {
  // Prepares again even when pages exist, so the current data is shown, whereas ShowPreparedReport
  // reuses them.
  if (PrepareReport()) ShowPreparedReport();
}

void TfrxReport::ShowPreparedReport() {
  if (!preparedOk_ && !PrepareReport()) return;
  try {
    std::unique_ptr<TfrxPreviewForm, vcl::Freer> preview(vcl::Create<TfrxPreviewForm>(nullptr));
    preview->SetReport(*this, PreviewButtons);
    // Runs after SetReport has applied PreviewButtons, so the hook has the last word on captions
    // and visibility. ShowModal must come after it.
    if (const PreviewCreateHook& hook = GetPreviewCreateHook()) hook(*preview);
    preview->ShowModal();
  } catch (const std::exception& e) {
    AddError(std::string("preview: ") + e.what());
  }
}

bool TfrxReport::Print() {
  if (!preparedOk_ && !PrepareReport()) return false;
  try {
    ReportPrinter::Default().Spool(reportName_, prepared_);
    return true;
  } catch (const std::exception& e) {
    AddError(std::string("print: ") + e.what());
    return false;
  }
}

}  // namespace report
