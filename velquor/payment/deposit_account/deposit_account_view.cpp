/*
 * Lists the deposit accounts the service answers in a grid and lets the user view, add, change or
 * delete them. A timer started on show triggers the first load; getData fills accounts_ and
 * ShowData draws it, so grid row n stands for accounts_[n - 1]. Clicks on the link columns open
 * the dialogs, and the edit dialog reaches back into the view through the callbacks of Routines.
 * After a save or an accepted deletion the accounts are queried again rather than patched in
 * place.
 */
#include "velquor/payment/deposit_account/deposit_account_view.h"

#include <array>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDwckzhgl_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/payment/deposit_account/deposit_account_dialogs.h"
#include "velquor/payment/deposit_account/deposit_account_fields.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// CreateGrid and FormDestroy both pass this name, so the titles applied and the widths saved
// belong to the same layout.
constexpr char kDepositAccountsLayoutName[] = "view_dwckzhgl";

// The order matters: WriteRow fills its thirteen cells by position, so a column added or moved
// here has to change there and in the kCol constants too.
const std::array<common::TGridTitle, 13> kDepositAccountTitles{{{60, "序号"},
                                                                {120, "银行账号"},
                                                                {120, "账户性质"},
                                                                {120, "银行行别"},
                                                                {120, "银行营业网点"},
                                                                {120, "账户名称"},
                                                                {120, "首选缴费账户标志"},
                                                                {120, "退费账户标志"},
                                                                {180, "行政区划"},
                                                                {200, "有效期起止"},
                                                                {50, "操作"},
                                                                {50, "操作"},
                                                                {50, "操作"}}};

bool IsAccountLinkColumn(int col) { return col >= TfrmDwckzhgl::kColView && col <= TfrmDwckzhgl::kColEdit; }

// Takes the service method as a member pointer, so one helper serves the bank, branch and region
// lookups; the name is empty unless the lookup sets it.
std::string DictionaryName(void (common::IYhxxServiceIntf::*lookup)(const std::string&, std::string&),
                           const nlohmann::json& account, const char* key) {
  std::string name;
  ((*common::GetIYhxxServiceIntf()).*lookup)(rtl::JsonMemberText(account, key), name);
  return name;
}

// Its initialiser runs during static initialisation and registers the view under its menu code
// without an explicit call; the value itself is not used.
[[maybe_unused]] const bool depositAccountViewRegistered = [] {
  RegisterViewClass(&TfrmDwckzhgl::StaticClass(), ViewId(kDepositAccountsMenuCode));
  return true;
}();

}  // namespace

TfrmDwckzhgl::TfrmDwckzhgl(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmDwckzhgl(*this);
}

const TViewClass& TfrmDwckzhgl::StaticClass() {
  static const auto cls = MakeViewClass<TfrmDwckzhgl>("TfrmDwckzhgl", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TfrmDwckzhgl::FormCreate(vcl::TObject*) {
  CreateGrid();
  accounts_ = nlohmann::json::array();
}

void TfrmDwckzhgl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdDwckzh");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  common::SwitchOffGridLines(*grid_);
  grid_->SetColCount(static_cast<int>(kDepositAccountTitles.size()));
  grid_->SetFixedCols(0);
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  common::ApplyGridTitles(*grid_, kDepositAccountsLayoutName, kDepositAccountTitles);
  // The view link is pushed right, the delete link centred and the edit link left, which draws the
  // three towards each other; header cells are centred. This callback gets the row before the
  // column, unlike OnDrawCell.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kColDelete) h = vcl::taCenter;
    else if (col == kColView) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, &IsAccountLinkColumn);
  // The three links read as one cell: no right line between them, except for a header shown alone.
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int, const vcl::TRect& rect, grid::TGridDrawState) {
    const bool linked = col == kColView || col == kColDelete;
    common::DrawCellEdgeLines(*grid_, rect, !linked || grid_->RowCount() == 1);
  };
  grid_->OnClickCell = [this](vcl::TObject* sender, int row, int col) { DoClickCell(sender, row, col); };
}

// The load is left to the timer event, so the show handler itself does not wait for the service.
void TfrmDwckzhgl::FormShow(vcl::TObject*) { tmrInit->SetEnabled(true); }

