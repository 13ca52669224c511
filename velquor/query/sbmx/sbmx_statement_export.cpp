// The area-4403 export of the declaration details: the control file and the statement template from the
// tax authority, the statement written over two passes of the store's cursor under the progress window,
// and the records the control file does not map listed afterwards.
#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/text_files.h"
#include "host/progress_view_intf.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "vcl/kernel/application.h"
#include "velquor/core/row_names.h"

#include "velquor/query/sbmx/sbmx_statement.h"
#include "velquor/query/sbmx/sbmx_view.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kControlFile[] = "申报明细导出对照表.json";
constexpr char kStatementTemplate[] = "申报明细_4403.xlsx";

// The configuration service keeps the reason of its last failure; without an error object the
// warning appears with an empty text.
void WarnWithConfigurationError() {
  rtl::ComPtr<common::IErrorInfo> error;
  common::GetISyspzxxIntf()->GetErrorInfo(error);
  common::GetIUIService()->ShowWarning(error != nullptr ? error->GetMessage() : std::string(), 0);
}

void WarnWithStoreError() {
  std::string text;
  common::GetIHdsbDAO()->GetErrorText(text);
  common::GetIUIService()->ShowWarning(text, 0);
}

// The progress window of one pass; closed on every way out.
class PassProgress {
public:
  PassProgress(const std::string& text, int total) {
    common::GetIUIService()->GetProgress(view_);
    // Without a progress window the pass still runs: the other methods check view_ and then only
    // let messages through.
    if (view_ == nullptr) return;
    view_->ShowProgress(text, 100, "进度");
    view_->SetMax(total);
  }
  ~PassProgress() { Close(); }
  PassProgress(const PassProgress&) = delete;
  PassProgress& operator=(const PassProgress&) = delete;

  void Step() {
    if (view_ != nullptr) view_->SetPosition(view_->GetPosition() + 1);
    // Lets the window repaint during the long loop. Other pending messages are handled here too,
    // so event handlers can run in the middle of a pass.
    vcl::Application->ProcessMessages();
  }
  void SetText(const std::string& text) {
    if (view_ != nullptr) view_->SetCaption(text);
    vcl::Application->ProcessMessages();
  }
  void Close() {
    if (view_ != nullptr) view_->CloseProgress();
    // Clearing view_ makes a second call harmless, so Close may be called early and again by the
    // destructor.
    view_ = nullptr;
  }

private:
  rtl::ComPtr<host::IProgressView> view_;
};

// The cursor of a pass; when the store refuses it, the pass's window closes, the copy goes and the
// store's text is shown.
rtl::ComPtr<host::IPkqcList> OpenPassCursor(const nlohmann::json& condition, PassProgress& progress,
                                            const std::string& fileName) {
  rtl::ComPtr<host::IPkqcList> cursor;
  // Either a false result or a null cursor counts as a refusal.
  if (common::GetIHdsbDAO()->OpenSbmxCursor(condition, cursor, -1, -1) && cursor != nullptr) return cursor;
  // The window closes before the warning opens, so the two are not on screen together. The file
  // deleted is the template copy this export made.
  progress.Close();
  win::DeleteFile(fileName);
  WarnWithStoreError();
  return nullptr;
}

std::string JoinedLevyNames(HdsbRowNames& names, const std::string& zsxm, const std::string& zspm,
                            const std::string& zszm) {
  const auto& levy = names.LevyNames(zsxm, zspm, zszm);
  return levy[0] + levy[1] + levy[2];
}

}  // namespace

// Reads the control file afresh for each export. statementControl_ is replaced only after the
// parsing has succeeded, and false tells the caller to stop because the user has already been
// warned.
bool TfrmSbmxcx::InitDzb() {
  std::string path;
  if (!common::GetISyspzxxIntf()->getTemplateFiles(kControlFile, path)) {
    WarnWithConfigurationError();
    return false;
  }
  try {
    statementControl_ = std::make_unique<StatementControl>(ParseStatementControl(common::LoadTextFromFile(win::ResolvePath(path))));
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmSbmxcx.InitDzb]：异常") + e.what());
    common::GetIUIService()->ShowWarning(e.what(), 0);
    return false;
  }
}

void TfrmSbmxcx::ExportDetails4403(const std::string& fileName) {
  if (!InitDzb()) return;
  std::string templatePath;
  if (!common::GetISyspzxxIntf()->getTemplateFiles(kStatementTemplate, templatePath)) {
    WarnWithConfigurationError();
    return;
  }
  try {
    // An existing file is refused and left untouched. After this point the file is the export's
    // own copy, which is why later failures may delete it.
    if (!common::CopyToNewFile(win::ResolvePath(templatePath), fileName)) {
      common::GetIUIService()->ShowInfo("[" + fileName + "]已经存在，请选择其他文件名。", 0);
      return;
    }
  } catch (const std::exception& e) {
    common::GetIUIService()->ShowWarning(std::string("导出异常：") + e.what(), 0);
    return;
  }
  StatementSections counts{};
  {
    // The block releases the first cursor and closes the first window before the second pass opens
    // its own.
    PassProgress progress("计算行数", FRecordCount);
    rtl::ComPtr<host::IPkqcList> cursor = OpenPassCursor(condition_, progress, fileName);
    if (cursor == nullptr) return;
    // The second pass needs these counts before it writes, because the rows are inserted in the
    // template ahead of the first record.
    counts = CountStatementRows(*cursor, *statementControl_, [&] { progress.Step(); });
  }
  PassProgress progress("导出明细", FRecordCount);
  rtl::ComPtr<host::IPkqcList> cursor = OpenPassCursor(condition_, progress, fileName);
  if (cursor == nullptr) return;
  std::vector<std::string> unmapped;
  // Every failure in here is thrown to the one handler below. The workbook is local to the block,
  // so it is already released when the handler deletes the file.
  try {
    std::string error;
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(fileName, error);
    if (book == nullptr) throw rtl::Exception(error);
    office::Sheet* sheet = book->GetSheet(0);
    if (sheet == nullptr) throw rtl::Exception("模板文件错误！");
    HdsbRowNames names;
    unmapped = WriteStatement(
        *cursor, *statementControl_, counts, *sheet,
        [&](const std::string& zsxm, const std::string& zspm, const std::string& zszm) {
          return JoinedLevyNames(names, zsxm, zspm, zszm);
        },
        [&] { progress.Step(); });
    progress.SetText("正在保存");
    if (!book->SaveAs(fileName, error)) throw rtl::Exception(error);
  } catch (const std::exception& e) {
    progress.Close();
    win::DeleteFile(fileName);
    common::GetIUIService()->ShowWarning(std::string("导出异常：") + e.what(), 0);
    return;
  }
  // Closed by hand so that the window is gone before the closing message appears.
  progress.Close();
  if (unmapped.empty()) {
    common::GetIUIService()->ShowInfo("导出成功", 0);
    return;
  }
  // Unmapped records do not undo the export: the file stays, and the user gets one line per such
  // record instead of the success message.
  std::string text;
  for (const std::string& line : unmapped) text += (text.empty() ? "" : "\n") + line;
  common::GetIUIService()->ShowMessageWithButton(text, "确定", "提示信息");
}

}  // namespace velquor
