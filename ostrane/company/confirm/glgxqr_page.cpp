/*
 * Loads a company's insurance associations into a grid and lets the flow go on once the user
 * confirms them. Prepare takes the company from the flow values and resets the state, FormShow
 * posts a message, and WndProc answers it by running the query. A failed query shows the retry
 * panel, which leads back to the same load. UpdateConfirmation derives the next button from
 * loaded_ and the check box, and Next commits and picks the following page.
 */
#include "ostrane/company/confirm/glgxqr_page.h"

#include <array>
#include <exception>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmGlgxqr_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/core/register_pages.h"
#include "ostrane/core/staff_collection.h"
#include "common/wait_hint.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "win/message_queue.h"

namespace ostrane {

namespace {

constexpr vcl::TColor kLoadedTextColor = 3355443;
constexpr vcl::TColor kWaitingTextColor = 10066329;

const std::array<common::TGridTitle, 4> kRegistrationTitles{
    {{260, "社保经办机构"}, {160, "单位编号"}, {260, "主管税务机关"}, {160, "缴费人类型"}}};

// Gives an empty text when the service holds no error object, so a refused query may show no
// reason.
std::string LastCompanyServiceError() {
  rtl::ComPtr<common::IErrorInfo> error;
  common::GetIKjywrService()->GetErrorInfo(error);
  return error != nullptr ? error->GetMessage() : std::string();
}

}  // namespace

TfrmGlgxqr::TfrmGlgxqr(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmGlgxqr(*this);
}

const vcl::TComponentClass& TfrmGlgxqr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmGlgxqr>("TfrmGlgxqr", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmGlgxqr::FormCreate(vcl::TObject*) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdGlqr");
  common::InitGridStyle(*grid_, pnlGrid, kGridRowHeight, 10);
  grid_->SetColCount(static_cast<int>(kRegistrationTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kGlqrLayoutName, kRegistrationTitles);
  // The titles are an ordinary row 0, not always a fixed one, so alignment and colour are chosen
  // by row number.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kGridHeaderColor : vcl::clWhite);
  };
}

void TfrmGlgxqr::FormDestroy(vcl::TObject*) {
  // Without FormCreate there is no grid and no widths to save.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kGlqrLayoutName, kRegistrationTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmGlgxqr.FormDestroy]") + e.what());
  }
}

// Posted, not called directly, so that FormShow returns before the query starts.
void TfrmGlgxqr::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kLoadMessage, 0, 0); }

void TfrmGlgxqr::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadMessage) return LoadAssociations();
  TFlowPage::WndProc(message);
}

bool TfrmGlgxqr::InCaptchaRegistration() {
  return common::GetIKjywrService()->isCaptchaReg() && FlowValue(kFlowTypeKey) == "register";
}

void TfrmGlgxqr::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  loaded_ = false;
  lblNsrsbh->SetCaption(nsrsbh_);
  lblNsrmc->SetCaption(LoginCompanyName());
  info_.Caption = "确认参保登记信息";
  info_.Width = 980;
  info_.Height = 650;
  const bool captcha = InCaptchaRegistration();
  info_.NextCaption = captcha ? "下一步" : "确定";
  info_.NextEnabled = captcha;
  // The list is made once here; each load, retries included, passes this same object to the query.
  common::GetIKjywrService()->NewGlqrItems(items_);
}

void TfrmGlgxqr::btnRetryClick(vcl::TObject*) { LoadAssociations(); }

void TfrmGlgxqr::LoadAssociations() {
  // ProcessMessages below can deliver another retry click or load message while this load is still
  // running; the flag turns it away.
  if (loading_) return;
  loading_ = true;
  pnlRetry->SetVisible(false);
  bool result = false;
  std::string error;
  try {
    rtl::ComPtr<host::IProgressView> progress;
    GetIUIService()->GetProgress(progress);
    result = common::GetIKjywrService()->synGlqrxxCx(djxh_, items_, progress.Get());
    if (!result) error = LastCompanyServiceError();
  } catch (const std::exception& e) {
    // A company the service cannot ask for: told like a refused query.
    common::LogError(std::string("[TfrmGlgxqr.LoadAssociations]") + e.what());
    error = e.what();
  }
  if (result) {
    FillGrid();
    vcl::Application->ProcessMessages();
  } else {
    lblError->SetCaption(error);
  }
  loaded_ = result;
  // Must follow the assignment of loaded_, which it reads. It also takes in a tick the user
  // changed while messages were processed.
  UpdateConfirmation();
  loading_ = false;
  pnlRetry->SetVisible(!loaded_);
  lblConfirm->SetVisible(loaded_);
  lblConfirmText->Font().SetColor(loaded_ ? kLoadedTextColor : kWaitingTextColor);
}

void TfrmGlgxqr::FillGrid() {
  const int count = items_ != nullptr ? items_->GetCount() : 0;
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(count + 1);
  // A grid must have more rows than fixed ones, so the title row is fixed only when data follows:
  // 3 associations make 4 rows, the first fixed.
  if (count > 0) grid_->SetFixedRows(1);
  for (int i = 0; i < count; ++i) {
    rtl::ComPtr<common::IGlqrItem> item;
    items_->GetGlqrItem(i, item);
    // A missing item is skipped without closing the gap, so item i stays tied to row i + 1.
    if (item == nullptr) continue;
    grid_->SetCells(0, i + 1, item->GetSbjbjgMc());
    grid_->SetCells(1, i + 1, item->GetDwsbbm());
    grid_->SetCells(2, i + 1, item->GetZgswjgMc());
    grid_->SetCells(3, i + 1, item->GetJfrlxMc());
  }
}

void TfrmGlgxqr::chkConfirmClick(vcl::TObject*) { UpdateConfirmation(); }

void TfrmGlgxqr::UpdateConfirmation() {
  chkConfirm->SetEnabled(loaded_);
  // Both are needed: a tick left from before does not open the way after a failed load.
  info_.NextEnabled = loaded_ && chkConfirm->Checked();
  container_->RefreshFrame();
}

void TfrmGlgxqr::Next() {
  std::string error;
  bool committed = false;
  {
    // The inner block ends the hint with the commit, before a message or another page appears.
    common::TWaitHint hint("请稍候");
    committed = common::GetIKjywrService()->commitGlgx(djxh_, nsrsbh_, error);
  }
  // A refused commit leaves the page open, so the user can press the button again.
  if (!committed) return common::Inform(error);
  // Captcha registration still needs its password page, so no result is stored yet and the flow is
  // not finished here.
  if (InCaptchaRegistration()) return MoveTo(kSetPwdPage);
  container_->GetDataVO()->SetString(kModalResultKey, "1");
  // The container is finished only when there is no staff-collection page to go to; this page
  // closes either way.
  if (!GotoStaffCollectionPage(*container_)) container_->Finish();
  Close();
}

}  // namespace ostrane