void TfrmDwckzhgl::FormDestroy(vcl::TObject*) {
  if (grid_ == nullptr) return;
  // A failure to save the widths is only logged, so the grid is still freed.
  try {
    common::SaveGridColumnWidths(*grid_, kDepositAccountsLayoutName, kDepositAccountTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.FormDestroy]") + e.what());
  }
  grid_->Free();
  grid_ = nullptr;
}

void TfrmDwckzhgl::tmrInitTimer(vcl::TObject*) {
  // Stopped first, so the load runs once per show and the timer cannot fire again during a message
  // box or a slow query.
  tmrInit->SetEnabled(false);
  try {
    auto banks = common::GetIYhxxServiceIntf();
    // The bank data has to be obtained before the accounts; on failure neither getData nor
    // ShowData runs.
    if (!banks->GetYhxxpz(common::GetIKjywrInfo()->GetDjxh(), nullptr, 0)) {
      common::GetIUIService()->ShowInfo(banks->GetErrorMsg(), 0);
      return;
    }
    if (getData()) ShowData();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.tmrInitTimer]") + e.what());
  }
}

void TfrmDwckzhgl::btnRefreshClick(vcl::TObject*) {
  btnRefresh->SetEnabled(false);
  // Both calls catch and log their own standard exceptions, so the button is enabled again after
  // such a failure.
  if (getData()) ShowData();
  btnRefresh->SetEnabled(true);
}

void TfrmDwckzhgl::btnNewClick(vcl::TObject*) {
  if (EditAccount(nullptr) && getData()) ShowData();
}

bool TfrmDwckzhgl::EditAccount(const nlohmann::json* account) {
  // The dialog writes the saved values into this copy, which is then dropped; the callers query
  // the accounts again instead.
  nlohmann::json edited = account != nullptr ? *account : nlohmann::json();
  return ShowEditDwckzh(account != nullptr ? &edited : nullptr, Routines(account != nullptr));
}

// Bundles the view's functions for the edit dialog and for the reports. The lambdas capture this,
// so the routines must not be called after the view is destroyed. closeView is set only when an
// existing account is changed.
DepositAccountRoutines TfrmDwckzhgl::Routines(bool withClose) {
  DepositAccountRoutines routines;
  routines.buildJbxx = [this](rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>& form) { BuildJbxx(form); };
  routines.buildData = [this](const nlohmann::json& account, const common::TYhhbInfo* kind,
                              const common::TXzqhInfo* region, const common::TBankInfo* branch,
                              rtl::ComPtr<common::IDJNsrckzhzhxxVO>& record) {
    BuildData(account, kind, region, branch, record);
  };
  routines.beforeSave = [this](const nlohmann::json& account, std::string& reason) {
    return BeforeSaveCheck(account, reason);
  };
  routines.afterSave = [this](const nlohmann::json& account, bool isNew) { return AfterSaveCheck(account, isNew); };
  if (withClose) routines.closeView = [this] { Close(); };
  return routines;
}

bool TfrmDwckzhgl::getData() {
  // Emptied first, so a failed query leaves no accounts behind, while the grid keeps its old rows
  // until ShowData runs.
  accounts_ = nlohmann::json::array();
  try {
    auto service = common::GetISbfjnService();
    rtl::ComPtr<host::IProgressView> progress;
    common::GetIUIService()->GetProgress(progress);
    nlohmann::json answered = nlohmann::json::array();
    if (!service->synCxnsrckzhbgxx(common::GetIKjywrInfo()->GetDjxh(), answered, false, progress.Get(), 0)) {
      common::GetIUIService()->ShowInfo(service->GetErrorMsg(), 0);
      return false;
    }
    // An answer that is not an array counts as no accounts, not as a failure.
    if (!answered.is_array()) return true;
    for (const auto& account : answered) {
      // Only "N" or "n" in yxbz drops an account object; other values keep it.
      if (account.is_object() && !rtl::SameText(rtl::JsonMemberText(account, "yxbz"), "N")) accounts_.push_back(account);
    }
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.getData]") + e.what());
    return false;
  }
}

