// The add and export menus of the by-person views without months, and the error-record export.

#include "common/service_accessors.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/wage_person_view.h"
#include "velquor/wage/wage_person_files.h"

namespace velquor {

void TWagePersonView::AddMenuSelected(const std::string& entry) {
  if (entry == "add_single") {
    AddSingle();
    LoadStagedPage();
  }
  if (entry == "import" && ConfirmClearStaged()) ImportPersonWages(*wages_, [this] { LoadStagedPage(); });
  if (entry == "batch_add") BatchAddPersons();
  if (entry == "download_template") DownloadPersonWageTemplate(*wages_);
}

void TWagePersonView::ExportMenuSelected(const std::string& entry) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (entry == "select_item") {
    rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
    if (rows->GetCount() == 0) return ui->ShowInfo("导出失败：请先选择要导出的数据。", 0);
    ExportPersonWageRows(*wages_, *rows, false);
  }
  if (entry == "all_item") {
    // Refused on an empty page even when other pages hold rows.
    if (!pageRows_ || pageRows_->GetCount() == 0) return ui->ShowInfo("导出失败：没有数据可以导出。", 0);
    rtl::ComPtr<host::Injfgz_qc> everything;
    rtl::ComPtr<host::Injfgz_ryItems> rows;
    wages_->NewQueryCondition(everything);
    wages_->QueryStagedRows(everything.Get(), rows, HostProgressView().Get());
    ExportPersonWageRows(*wages_, *rows, false);
  }
}

void TWagePersonView::btnExportCbzgClick(vcl::TObject*) { ExportInsuredWagePersons(*wages_); }

// The error-record dialog's "导出数据": the refused rows, without a message after the export.
void TWagePersonView::ExportErrorRows() {
  if (!errorRows_ || errorRows_->GetCount() == 0) {
    common::GetIUIService()->ShowInfo("没有数据可以导出", 0);
    return;
  }
  ExportPersonWageRows(*wages_, *errorRows_, true);
}

}  // namespace velquor
