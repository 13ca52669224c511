/*
 * Runs the company manager: it lists the stored companies, filters them by search words, and
 * offers login, remark editing, adding and deleting, with the association list as a second grid in
 * the same panel. companies_ holds the loaded entities and visible_ points into it in grid order,
 * so grid row n belongs to visible_[n - 1]. Every reload therefore has to rebuild both. FormCreate
 * builds the grids before FormShow loads the data, and SetParams has to come before FormShow,
 * which reads the parameters. A successful login closes the dialog with mrOk.
 */
#include "ostrane/company/manager/comp_mgr_dialog.h"

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/host_window.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/jexportal_react.h"
#include "common/log.h"
#include "common/param_text.h"
#include "controls/brel_panel.h"
#include "controls/form_shadow.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "forms/frmCompMgr_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/core/soft_merge.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/activate_company.h"
#include "ostrane/company/area/switch_area.h"
#include "ostrane/company/register_form.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/company/manager/association_index.h"
#include "ostrane/company/manager/company_search.h"
#include "ostrane/company/manager/remark_edit_glyph.h"
#include "ostrane/company/register_company_action.h"
#include "ostrane/company/return_to_caller.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/kernel/timer.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace ostrane {

namespace {

constexpr char kSearchPrompt[] = "请输入纳税人识别号/纳税人名称/备注关键字";
constexpr char kCompanySection[] = "frmCompMgr_vtMain";
// This number and the next follow the order of kCompanyTitles and of the texts in ShowCompanyRows;
// clicks, editing and colours depend on them.
constexpr int kRemarkCol = 7;
constexpr int kActionCol = 8;
constexpr vcl::TColor kCurrentAreaColor = 3381555;
constexpr uintptr_t kMainFrameMenuCommand = 3330;

const common::TGridTitle kCompanyTitles[] = {
    {44, "序号"},          {160, "纳税人识别号"}, {210, "纳税人名称"}, {160, "登记序号"}, {150, "主管税务机关"},
    {115, "主管科所分局"}, {130, "课征主体登记类型"}, {110, "备注"}, {70, "操作"},
};

bool IsEmployerEdition() {
  std::string appCode;
  GetIPlatformManager()->GetAppCode(appCode);
  return appCode == "M7";
}

std::string UnitWord() { return IsEmployerEdition() ? "企业" : "代收单位"; }

bool IsPlatformEnterprise(const std::string& jfrlx) { return jfrlx.find('C') != std::string::npos; }

// The company's tax office lies in the client's area: characters 2 to 5 of ZGSWJG for a four-character
// area code, else characters 2 and 3 (letter case ignored).
bool InCurrentArea(const common::TKjywrEntity& company) {
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  // With area "1234" an office "11234000" matches through "1234", taken from position 1; with area
  // "12" an office "1120" matches through "12". An area code that is empty or has three characters
  // matches no office, as two characters are compared with it.
  const size_t length = area.size() == 4 ? 4 : 2;
  return company.ZGSWJG.size() >= length + 1 && rtl::SameText(company.ZGSWJG.substr(1, length), area);
}

}  // namespace

TfrmCompMgr::TfrmCompMgr(vcl::TComponent* owner)
    : dialogs::Tfrm_CustomDlgNew(owner), associationIndex_(std::make_unique<TAssociationIndex>()),
      editGlyph_(std::make_unique<TRemarkEditGlyph>()) {
  forms::BindfrmCompMgr(*this);
}

TfrmCompMgr::~TfrmCompMgr() {
  // Clears the shared pointer only if it still names this dialog, so that another manager
  // registered since then keeps its place.
  if (CurrentCompMgr() == this) SetCurrentCompMgr(nullptr);
}

const vcl::TComponentClass& TfrmCompMgr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCompMgr>("TfrmCompMgr", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmCompMgr::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmCompMgr::SetParams(const std::string& params) {
  // Kept whole because FormShow later takes "gldj_show" from it.
  params_ = params;
  GetIBaseFuncs()->GetParamValue(params_, "compmgr_mode", mode_);
}

void TfrmCompMgr::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormCreate(sender);
  InitCompanyGrid();
  InitAssociationGrid();
  // Needs vtMain from InitCompanyGrid; with no company loaded yet it leaves the single blank row.
  ShowCompanyRows();
}