void TfrmDwckzhgl::ShowData() {
  try {
    rtl::UpdateScope update(*grid_);
    const int count = static_cast<int>(accounts_.size());
    // Three accounts give four rows with one fixed; no accounts give the header row alone, which
    // is then not fixed, since a grid needs a row outside the fixed ones.
    grid_->SetRowCount(count + 1);
    grid_->SetFixedRows(count > 0 ? 1 : 0);
    for (int row = 1; row <= count; ++row) WriteRow(row, accounts_[static_cast<size_t>(row - 1)]);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.ShowData]") + e.what());
  }
}

void TfrmDwckzhgl::WriteRow(int row, const nlohmann::json& account) {
  const std::string cells[] = {std::to_string(row),
                               rtl::JsonMemberText(account, "yhzh"),
                               AccountKindName(rtl::JsonMemberText(account, "yhzhxzDm")),
                               DictionaryName(&common::IYhxxServiceIntf::GetYhhbMc, account, "yhhbDm"),
                               DictionaryName(&common::IYhxxServiceIntf::GetYhyywdMc, account, "yhyywdDm"),
                               rtl::JsonMemberText(account, "zhmc"),
                               AccountFlagText(account, "sxjfzhbz"),
                               AccountFlagText(account, "tfzhbz"),
                               DictionaryName(&common::IYhxxServiceIntf::GetXzqhMc, account, "xzqhszDm"),
                               AccountValidityText(account),
                               "查看",
                               "删除",
                               "修改"};
  for (int col = 0; col < static_cast<int>(std::size(cells)); ++col) grid_->SetCells(col, row, cells[col]);
}

void TfrmDwckzhgl::DoClickCell(vcl::TObject*, int row, int col) {
  try {
    // The header is row 0. The upper bound comes from accounts_, since after a failed query the
    // grid can still show more rows than the list holds.
    if (row < 1 || row > static_cast<int>(accounts_.size())) return;
    // A copy, because deleting or saving queries again and replaces accounts_ while the account is
    // still in use.
    const nlohmann::json account = accounts_[static_cast<size_t>(row - 1)];
    if (col == kColView) {
      ShowViewDwckzh(account);
    } else if (col == kColDelete) {
      // deleteData redraws the grid itself, while a change needs the query and redraw below.
      deleteData(account);
    } else if (col == kColEdit && EditAccount(&account) && getData()) {
      ShowData();
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.DoClickCell]") + e.what());
  }
}

void TfrmDwckzhgl::BuildJbxx(rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>& form) {
  try {
    common::GetISbfjnService()->NewShbxfjfrCkzhzhjbxxForm(form);
    // Without a form there is nothing to fill, and the caller gets the empty pointer.
    if (!form) return;
    auto company = common::GetIKjywrInfo();
    form->Set_nsrsbh(company->GetKjywrbm());
    form->Set_nsrmc(company->GetKjywrmc());
    for (auto set : {&common::IShbxfjfrCkzhzhjbxxForm::Set_bgrq1, &common::IShbxfjfrCkzhzhjbxxForm::Set_slrDm,
                     &common::IShbxfjfrCkzhzhjbxxForm::Set_slrq, &common::IShbxfjfrCkzhzhjbxxForm::Set_slswjgDm,
                     &common::IShbxfjfrCkzhzhjbxxForm::Set_jbr}) {
      ((*form).*set)("");
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.BuildJbxx]") + e.what());
  }
}

void TfrmDwckzhgl::BuildData(const nlohmann::json& account, const common::TYhhbInfo* kind,
                             const common::TXzqhInfo* region, const common::TBankInfo* branch,
                             rtl::ComPtr<common::IDJNsrckzhzhxxVO>& record) {
  try {
    common::GetISbfjnService()->NewDJNsrckzhzhxxVO(record);
    if (!record) return;
    FillAccountRecord(account, *record);
    // These come after FillAccountRecord so that a passed choice overrides the account's own code;
    // with a null pointer the account's code stays.
    if (region != nullptr) record->Set_xzqhszDm(region->xzqhDm);
    if (kind != nullptr) record->Set_yhhbDm(kind->yhhbDm);
    if (branch != nullptr) record->Set_yhyywdDm(branch->yhyywdDm);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwckzhgl.BuildData]") + e.what());
  }
}

}  // namespace velquor
