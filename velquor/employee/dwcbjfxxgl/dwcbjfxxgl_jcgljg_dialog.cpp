/*
 * Presents the outcome of a release, for units or for projects, in one shared form of dialog. The
 * two Show routines turn the service's items into rows of text, count the accepted ones and pass
 * both to SetResult before showing the dialog. TReleaseResultDlg writes the count line and fills
 * the grid, while its descendants supply just the grid's section and titles. The rows and the
 * titles are tied together only by their order.
 */
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_jcgljg_dialog.h"

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/ReleaseResultDlg_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/employee/association_dialog_grids.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/cjdw_association_dialogs.h"
#include "velquor/employee/dw_association_dialogs.h"
#include "velquor/employee/run_owned_dialog.h"

namespace velquor {

namespace {

// Same order as the cells in ShowDwReleaseResult. The project titles below differ in putting the
// agency before the unit number, so the rows of the two cannot be exchanged.
const common::TGridTitle kReleaseResultUnitTitles[] = {
    {60, "序号"}, {120, "单位编号"}, {160, "社保经办机构"}, {100, "处理结果"}, {200, "失败原因"},
};
const common::TGridTitle kReleaseResultProjectTitles[] = {
    {60, "序号"},          {160, "社保经办机构"}, {120, "单位编号"},     {120, "工程项目ID"}, {200, "工程项目名称"},
    {120, "项目开始日期"}, {120, "项目终止日期"}, {120, "处理结果"},     {200, "失败原因"},
};

}  // namespace

// The refused count is derived, so the three numbers add up: 5 sent and 3 accepted give
// "本次共提交5条参保信息，其中3条处理成功，2条处理失败。".
std::string ReleaseResultText(int total, int accepted) {
  return rtl::Format("本次共提交%d条参保信息，其中%d条处理成功，%d条处理失败。", {total, accepted, total - accepted});
}

// Every code other than the accepted one reads as failed. The Show routines count with the same
// comparison, so the line above the grid agrees with its rows.
std::string ReleaseOutcomeText(const std::string& code) { return code == kAcceptedCode ? "成功" : "失败"; }

TReleaseResultDlg::TReleaseResultDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindReleaseResultDlg(*this);
}

// The null in place of a factory registers the class as a parent only; the pure virtual Section
// and Titles keep it from being constructed by itself.
const vcl::TComponentClass& TReleaseResultDlg::StaticClass() {
  // Abstract: made only as one of its descendants.
  static const vcl::TComponentClass cls("TReleaseResultDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TReleaseResultDlg::LoadLayout() { LoadVelquorLayout(*this); }

// To be called before the dialog is shown, since FormShow reads these values; without it the line
// reports zero items over an empty list.
void TReleaseResultDlg::SetResult(int total, int accepted, std::vector<std::vector<std::string>> rows) {
  total_ = total;
  accepted_ = accepted;
  rows_ = std::move(rows);
}

void TReleaseResultDlg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  lblHint->SetCaption(ReleaseResultText(total_, accepted_));
  // Section and Titles are virtual, so the grid is made here and not in the constructor, where a
  // descendant's overrides are not yet in effect.
  if (grid_ == nullptr) grid_ = MakeListGrid(*this, *pnlGrid, Section(), Titles());
  FillListGrid(*grid_, rows_);
}

void TReleaseResultDlg::FormDestroy(vcl::TObject* sender) {
  // Saved under the section and titles the grid was made with; skipped when the dialog was never
  // shown.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, Section(), Titles());
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TReleaseResultDlg::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

const vcl::TComponentClass& TfrmDwcbjfxxgl_jcgljg::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmDwcbjfxxgl_jcgljg>(
      "TfrmDwcbjfxxgl_jcgljg", &TReleaseResultDlg::StaticClass());
  return cls;
}

std::span<const common::TGridTitle> TfrmDwcbjfxxgl_jcgljg::Titles() const { return kReleaseResultUnitTitles; }

const vcl::TComponentClass& TfrmCjdwcbjfxxgl_jcgljg::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_jcgljg>(
      "TfrmCjdwcbjfxxgl_jcgljg", &TReleaseResultDlg::StaticClass());
  return cls;
}

std::span<const common::TGridTitle> TfrmCjdwcbjfxxgl_jcgljg::Titles() const { return kReleaseResultProjectTitles; }

// Builds the rows from the release items alone, as each carries its unit number, agency, outcome
// and reason.
void ShowDwReleaseResult(common::IDwjcgltjItems& releases) {
  std::vector<std::vector<std::string>> rows;
  int accepted = 0;
  for (int32_t i = 0; i < releases.GetCount(); ++i) {
    rtl::ComPtr<common::IDwjcgltjItem> item = releases.GetDwjcgltjItem(i);
    if (item->GetCode() == kAcceptedCode) ++accepted;
    rows.push_back({std::to_string(i + 1), item->GetDwbh(), AgencyName(item->GetSbjbjgDm()),
                    ReleaseOutcomeText(item->GetCode()), item->GetMessage()});
  }
  RunOwnedDialog<TfrmDwcbjfxxgl_jcgljg>([&](TfrmDwcbjfxxgl_jcgljg& dialog) {
    // The rows are moved into the dialog, so this callback can deliver them only once.
    dialog.SetResult(releases.GetCount(), accepted, std::move(rows));
    return dialog.ShowModal();
  });
}

// A release item's project cells come from the ticked project with its four keys; empty without one.
void ShowCjdwReleaseResult(common::IGcxmjcgltjItems& releases, common::IGcxmcbxxItems& ticked) {
  std::vector<std::vector<std::string>> rows;
  int accepted = 0;
  for (int32_t i = 0; i < releases.GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmjcgltjItem> item = releases.GetGcxmjcgltjItem(i);
    if (item->GetCljgDm() == kAcceptedCode) ++accepted;
    // The item carries the keys but neither the project's name nor its dates. All four keys are
    // compared, so the lookup does not depend on the answer keeping the order of the ticked list.
    rtl::ComPtr<common::IGcxmcbxxItem> project =
        ticked.FindByKeys(item->GetSbywxtbm(), item->GetSbjbjgDm(), item->GetDwbh(), item->GetGcxmid());
    std::string name, start, end;
    // A project that is not found still gets its row and is counted; only these three cells depend
    // on it.
    if (project) {
      name = project->GetGcxmMc();
      FirstTypeDates(*project, start, end);
    }
    // A project item names its outcome GetCljgDm and its reason GetSbyy, where a unit item has
    // GetCode and GetMessage.
    rows.push_back({std::to_string(i + 1), AgencyName(item->GetSbjbjgDm()), item->GetDwbh(), item->GetGcxmid(), name,
                    start, end, ReleaseOutcomeText(item->GetCljgDm()), item->GetSbyy()});
  }
  RunOwnedDialog<TfrmCjdwcbjfxxgl_jcgljg>([&](TfrmCjdwcbjfxxgl_jcgljg& dialog) {
    dialog.SetResult(releases.GetCount(), accepted, std::move(rows));
    return dialog.ShowModal();
  });
}

}  // namespace velquor