void TfrmCompMgr::FormDestroy(vcl::TObject* sender) {
  // Stopped first, because a late tick would rebuild visible_ and write to the grid during the
  // teardown.
  Timer1->SetEnabled(false);
  // These rows point into the index, so they are dropped before it is cleared.
  associationRows_.clear();
  associationIndex_->Clear();
  visible_.clear();
  dialogs::Tfrm_CustomDlgNew::FormDestroy(sender);
}

void TfrmCompMgr::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormShow(sender);
  edtSearch->SetText("");
  // Posted instead of done here, so the focus moves only after FormShow has returned and the
  // message queue is served.
  win::PostMessage(Handle(), kFocusGridMessage, 0, 0);
  InitView();
  std::string ignored;
  // The error text is not shown at this point; a failed load simply gives the list with one blank
  // row.
  LoadCompanies(ignored);
  if (Caption() == "TfrmCompMerge") {
    if (Shadow() != nullptr) Shadow()->SetVisible(false);
    pnlBody->SetBorderWidth(0);
  }
  std::string gldjShow;
  GetIBaseFuncs()->GetParamValue(params_, "gldj_show", gldjShow);
  if (gldjShow == "1") {
    ShowAssociationList();
  } else {
    ShowCompanyList();
  }
}

void TfrmCompMgr::FormActivate(vcl::TObject*) { ForceForeground(Handle()); }

void TfrmCompMgr::FormClose(vcl::TObject*, vcl::TCloseAction&) {
  if (CurrentCompMgr() == this) SetCurrentCompMgr(nullptr);
}

void TfrmCompMgr::CloseButtonClick(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::sbtn_CloseClick(sender);
  GetIPlatformManager()->NotifyExit();
}

void TfrmCompMgr::WndProc(vcl::TMessage& message) {
  if (message.Msg == kFocusGridMessage) {
    if (vtMain->CanFocus()) vtMain->SetFocus();
    controls::SwitchPlaceholderEx(edtSearch, kSearchPrompt);
    return;
  }
  if (message.Msg == kNotifyMainFrameMessage) {
    std::string command = common::SetKeyValue("", "MsgId", "1334");
    command = common::SetKeyValue(command, "NoNeedFilter", "1");
    common::SendCopyDataToMainFrame(kMainFrameMenuCommand, command);
    return;
  }
  dialogs::Tfrm_CustomDlgNew::WndProc(message);
}

void TfrmCompMgr::InitView() {
  if (GetSoftMerge().IsMergeSwitchOn()) {
    lblSysTitle->SetCaption("Halvenor");
  } else {
    lblSysTitle->SetCaption(IsEmployerEdition() ? "单位管理" : "代收单位管理");
  }
  // The way back exists only in startup mode, and only while there is a caller to return to.
  btnPrev->SetVisible(IsStartupMode() && CanReturnToCaller());
}

void TfrmCompMgr::btnPrevClick(vcl::TObject*) { ReturnToCaller(); }

bool TfrmCompMgr::LoadCompanies(std::string& error) {
  // The pointers refer to companies_, which getData is about to refill, so they are dropped before
  // the call.
  visible_.clear();
  words_.clear();
  // The reload shows all companies, so the search box is emptied to agree with the list.
  edtSearch->SetText("");
  const bool loaded = common::GetIKjywrService()->getData(companies_, error, "", rtl::Trim(edtNSRSBH->Text()),
                                                  rtl::Trim(edtNSRMC->Text()));
  if (loaded) {
    // The pointers are taken only now, when companies_ is complete; while it is being filled its
    // entities could still move.
    for (common::TKjywrEntity& company : companies_) visible_.push_back(&company);
  }
  ShowCompanyRows();
  return loaded;
}

const common::TKjywrEntity* TfrmCompMgr::FirstCompany() const { return companies_.empty() ? nullptr : &companies_.front(); }

bool TfrmCompMgr::RunOpened() { return ShowModal() == vcl::mrOk; }

// Called on both login roads after success and right before ActivateCompany; it does nothing here.
void TfrmCompMgr::BeforeActivate() {}

// ---- the company grid ----

