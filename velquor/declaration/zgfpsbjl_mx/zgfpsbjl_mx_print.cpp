// The batched record's persons' declaration form, printed or saved as PDF through a persons form that is
// never shown; more than 1000 employees go to the Excel form instead.

#include <memory>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "vcl/kernel/object.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_dialog.h"

namespace velquor {

namespace {

constexpr size_t kMostPrintedEmployees = 1000;

}  // namespace

void TFrmZgfpsbjlMx::btnPrintClick(vcl::TObject*) { PrintPersons(0); }
void TFrmZgfpsbjlMx::PDF1Click(vcl::TObject*) { PrintPersons(1); }

void TFrmZgfpsbjlMx::PrintPersons(int kind) {
  std::unique_ptr<TfrmHdsbryxx, vcl::Freer> persons(vcl::Create<TfrmHdsbryxx>(nullptr));
  persons->SetRecordId(recordId_);
  nlohmann::json rows = nlohmann::json::array();
  if (!common::GetIHdsbMgr()->LoadZgfpsbMx(condition_, rows, -1, -1) || !rows.is_array()) {
    rows = nlohmann::json::array();
  }
  if (rows.size() > kMostPrintedEmployees) {
    common::GetIUIService()->ShowInfo("打印的数据量超出限制，可选择保存在本地后查看。", 0);
    persons->ExportAsPrint(rows);
    return;
  }
  persons->PrintRymx(kind, rows, "01");
}

}  // namespace velquor
