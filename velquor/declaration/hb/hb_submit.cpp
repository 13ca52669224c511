// 提交申报 of the HB view: the manager's check only, the submit-confirm dialog in mode 4; afterwards the
// user goes on or the results are fetched (stopping at the first failure) and the records opened.


#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "velquor/declaration/checked_rows_export.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/declaration/hb/hb_columns.h"
#include "velquor/declaration/hb/hb_view.h"
#include "velquor/declaration/variant_submission.h"
#include "velquor/declaration/qrsb_groups.h"

namespace velquor {


void TFrmHdsbHB::btnTjsbClick(vcl::TObject*) {
  RunGuarded("TFrmHdsbHB.btnTjsbClick", [&] {
    if (items_ == nullptr) return;
    const QrsbSelection selection = SelectQrsbGroups(*items_);
    if (selection.groups.empty()) return;
    if (!ManagerAcceptsGroups(*Manager(), selection.groups)) return;
    if (ShowHdsbfsqr(selection.groups, results_, kHbSbms) <= 0) return;
    criteria_.Reset();
    Query();
    AfterSubmission();
  });
}

void TFrmHdsbHB::AfterSubmission() {
  auto manager = Manager();
  common::TWaitHint hint{common::TWaitHint::NotShownYet{}};
  AfterVariantSubmission(results_, *this,
                         {[&hint] { hint.Show("获取申报结果"); },
                          [&hint] { hint.Hide(); },
                          [manager](nlohmann::json& declaration) {
                            return manager->FetchDeclarationResult(declaration, nullptr, 0);
                          }});
}

// The whole view waits while the workbook is written.
void TFrmHdsbHB::btnExportYclxxClick(vcl::TObject*) {
  RunGuarded("TFrmHdsbHB.btnExportYclxxClick", [this] { ExportCheckedRows(*grid_, HbColumnTitles(), items_.Get(), *this); });
}

}  // namespace velquor