void TfrmCompMgr::InitCompanyGrid() {
  vtMain = vcl::Create<grid::TAdvStringGrid>(this);
  vtMain->SetName("vtMain");
  common::InitGridStyle(*vtMain, pnlGrid, kGridRowHeight, kGridFontSize);
  vtMain->SetColCount(static_cast<int>(std::size(kCompanyTitles)));
  vtMain->SetFixedCols(0);
  vtMain->SetRowCount(2);
  vtMain->SetFixedRows(1);
  vtMain->SetWordWrap(true);
  vtMain->SetGridImages(editGlyph_.get());
  common::ApplyGridTitles(*vtMain, kCompanySection, kCompanyTitles);
  vtMain->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0 || col == kActionCol) h = vcl::taCenter;
  };
  vtMain->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush&,
                                  vcl::TFont& font) {
    if (row == 0) return;
    // Tested before the green rows, so the action word keeps its link colour in those as well.
    if (col == kActionCol) {
      font.SetColor(common::kGridLinkColor);
    } else if (const common::TKjywrEntity* company = RowCompany(row); company != nullptr && IsGreenRow(*company)) {
      font.SetColor(kCurrentAreaColor);
    }
  };
  vtMain->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    // An empty action cell, as on the blank row, keeps the normal cursor.
    if (row > 0 && col == kActionCol && !vtMain->Cells(col, row).empty()) cursor = vcl::crHandPoint;
  };
  vtMain->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) {
    hint = row > 0 && col == kActionCol && vtMain->Cells(col, row) == "切换地区" ? std::string() : vtMain->Cells(col, row);
  };
  vtMain->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    // Editing is open only after CompanyCellClick has set the flag, and only for the remark of a
    // row with a company.
    canEdit = remarkEditing_ && col == kRemarkCol && RowCompany(row) != nullptr;
  };
  vtMain->OnClickCell = [this](vcl::TObject*, int row, int col) { CompanyCellClick(row, col); };
  vtMain->OnDblClickCell = [this](vcl::TObject*, int row, int) { LoginRow(row); };
  // This event passes the column before the row, the reverse of the click events above.
  vtMain->OnEditCellDone = [this](vcl::TObject*, int col, int row) { RemarkEdited(col, row); };
  vtMain->OnKeyDown = [this](vcl::TObject*, uint16_t& key, vcl::TShiftState) {
    // While a cell is being edited, Enter belongs to the editor and must not start a login.
    if (key == win::VK_RETURN && !vtMain->EditMode()) LoginRow(vtMain->Row());
  };
}

// Null for the header, for the blank row of an empty list and for a row of -1. The pointer is
// valid only until the next load.
common::TKjywrEntity* TfrmCompMgr::RowCompany(int row) const {
  return row >= 1 && row <= static_cast<int>(visible_.size()) ? visible_[static_cast<size_t>(row - 1)] : nullptr;
}

bool TfrmCompMgr::IsGreenRow(const common::TKjywrEntity& company) const {
  return IsStartupMode() && IsPlatformEnterprise(company.JFRLX) && IsEmployerEdition() && InCurrentArea(company);
}

bool TfrmCompMgr::IsCurrentCompany(const std::string& djxh) const {
  // An empty number never counts as current; otherwise, with no company active, an entry without a
  // number would match.
  return !djxh.empty() && djxh == GetIKjywrInfo()->GetDjxh();
}

// Follows the same first test as LoginRow, so that word and click agree: only in management mode
// is the current company not offered a login. It gets the area switch as a platform enterprise in
// the employer edition, else an empty cell.
std::string TfrmCompMgr::CompanyAction(const common::TKjywrEntity& company) const {
  if (!IsManagementMode() || !IsCurrentCompany(company.DJXH)) return "登录";
  return IsPlatformEnterprise(GetIKjywrInfo()->GetJfrlx()) && IsEmployerEdition() ? "切换地区" : "";
}

void TfrmCompMgr::ShowCompanyRows() {
  // An open editor is closed before the rows change, as its row may belong to another company
  // afterwards.
  if (vtMain->EditMode()) vtMain->CancelInplaceEdit();
  // A grid with a fixed row needs one row below it: an empty list shows a blank one.
  vtMain->SetRowCount(std::max<int>(2, static_cast<int>(visible_.size()) + 1));
  vtMain->ClearRows(1, vtMain->RowCount() - 1);
  // Takes the edit glyph from every row; the loop below gives it back only to rows with a company,
  // so the blank row has none.
  for (int row = 1; row < vtMain->RowCount(); ++row) vtMain->RemoveImageIdx(kRemarkCol, row);
  for (size_t i = 0; i < visible_.size(); ++i) {
    const common::TKjywrEntity& company = *visible_[i];
    const int row = static_cast<int>(i) + 1;
    const std::string texts[] = {std::to_string(row), company.KJYWRBM,    company.KJYWRMC,    company.DJXH,
                                 company.ZGSWJGMC,    company.ZGSWSKFJMC, company.KZZTDJLXMC, company.BZ,
                                 CompanyAction(company)};
    for (int col = 0; col < static_cast<int>(std::size(texts)); ++col) vtMain->SetCells(col, row, texts[col]);
    vtMain->AddImageIdx(kRemarkCol, row, 0);
  }
  vtMain->Invalidate();
}

