/*
 * Runs the modal dialog that ties one unassociated unit registration to a tax authority and
 * office. AddDwAssociation hands in the data through SetData before showing the form, because
 * FormShow reads both objects to fill the unit number list and preset the pickers. LoadChosen
 * turns the list position into chosen_, which FillChosen displays and Associate later sends. The
 * modal result carries the outcome back to the caller as a bool.
 */
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_xz_dialog.h"

#include <vector>

#include "common/base_view_accessors.h"
#include "common/log.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmDwcbjfxxgl_xz_bind.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/choice_placeholder.h"
#include "velquor/core/form_classes.h"
#include "velquor/employee/association_dialog_grids.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/dw_association_dialogs.h"
#include "velquor/core/progress_display.h"
#include "velquor/employee/run_owned_dialog.h"
#include "velquor/employee/tax_office_pickers.h"

namespace velquor {

namespace {

// The same section name and titles are used to build the grid and to save its column widths, so
// both places must change together.
constexpr char kNewAssociationTypesSection[] = "TfrmDwcbjfxxgl_xz";
// The column order must match the five cells FillChosen pushes for each row.
const common::TGridTitle kNewAssociationTypeTitles[] = {
    {100, "序号"}, {200, "险种类型"}, {200, "统筹区"}, {120, "单位参保缴费状态"}, {120, "单位参保日期"},
};

}  // namespace

TfrmDwcbjfxxgl_xz::TfrmDwcbjfxxgl_xz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmDwcbjfxxgl_xz(*this);
}

// Defined here because the header only forward-declares TTaxOfficePickers, and destroying the
// unique_ptr needs the complete type.
TfrmDwcbjfxxgl_xz::~TfrmDwcbjfxxgl_xz() = default;

const vcl::TComponentClass& TfrmDwcbjfxxgl_xz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmDwcbjfxxgl_xz>("TfrmDwcbjfxxgl_xz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmDwcbjfxxgl_xz::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmDwcbjfxxgl_xz::SetData(common::IDwdjxxItem* registration, common::IDwwgljcxxItems* unassociated) {
  registration_ = registration;
  unassociated_ = unassociated;
}

void TfrmDwcbjfxxgl_xz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  PlaceButtonPair(*btnOK, *btnClose, Width());
  // The controls are built once; a later showing reuses them and only refreshes the unit numbers
  // and the picker preset.
  if (infoGrid_ == nullptr) {
    infoGrid_ = MakeLabelValueGrid(*this, *pnlCbxx, 3, kLabelValueWidths);
    typesGrid_ = MakeListGrid(*this, *pnlXzxx, kNewAssociationTypesSection, kNewAssociationTypeTitles);
    pickers_ = std::make_unique<TTaxOfficePickers>(*this, *pnlSwjg);
  }
  FillUnitNumbers();
  pickers_->Preset(registration_ ? registration_->GetZgswjgDm() : std::string(),
                   registration_ ? registration_->GetZgswksDm() : std::string());
}

// The placeholder takes position 0, so record i sits at position i + 1. With a single record,
// position 1 is selected and loaded at once, sparing the user the query button.
void TfrmDwcbjfxxgl_xz::FillUnitNumbers() {
  cbbDwbh->Items().Clear();
  cbbDwbh->Items().Add(kChoosePlaceholder);
  const int32_t count = unassociated_ ? unassociated_->GetCount() : 0;
  for (int32_t i = 0; i < count; ++i) cbbDwbh->Items().Add(unassociated_->GetDwwgljcxxItem(i)->GetDwbh());
  cbbDwbh->SetItemIndex(0);
  if (count == 1) {
    cbbDwbh->SetItemIndex(1);
    LoadChosen();
  }
  // Called directly so that the query button matches the final position, whether or not setting
  // the index in code raises the change event.
  cbbDwbhChange(cbbDwbh);
}

// Changing the unit number leaves chosen_ and both grids alone; they keep the last loaded record
// until LoadChosen runs again.
void TfrmDwcbjfxxgl_xz::cbbDwbhChange(vcl::TObject*) { btnQuery->SetEnabled(cbbDwbh->ItemIndex() > 0); }

void TfrmDwcbjfxxgl_xz::btnQueryClick(vcl::TObject*) { LoadChosen(); }

void TfrmDwcbjfxxgl_xz::LoadChosen() {
  ProgressDisplay progress("正在处理", 100);
  const int index = cbbDwbh->ItemIndex();
  btnQuery->SetEnabled(index > 0);
  if (!unassociated_ || index <= 0) return;
  // Undoes the placeholder's shift: position 3 in the list is record 2.
  chosen_ = unassociated_->GetDwwgljcxxItem(index - 1);
  btnOK->SetEnabled(chosen_ != nullptr);
  FillChosen();
}

