/*
 * Shows one unit insurance registration as a block of labelled facts and a list of its insurance
 * types. ShowDwcbxxDetails hands the unit over and then runs the dialog, whose FormShow makes the
 * two grids once and fills them from the unit. FormDestroy stores the list's column widths at the
 * end.
 */
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_ck_dialog.h"

#include <vector>

#include "common/base_view_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmDwcbjfxxgl_ck_bind.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/form_classes.h"
#include "velquor/employee/association_dialog_grids.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/dw_association_dialogs.h"
#include "velquor/employee/run_owned_dialog.h"

namespace velquor {

namespace {

// Passed both when the grid is made and when its widths are saved, so the two must stay alike. It
// is not the class's name and cannot be derived from it.
constexpr char kUnitDetailTypesSection[] = "TfrmYrdwcbjfxxgl_ck";
// The cells FormShow pushes for each type follow this order; a column added here needs its cell
// there.
const common::TGridTitle kUnitDetailTypeTitles[] = {
    {100, "序号"}, {200, "险种类型"}, {200, "统筹区"}, {200, "单位参保缴费状态"}, {120, "单位参保日期"}, {120, "停止缴费月份"},
};

}  // namespace

TfrmDwcbjfxxgl_ck::TfrmDwcbjfxxgl_ck(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmDwcbjfxxgl_ck(*this);
}

const vcl::TComponentClass& TfrmDwcbjfxxgl_ck::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmDwcbjfxxgl_ck>("TfrmDwcbjfxxgl_ck", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmDwcbjfxxgl_ck::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmDwcbjfxxgl_ck::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // The grids survive a hidden dialog, so a second showing only refills them.
  if (infoGrid_ == nullptr) {
    infoGrid_ = MakeLabelValueGrid(*this, *pnlCbxx, 3, kLabelValueWidths);
    typesGrid_ = MakeListGrid(*this, *pnlXzxx, kUnitDetailTypesSection, kUnitDetailTypeTitles);
  }
  if (!unit_) return;
  common::IDwcbxxItem& unit = *unit_;
  // Three rows of three label and value pairs; an empty pair fills up the last row.
  FillLabelValueGrid(*infoGrid_, {
      {{{"社保经办机构：", AgencyName(unit.GetSbjbjgDm())}, {"单位编号：", unit.GetDwsbbm()},
        {"登记注册地所在行政区划：", unit.GetXzqhMc()}}},
      {{{"联系人：", unit.GetLxrxm()}, {"联系电话：", unit.GetLxdh()}, {"联系地址：", unit.GetLxdz()}}},
      {{{"邮政编码：", unit.GetYzbm()}, {"单位特殊类别：", unit.GetTsdwlbMc()}, {"", ""}}},
  });
  std::vector<std::vector<std::string>> rows;
  rtl::ComPtr<common::IDwcbxzItems> types = unit.GetDwCbxzlist();
  auto service = common::GetICbjfxxglIntf();
  // A unit without a type list leaves rows empty, and the list grid is then filled with no rows.
  for (int32_t i = 0; types && i < types->GetCount(); ++i) {
    rtl::ComPtr<common::IDwcbxzItem> type = types->GetDwcbxzItem(i);
    // The type's name is looked up from the unit's agency and the type's three codes, and the
    // payment state's text from the service by its code.
    rows.push_back({std::to_string(i + 1),
                    LevyInsuranceTypeName(unit.GetSbjbjgDm(), type->GetZsxmDm(), type->GetZspmDm(), type->GetZszmDm()),
                    type->GetTcqMc(), service->GetDwcbjfztMc(type->GetDwcbjfztDm()), type->GetKsjfyf(),
                    type->GetTzjfyf()});
  }
  FillListGrid(*typesGrid_, rows);
}

void TfrmDwcbjfxxgl_ck::FormDestroy(vcl::TObject* sender) {
  // The grid is null when the dialog was never shown, and then there are no widths to save.
  if (typesGrid_ != nullptr) common::SaveGridColumnWidths(*typesGrid_, kUnitDetailTypesSection, kUnitDetailTypeTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TfrmDwcbjfxxgl_ck::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void ShowDwcbxxDetails(common::IDwcbxxItem& unit) {
  RunOwnedDialog<TfrmDwcbjfxxgl_ck>([&](TfrmDwcbjfxxgl_ck& dialog) {
    dialog.SetUnit(&unit);
    return dialog.ShowModal();
  });
}

}  // namespace velquor
