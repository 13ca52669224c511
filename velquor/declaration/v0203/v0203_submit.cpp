// 提交申报 and 导出 of the 0203 view: the manager's check, the submit-confirm dialog in mode 2 and the
// plainer variants' after-submission flow under the progress display; the ticked items exported by the
// manager into a fresh copy of the ".xls" summary template, never over an existing file.

#include <memory>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/export_target.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/progress_display.h"
#include "velquor/declaration/qrsb_groups.h"
#include "velquor/declaration/v0203/v0203_view.h"
#include "velquor/declaration/variant_submission.h"
#include "velquor/core/voucher_template.h"
#include "host/rcsb_mx_items.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kSummaryTemplate[] = "Templates\\Export\\社保费预处理汇总信息.xls";

}  // namespace

void TFrmHdsb0203::btnTjsbClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb0203.btnTjsbClick", [this] {
    // Each early return leaves the grid and the filters as they were: no items, no group selected,
    // a refusal by the manager, or a dialog result of 0 or less.
    if (items_ == nullptr) return;
    const QrsbSelection selection = SelectQrsbGroups(*items_);
    if (selection.groups.empty()) return;
    if (!ManagerAcceptsGroups(*Manager(), selection.groups)) return;
    if (ShowHdsbfsqr(selection.groups, results_, k0203Sbms) <= 0) return;
    // The lists come first, because Reset selects their first entries, and Query last, because it
    // reads the boxes. The view then shows what is left before the user is asked whether to go on.
    LoadFilterLists();
    Reset();
    Query();
    auto manager = Manager();
    // The three callbacks share one slot: the first fills it, the second empties it and the third
    // reads it. A std::function needs a copyable callable, so the unique_ptr cannot be captured
    // directly and sits behind a shared_ptr.
    auto progress = std::make_shared<std::unique_ptr<ProgressDisplay>>();
    // Each declaration gets an equal part of the 100 progress units, rounded down: 3 results give
    // 33 each and end at 99. The test for an empty list avoids a division by zero.
    const int step = results_.empty() ? 0 : 100 / static_cast<int>(results_.size());
    AfterVariantSubmission(results_, *this,
                           {[progress] { *progress = std::make_unique<ProgressDisplay>("申报反馈获取中", 100); },
                            [progress] { progress->reset(); },
                            [manager, progress, step](nlohmann::json& declaration) {
                              // The slot is filled by now, since showWait runs before the first
                              // fetch.
                              return manager->FetchDeclarationResult(declaration, (*progress)->View(), step);
                            }});
  });
}

void TFrmHdsb0203::btnExportYclxxClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb0203.btnExportYclxxClick", [this] {
    const std::string source = VoucherTemplatePath(kSummaryTemplate);
    // The template is checked before the file dialog, so the user is not asked for a target that
    // could not be filled.
    if (!win::FileExists(source)) return common::Warn("导出失败：模板文件不存在。");
    const std::string target = ChooseExportTarget("社保费未申报汇总信息.xls", ".xls");
    if (target.empty() || !CopyTemplateToNew(source, target, CopyFailureText::kPlain)) return;
    auto chosen = rtl::MakeCom<host::RcsbMxItems>();
    // The null test sits in the loop condition: without items the loop does not run and the export
    // list stays empty.
    for (int32_t i = 0; items_ != nullptr && i < items_->GetCount(); ++i) {
      if (items_->GetItem(i)->GetSelected()) chosen->Add(items_->GetItem(i).Get());
    }
    if (Manager()->ExportWsbxx(target, chosen.Get(), k0203Sbms)) return common::Inform("导出成功。");
    std::string error;
    Manager()->GetErrorText(error);
    common::Warn("导出失败：" + error);
  });
}

}  // namespace velquor