void TfrmCompMgr::CompanyCellClick(int row, int col) {
  // Every click withdraws the permission to edit, and only one on the remark column grants it
  // again.
  remarkEditing_ = false;
  if (row < 1) return;
  if (col == kRemarkCol) {
    // Must be set before EditCell, because OnCanEditCell asks for this flag.
    remarkEditing_ = true;
    vtMain->EditCell(col, row);
  } else if (col == kActionCol) {
    LoginRow(row);
  }
}

void TfrmCompMgr::RemarkEdited(int col, int row) {
  remarkEditing_ = false;
  common::TKjywrEntity* company = RowCompany(row);
  if (col != kRemarkCol || company == nullptr) return;
  // The pointer leads into companies_, so the loaded entity changes too and a later filter run
  // redraws the new remark without a reload.
  company->BZ = vtMain->Cells(col, row);
  std::string ignored;
  common::GetIKjywrService()->addOrUpdateData(*company, ignored);
}

// ---- the search ----

void TfrmCompMgr::edtSearchChange(vcl::TObject*) {
  // Off and on again restarts the interval, so the filter runs once after a pause in typing and
  // not on every key.
  Timer1->SetEnabled(false);
  Timer1->SetEnabled(true);
}

void TfrmCompMgr::Timer1Timer(vcl::TObject*) {
  Timer1->SetEnabled(false);
  RebuildVisibleRows();
}

void TfrmCompMgr::btnResetClick(vcl::TObject*) {
  // Reset filters at once, so a tick still waiting from earlier typing is cancelled.
  Timer1->SetEnabled(false);
  edtSearch->SetText("");
  RebuildVisibleRows();
  // Comes after the rebuild, which has to read the empty box and not the prompt.
  controls::SwitchPlaceholderEx(edtSearch, kSearchPrompt);
}

void TfrmCompMgr::edtSearchEnter(vcl::TObject*) { controls::SwitchPlaceholderEx(edtSearch, kSearchPrompt); }

void TfrmCompMgr::edtSearchExit(vcl::TObject*) { controls::SwitchPlaceholderEx(edtSearch, kSearchPrompt); }

void TfrmCompMgr::RebuildVisibleRows() {
  visible_.clear();
  words_ = SearchWordsOf(edtSearch->Text(), kSearchPrompt);
  // Goes through all loaded companies and not the rows on show, so shortening the search text
  // brings rows back; the loaded order is kept.
  for (common::TKjywrEntity& company : companies_) {
    if (MatchesSearch(company, words_)) visible_.push_back(&company);
  }
  ShowCompanyRows();
}

// ---- logging in ----

void TfrmCompMgr::LoginRow(int row) {
  // Reached from the action cell, a double click and the Enter key; the header and the blank row
  // end here.
  const common::TKjywrEntity* company = RowCompany(row);
  if (company == nullptr) return;
  // The current company needs no login in management mode: a platform enterprise gets the area
  // switch, and for others nothing happens.
  if (IsManagementMode() && IsCurrentCompany(company->DJXH)) {
    if (IsPlatformEnterprise(company->JFRLX)) ShowSwitchArea();
    return;
  }
  const common::TKjywrEntity chosen = *company;  // the login may reload the list
  std::string error;
  if (LoginToCompany(chosen, error)) {
    SetModalResult(vcl::mrOk);
  } else if (!error.empty()) {
    GetIUIService()->ShowInfo(error, 0);
  }
}

