/*
 * Shows the facts of one construction project in a modal label-and-value grid. Two entry functions
 * turn different record types, an associated project and one found by search, into the same row
 * structure and open the matching dialog class. The rows are handed over before the dialog is
 * shown, because its FormShow builds the grid and fills it from them. The row builder for
 * unassociated projects also serves the adding dialog.
 */
#include "velquor/employee/cjdwcbjfxxgl/cjdwcbjfxxgl_xq_dialog.h"

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/ProjectDetailsDlg_bind.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/form_classes.h"
#include "velquor/employee/association_dialog_grids.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/cjdw_association_dialogs.h"
#include "velquor/employee/run_owned_dialog.h"

namespace velquor {

namespace {

// The template argument picks the dialog class; the rest is the same for both. The lambda moves
// the rows out of the parameter, so it is good for a single run, and the modal result is dropped
// because viewing decides nothing.
template <class Dialog>
void ShowProjectRows(std::vector<LabelValueRow> rows) {
  RunOwnedDialog<Dialog>([&](Dialog& dialog) {
    dialog.SetRows(std::move(rows));
    return dialog.ShowModal();
  });
}

}  // namespace

// Both descendants inherit this constructor, so the shared controls are bound here once for either
// class.
TProjectDetailsDlg::TProjectDetailsDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindProjectDetailsDlg(*this);
}

const vcl::TComponentClass& TProjectDetailsDlg::StaticClass() {
  // Abstract: made only as one of its descendants.
  static const vcl::TComponentClass cls("TProjectDetailsDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

// The class object is a function-local static, made on the first call, and it asks for its
// parent's in the same way. The parent therefore exists first, whatever the order in which source
// files are initialised.
const vcl::TComponentClass& TfrmCjdwcbjfxxgl_xq::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_xq>("TfrmCjdwcbjfxxgl_xq", &TProjectDetailsDlg::StaticClass());
  return cls;
}

const vcl::TComponentClass& TfrmCjdwcbjfxxgl_ck31::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_ck31>("TfrmCjdwcbjfxxgl_ck31", &TProjectDetailsDlg::StaticClass());
  return cls;
}

void TProjectDetailsDlg::LoadLayout() { LoadVelquorLayout(*this); }

void TProjectDetailsDlg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // The grid is made at the first showing and kept, while the filling below is repeated each time.
  // The 5 has to agree with the five rows that both row builders produce.
  if (grid_ == nullptr) grid_ = MakeLabelValueGrid(*this, *pnlCbxx, 5, kLabelValueWidths);
  FillLabelValueGrid(*grid_, rows_);
}

void TProjectDetailsDlg::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

// The flag switches two things: where the division's name comes from, the dictionary by code or
// the record's own text, and the label of the end date, "项目终止日期" with true and "项目结束日期" with
// false. The area-"31" details pass true, the adding dialog false.
std::vector<LabelValueRow> UnassociatedProjectRows(common::IGcxmwgljcxxItem& project, bool divisionFromDictionary) {
  const std::string division =
      divisionFromDictionary ? DivisionName(project.GetXmszdxzqhDm()) : project.GetXmszdxzqhMc();
  return {
      {{{"社保经办机构：", AgencyName(project.GetSbjbjgDm())}, {"单位编号：", project.GetDwbh()},
        {"工程项目ID：", project.GetGcxmid()}}},
      {{{"工程项目名称：", project.GetGcxmmc()}, {"工程合同编号：", project.GetXmhtbh()},
        {"项目所在地行政区划：", division}}},
      {{{"联系人：", project.GetLxrxm()}, {"联系电话：", project.GetLxdh()}, {"联系地址：", project.GetLxdz()}}},
      {{{"项目开始日期：", project.GetXmksrq()},
        {divisionFromDictionary ? "项目终止日期：" : "项目结束日期：", project.GetXmjsrq()},
        {"项目地址：", project.GetXmdz()}}},
      {{{"缴费比例：", project.GetJfbl()}, {"工程总造价：", project.GetJsjfje()}, {"合同金额：", project.GetHtje()}}},
  };
}

// Dates and rate come from the first insurance type and the total cost from that type's first
// amount; further entries are not shown. Each step down is guarded, so a project without a type
// leaves dates, rate and total empty, and one without an amount only the total, while the other
// cells are still filled.
void ShowCjdwcbxxDetails(common::IGcxmcbxxItem& project) {
  rtl::ComPtr<common::IGcxmcbxzItems> types = project.GetGcxmCbxzList();
  rtl::ComPtr<common::IGcxmcbxzItem> type = types ? types->GetGcxmcbxzItem(0) : nullptr;
  rtl::ComPtr<common::IGcxmcbxzjeItems> amounts = type ? type->GetGcxmCbxzJeList() : nullptr;
  rtl::ComPtr<common::IGcxmcbxzjeItem> amount = amounts ? amounts->GetGcxmcbxzjeItem(0) : nullptr;
  // The registration carries no project address: the contact address stands there.
  ShowProjectRows<TfrmCjdwcbjfxxgl_xq>({
      {{{"社保经办机构：", AgencyName(project.GetSbjbjgDm())}, {"单位编号：", project.GetDwbh()},
        {"工程项目ID：", project.GetGcxmId()}}},
      {{{"工程项目名称：", project.GetGcxmMc()}, {"工程合同编号：", project.GetXmhtbh()},
        {"项目所在地行政区划：", DivisionName(project.GetXmszdxzq())}}},
      {{{"联系人：", project.GetLxrxm()}, {"联系电话：", project.GetLxdh()}, {"联系地址：", project.GetLxdz()}}},
      {{{"项目开始日期：", type ? type->GetXmksrq() : ""}, {"项目结束日期：", type ? type->GetXmjsrq() : ""},
        {"项目地址：", project.GetLxdz()}}},
      {{{"缴费比例：", type ? type->GetJfbl() : ""}, {"工程总造价：", amount ? amount->GetGczzj() : ""},
        {"合同金额：", project.GetHtje()}}},
  });
}

void ShowCjdwcbxxDetails31(common::IGcxmwgljcxxItem& project) {
  ShowProjectRows<TfrmCjdwcbjfxxgl_ck31>(UnassociatedProjectRows(project, true));
}

}  // namespace velquor
