/*
 * Shows twelve rule names in a grid with the dictionary service's last and latest update times,
 * and lets the user fetch the rule files again. A download that does not fail is followed by a
 * refresh of the local data, a message and a refill of the grid. The grid is made in FormCreate,
 * which has to run before the other methods use it.
 */
#include "pellidor/rules/tax_info_mgr_form.h"

#include <array>

#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_TaxInfoMgr_bind.h"
#include "grid/adv_string_grid.h"
#include "pellidor/shell/page_grid.h"
#include "pellidor/rules/progress_window.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"

namespace pellidor {

namespace {

// MakePageGrid and SaveGridColumnWidths must be given the same section, or saved widths are not
// found again.
constexpr char kRuleColumnsSection[] = "Tfrm_TaxInfoMgr_cols_184";
constexpr int kRuleRowHeight = 40;

const std::array<const char*, 12> kRuleNames{
    "标准证照类型关系规则", "参保类型规则",   "登记注册类型关系规则",       "单位隶属关系规则",
    "国籍和地区关系规则",   "户籍类型关系规则", "行业关系规则",               "缴费基数确认时间范围关系规则",
    "社保经办机构关系规则", "税务机构规则",   "险种关系规则",               "申报有效期规则"};

const std::array<common::TGridTitle, 3> kRuleTitles{{{180, "项目名称"}, {180, "上次更新时间"}, {180, "最新更新时间"}}};

}  // namespace

Tfrm_TaxInfoMgr::Tfrm_TaxInfoMgr(vcl::TComponent* owner) : Tfrm_DKDJCustomForm(owner) {
  forms::Bindfrm_TaxInfoMgr(*this);
}

const vcl::TComponentClass& Tfrm_TaxInfoMgr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_TaxInfoMgr>("Tfrm_TaxInfoMgr", &Tfrm_DKDJCustomForm::StaticClass());
  return cls;
}

void Tfrm_TaxInfoMgr::FormCreate(vcl::TObject* sender) {
  Tfrm_DKDJCustomForm::FormCreate(sender);
  grid_ = &MakePageGrid(*this, *pnlGrid, kRuleRowHeight, kRuleColumnsSection, kRuleTitles);
  FillGrid();
}

void Tfrm_TaxInfoMgr::FormDestroy(vcl::TObject* sender) {
  // grid_ is null if the page goes away before FormCreate has made the grid; there are no widths
  // to save then.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kRuleColumnsSection, kRuleTitles);
  Tfrm_DKDJCustomForm::FormDestroy(sender);
}

void Tfrm_TaxInfoMgr::FillGrid() {
  auto dictionary = common::GetIDictionaryService();
  std::string last;
  std::string latest;
  dictionary->GetLastUpdateTime(last);
  dictionary->GetLatestUpdateTime(latest);
  rtl::UpdateScope update(*grid_);
  SetPageGridRows(*grid_, static_cast<int>(kRuleNames.size()));
  for (size_t i = 0; i < kRuleNames.size(); ++i) {
    // Row 0 holds the titles, so rule i goes to row i + 1. The service is asked once, and all rows
    // show the same two times.
    const int row = static_cast<int>(i) + 1;
    grid_->SetCells(0, row, kRuleNames[i]);
    grid_->SetCells(1, row, last);
    grid_->SetCells(2, row, latest);
  }
}

void Tfrm_TaxInfoMgr::btnDownLoadClick(vcl::TObject*) {
  int32_t result = 0;
  {
    // The inner scope closes this window before a message or the refresh's own progress window
    // appears.
    TProgressWindow progress("规则文件更新中");
    progress->SetCaption("规则文件更新中");
    result = common::GetIDictionaryService()->UpdateRuleFiles(common::GetIKjywrInfo()->GetDjxh(), progress.Get(),
                                                               50, 1, {});
    progress->SetPosition(100);
    progress.ProcessMessages();
  }
  auto ui = common::GetIUIService();
  // -1 is a failure, 0 means nothing to update and 1 means updated; another result ends the click
  // without a message.
  if (result == -1) {
    ui->ShowInfo("更新失败！", 0);
  } else if (result == 0 || result == 1) {
    // Runs for 0 as well, so the local data is read again even when the rule files were current.
    RefreshLocalData();
    ui->ShowInfo(result == 0 ? "无需更新！" : "更新成功！", 0);
    FillGrid();
  }
}

void Tfrm_TaxInfoMgr::RefreshLocalData() {
  TProgressWindow progress("正在处理，请稍等");
  progress->SetPosition(20);
  common::GetIEmployeeService()->RefreshCompanyData(common::GetIKjywrInfo()->GetDjxh());
  progress->SetPosition(40);
  common::GetIHdsbDAO()->RefreshLocal();
  progress->SetPosition(60);
  common::GetIPaymentDAO()->RefreshLocal();
  progress->SetPosition(80);
  common::GetIContributionInfoService()->RefreshLocal();
  progress->SetPosition(100);
}

// Calls the grandparent's skin directly, so the house font and hand cursor of Tfrm_DKDJCustomForm
// are not applied to this page.
void Tfrm_TaxInfoMgr::ApplySkin() { dialogs::Tfrm_CustomEx::ApplySkin(); }

}  // namespace pellidor
