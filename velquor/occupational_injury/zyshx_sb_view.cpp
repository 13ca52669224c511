/*
 * Lets the user collect declaration items in items_, tick some of them and submit those.
 * FormCreate builds the grid and FormShow the lists, and both must have run before a button is
 * used. After items_ changes, Rebuild shows it again and turns off the submit and delete buttons
 * until a row is ticked. Submitting works on copies of the ticked items, which are checked,
 * grouped and confirmed before they are sent.
 */
#include "velquor/occupational_injury/zyshx_sb_view.h"

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmZyshxSb_bind.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/occupational_injury/zyshx_xz_dialog.h"
#include "velquor/occupational_injury/ptqy_item_fields.h"
#include "velquor/occupational_injury/ptqy_item_grid.h"
#include "velquor/occupational_injury/zyshx_sbjg_dialog.h"
#include "velquor/occupational_injury/zyshx_sbqr_dialog.h"
#include "velquor/occupational_injury/ptqy_declarations_accessor.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool zyshxSbViewRegistered = [] {
  RegisterViewClass(&TfrmZyshxSb::StaticClass(), ViewId(kZyshxSbMenuCode));
  return true;
}();

}  // namespace

TfrmZyshxSb::TfrmZyshxSb(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindfrmZyshxSb(*this);
}

// Defaulted here, where PtqyItemGrid is a complete type, as destroying it through grid_ requires.
TfrmZyshxSb::~TfrmZyshxSb() = default;

const TViewClass& TfrmZyshxSb::StaticClass() {
  static const auto cls = MakeViewClass<TfrmZyshxSb>("TfrmZyshxSb", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TfrmZyshxSb::FormCreate(vcl::TObject*) {
  grid_ = std::make_unique<PtqyItemGrid>(this, pnlGrid, "grdZyshx", true, "TfrmZyshxSb");
  grid_->OnCheck = [this](int, bool) {
    // One event tells of one row, so the ticks of the whole grid are read again to set both
    // buttons.
    const bool any = !grid_->Ticked().empty();
    btnTjsb->SetEnabled(any);
    btnDelete->SetEnabled(any);
  };
}

void TfrmZyshxSb::FormShow(vcl::TObject*) {
  RunGuarded("TfrmZyshxSb.FormShow", [this] {
    auto component = GetPtqyDeclarations();
    // Each showing starts with new lists, so items collected earlier are dropped and the base
    // ratios are queried again when next needed.
    items_ = component->NewDeclarationItems();
    baseRatios_ = component->NewBaseRatioItems();
    baseRatiosLoaded_ = false;
    Rebuild();
    tmrInit->SetEnabled(true);
  });
}

void TfrmZyshxSb::FormDestroy(vcl::TObject*) {
  if (grid_ != nullptr) grid_->SaveWidths();
}

void TfrmZyshxSb::tmrInitTimer(vcl::TObject*) {
  // Makes the timer fire once; left on, it could fire again while the message below is open.
  tmrInit->SetEnabled(false);
  RunGuarded("TfrmZyshxSb.tmrInitTimer", [this] {
    nlohmann::json units;
    GetPtqyDeclarations()->GetUnitNumbers(units);
    // An answer that is no array is handled like an empty one: the view tells the user and closes.
    if (units.is_array() && !units.empty()) return;
    common::GetIUIService()->ShowInfo("该平台企业无有效社保经办机构+单位编号，无法进行申报！", 0);
    // Posted rather than closed at once, so that this handler ends before the view goes.
    win::PostMessage(Handle(), win::WM_CLOSE, 0, 0);
  });
}

// Queries the base ratios when they are first needed and remembers success. After a failure the
// flag stays false, so the next click on the add button tries again.
bool TfrmZyshxSb::LoadBaseRatios() {
  if (baseRatiosLoaded_) return true;
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  if (!GetPtqyDeclarations()->QueryBaseRatio(baseRatios_.Get(), progress.Get())) {
    common::GetIUIService()->ShowInfo("平台企业职业伤害保障缴费基准额及浮动比例信息查询失败：" + PtqyLastError(), 0);
    return false;
  }
  baseRatiosLoaded_ = true;
  return true;
}

void TfrmZyshxSb::btnAddClick(vcl::TObject*) {
  RunGuarded("TfrmZyshxSb.btnAddClick", [this] {
    if (!LoadBaseRatios()) return;
    rtl::ComPtr<host::IPtqySbItemList> chosen;
    if (!ShowZyshxXz(baseRatios_.Get(), chosen) || !chosen) return;
    for (int32_t i = 0; i < chosen->GetCount(); ++i) items_->AddItem(chosen->GetItem(i)->Copy().Get());
    Rebuild();
  });
}

void TfrmZyshxSb::Rebuild() {
  grid_->Show(items_.Get());
  btnTjsb->SetEnabled(false);
  btnDelete->SetEnabled(false);
}

void TfrmZyshxSb::DeleteRows(const std::vector<int32_t>& indexes) {
  // Deletes from the back, which relies on ascending indexes: for 1 and 3, removing 1 first would
  // move the other item to 2.
  for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) items_->Delete(*index);
}

void TfrmZyshxSb::btnDeleteClick(vcl::TObject*) {
  RunGuarded("TfrmZyshxSb.btnDeleteClick", [this] {
    // Ends a cell edit still open before the ticks are read.
    grid_->EndEdit();
    if (common::GetIUIService()->AskYesNo("确定删除？", 0)) DeleteRows(grid_->Ticked());
    Rebuild();
  });
}

void TfrmZyshxSb::btnTjsbClick(vcl::TObject*) {
  RunGuarded("TfrmZyshxSb.btnTjsbClick", [this] { Submit(); });
}

void TfrmZyshxSb::Submit() {
  grid_->EndEdit();
  // These indexes serve twice, to copy the items now and to delete them at the end, so items_ must
  // not change in between.
  const std::vector<int32_t> ticked = grid_->Ticked();
  auto component = GetPtqyDeclarations();
  rtl::ComPtr<host::IPtqySbItemList> selected = component->NewDeclarationItems();
  for (int32_t index : ticked) selected->AddItem(items_->GetItem(index)->Copy().Get());
  const std::string refusal = CheckPtqyItems(*selected, DeclarationDescription, "存在重复数据，请核对后再提交!");
  // A refusal stops here, before grouping, and leaves the list and its ticks for the user to
  // correct.
  if (!refusal.empty()) return common::GetIUIService()->ShowWarning(refusal, 0);
  rtl::ComPtr<host::IPtqySbbcItemList> groups;
  component->GroupDeclarations(selected.Get(), groups);
  // Without groups, or if the user declines, nothing is sent and items_ stays as it is.
  if (!groups || !ShowZyshxSbqr(groups.Get(), selected->GetCount())) return;
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  component->SubmitDeclarations(groups.Get(), progress.Get());
  // Shows the same groups that were sent; the submitted rows then leave the list whatever their
  // result.
  ShowZyshxSbjg(groups.Get());
  DeleteRows(ticked);
  Rebuild();
}

}  // namespace velquor