void TfrmDwcbjfxxgl_xz::FillChosen() {
  if (!chosen_) return;
  common::IDwwgljcxxItem& record = *chosen_;
  // Three rows of three label and value pairs; the blank pair pads the last row.
  FillLabelValueGrid(*infoGrid_, {
      {{{"社保经办机构：", AgencyName(record.GetSbjbjgDm())}, {"单位编号：", record.GetDwbh()},
        {"登记注册地所在行政区划：", record.GetXzqhMc()}}},
      {{{"联系人：", record.GetLxrxm()}, {"联系电话：", record.GetLxdh()}, {"联系地址：", record.GetLxdz()}}},
      {{{"邮政编码：", record.GetYzbm()}, {"单位特殊类别：", record.GetTsdwlbMc()}, {"", ""}}},
  });
  std::vector<std::vector<std::string>> rows;
  rtl::ComPtr<common::IDwwglcbxxItems> types = record.GetDwCbxxList();
  auto service = common::GetICbjfxxglIntf();
  // A missing type list gives zero rows, and the grid is still filled from that empty result.
  for (int32_t i = 0; types && i < types->GetCount(); ++i) {
    rtl::ComPtr<common::IDwwglcbxxItem> type = types->GetDwwglcbxxItem(i);
    rows.push_back({std::to_string(i + 1), type->GetXzlxMc(), type->GetTcqMc(),
                    service->GetDwcbjfztMc(type->GetDwcbjfztDm()), type->GetDwcbrq()});
  }
  FillListGrid(*typesGrid_, rows);
}

void TfrmDwcbjfxxgl_xz::btnOKClick(vcl::TObject*) {
  common::LogEnter("TfrmDwcbjfxxgl_xz.btnOKClick");
  if (Associate()) SetModalResult(vcl::mrOk);
  common::LogLeave("TfrmDwcbjfxxgl_xz.btnOKClick");
}

// True means the service call went through, not that the association was accepted: a refusal is
// shown to the user and still closes the dialog with mrOk. False keeps the dialog open for another
// try.
bool TfrmDwcbjfxxgl_xz::Associate() {
  if (!pickers_->Chosen()) {
    common::Warn(kNoTaxAuthorityText);
    return false;
  }
  if (!chosen_) return false;
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IDwgltjItems> list = service->NewDwgltjItems();
  // A list of one item; the chosen record is passed by its Cbuuid, not by the unit number shown in
  // the list.
  rtl::ComPtr<common::IDwgltjItem> item = service->NewDwgltjItem();
  item->SetZgswjgDm(TTaxOfficePickers::ChosenCode(pickers_->Authority()));
  item->SetZgswksDm(TTaxOfficePickers::ChosenCode(pickers_->Office()));
  item->SetCbuuid(chosen_->GetCbuuid());
  list->Add(item.Get());
  rtl::ComPtr<host::IProgressView> progress = HostProgressView();
  if (!service->synYrdwcbjfxxgltj(common::GetIKjywrInfo()->GetDjxh(), list.Get(), progress.Get())) {
    common::Warn(ServiceErrorText(*service));
    return false;
  }
  // The verdict is read from the same list that was sent. No item at position 0 counts as a
  // refusal with an empty reason.
  rtl::ComPtr<common::IDwgltjItem> answer = list->GetDwgltjItem(0);
  if (answer && answer->GetCljgDm() == kAcceptedCode) common::Inform(kAssociatedText);
  else common::Inform(kAssociationRefusedPrefix + (answer ? answer->GetSbyy() : std::string()));
  return true;
}

void TfrmDwcbjfxxgl_xz::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmDwcbjfxxgl_xz::FormDestroy(vcl::TObject* sender) {
  // The grid does not exist if the form was never shown, and then there are no widths to save.
  if (typesGrid_ != nullptr)
    common::SaveGridColumnWidths(*typesGrid_, kNewAssociationTypesSection, kNewAssociationTypeTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

bool AddDwAssociation(common::IDwdjxxItem* registration, common::IDwwgljcxxItems& unassociated) {
  return RunOwnedDialog<TfrmDwcbjfxxgl_xz>([&](TfrmDwcbjfxxgl_xz& dialog) {
    dialog.SetData(registration, &unassociated);
    return dialog.ShowModal() == vcl::mrOk;
  });
}

}  // namespace velquor