// Checks the white list, runs the register dialog in its login flow and then activates the
// company. On false, error holds the refusal of the white list or is empty when the dialog did not
// succeed.
bool TfrmCompMgr::LoginToCompany(const common::TKjywrEntity& company, std::string& error) {
  error.clear();
  if (!common::GetIKjywrService()->inWhiteList(company.DJXH, company.KJYWRBM, error)) return false;
  // Removes any text a passed check may have left, since the callers show every error that is not
  // empty.
  error.clear();
  std::string params;
  auto funcs = GetIBaseFuncs();
  funcs->SetParamValue(params, "flow_type", "login");
  funcs->SetParamValue(params, "djxh", company.DJXH);
  funcs->SetParamValue(params, "nsrsbh", company.KJYWRBM);
  funcs->SetParamValue(params, "nsrmc", company.KJYWRMC);
  funcs->SetParamValue(params, "source", "compMgr");
  // Set before the dialog opens, because pages of the flow read it through LoginCompanyName, as
  // TfrmQrdw does in Prepare.
  SetLoginCompanyName(company.KJYWRMC);
  if (!ShowRegisterDialog(params)) return false;
  BeforeActivate();
  common::ActivateCompany(company.DJXH);
  return true;
}

// ---- adding and deleting ----

void TfrmCompMgr::btnAddClick(vcl::TObject*) {
  if (TRegisterCompanyAction().Execute("source=compMgr")) {
    // Reloads only after a successful registration; the window comes back to the front in either
    // case.
    std::string ignored;
    LoadCompanies(ignored);
  }
  ForceForeground(Handle());
}

void TfrmCompMgr::btnDeleteClick(vcl::TObject*) {
  const common::TKjywrEntity* company = RowCompany(vtMain->Row());
  if (company == nullptr) {
    GetIUIService()->ShowInfo("请选择需要删除的" + UnitWord() + "。", 0);
    return;
  }
  // The company in use cannot be deleted; the test comes before the question, so the user is not
  // asked in vain.
  if (IsCurrentCompany(company->DJXH)) {
    GetIUIService()->ShowInfo("不能删除当前" + UnitWord() + "。", 0);
    return;
  }
  const common::TKjywrEntity doomed = *company;  // the reload frees the row
  std::string error;
  // Answering "no" gives false with an empty error, so only a failed deletion leads to a message.
  if (!DeleteCompany(doomed, error) && !error.empty()) GetIUIService()->ShowInfo(error, 0);
}

bool TfrmCompMgr::DeleteCompany(const common::TKjywrEntity& company, std::string& error) {
  error.clear();
  if (!GetIUIService()->AskYesNo("确定删除？", 0)) return false;
  const bool deleted = common::GetIKjywrService()->delData(company.DJXH, error);
  common::TJexportalReact::RemoveHostCompany(company.KJYWRBM);
  if (!deleted) return false;
  std::string ignored;
  // The reload refills companies_, and company is read again for the log line below, so the caller
  // must pass a copy and not a row.
  LoadCompanies(ignored);
  common::LogInfo("删除" + UnitWord() + "，" + company.DJXH);
  return true;
}

// ---- switching lists ----

void TfrmCompMgr::PlaceSwitchLabel(const char* caption, int tag) {
  lblSwithGrid->SetCaption(caption);
  lblSwithGrid->SetTag(tag);
  // Leaves 40 pixels at the right edge: a panel of 800 and a label of 120 give a left edge of 640.
  // Computed after the caption is set, as the width may depend on it.
  lblSwithGrid->SetLeft(pnlSearch->Width() - lblSwithGrid->Width() - 40);
}

void TfrmCompMgr::ShowCompanyList() {
  vtMain->SetVisible(true);
  vtGldjList->SetVisible(false);
  PlaceSwitchLabel("参保登记关联管理→", kShowAssociationsTag);
  // Without any stored application there is nothing to switch to, so the label is hidden.
  lblSwithGrid->SetVisible(common::GetIKjywrService()->countGldjsq("") > 0);
  lbl5->SetVisible(true);
  edtSearch->SetVisible(true);
  btnReset->SetVisible(true);
  btnRefresh->SetVisible(false);
}

void TfrmCompMgr::lblSwithGridClick(vcl::TObject*) {
  // The tag names the list the label leads to, not the one on show; PlaceSwitchLabel sets it
  // together with the caption.
  if (lblSwithGrid->Tag() == kShowAssociationsTag) {
    ShowAssociationList();
  } else {
    ShowCompanyList();
  }
}

}  // namespace ostrane
