/*
 * Drives the association step for a company, leaving all that depends on the kind of payer to the
 * TContributionKind it owns. Prepare reads the flow values and builds the controls once; FormShow
 * then starts a timer whose handler loads the records and fills the company fields. Next
 * validates, submits in passes until nothing failed or the user stops, and then refreshes the
 * flow's item and opens the identity page. busy_ keeps the timer and Next from running into each
 * other, and kind_ holds both the record list and the submission, so the grid is only a picture of
 * it.
 */
#include "ostrane/association/contribution/cbjfxxgl_page.h"

#include <exception>
#include <memory>

#include "common/grid_look.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/kjywr_entity_json.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_search_tree/pop_search_tree.h"
#include "forms/CbjfxxglPage_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/core/base_dict_access.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/decoded_entity.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/core/register_pages.h"
#include "common/wait_hint.h"
#include "ostrane/core/mask_text.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_flag.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

const char* const kNoMatchedRecordText =
    "不存在完全匹配的待关联参保信息（完全匹配的参保信息系统已自动关联），如需关联非完全匹配的参保信息，"
    "请携带相关资料前往前台办理";

namespace {

const char* const kDetailLink = "查看详情";
const char* const kDeleteLink = "删除";
const char* const kNoOfficeText = "请录入参保缴费的税务机关信息";
const char* const kAlreadyRegisteredText = "该缴费人在该主管税务机关下已做参保关联登记，不可重复关联登记";
// Payer status of a registration that no longer counts.
const char* const kCancelledPayer = "07";

// A missing error object becomes an empty text, so callers can show the result without a check of
// their own.
std::string ErrorText(const rtl::ComPtr<common::IErrorInfo>& error) {
  return error != nullptr ? error->GetMessage() : std::string();
}

std::string DictError() {
  rtl::ComPtr<common::IErrorInfo> error;
  GetBaseDict()->GetErrorInfo(error);
  return ErrorText(error);
}

rtl::ComPtr<host::IProgressView> Progress() {
  rtl::ComPtr<host::IProgressView> progress;
  GetIUIService()->GetProgress(progress);
  return progress;
}

// The hint repeats the text so that a value cut off by the edit can still be read; it therefore
// has to be masked before it is passed in.
void SetField(vcl::TEdit& edit, const std::string& text) {
  edit.SetText(text);
  edit.SetHint(text);
  edit.SetShowHint(true);
}

}  // namespace

// Takes ownership of the kind, which must not be null because Prepare uses it without a check.
TCbjfxxglPage::TCbjfxxglPage(vcl::TComponent* owner, std::unique_ptr<TContributionKind> kind)
    : TFlowPage(owner), kind_(std::move(kind)) {
  forms::BindCbjfxxglPage(*this);
}

TCbjfxxglPage::~TCbjfxxglPage() = default;

const vcl::TComponentClass& TCbjfxxglPage::StaticClass() {
  static const vcl::TComponentClass cls("TCbjfxxglPage", &vcl::TForm::StaticClass(), nullptr);
  return cls;
}

void TCbjfxxglPage::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  nsrmc_ = FlowValue("nsrmc");
  association_ = DecodedEntity(FlowValue("item"));
  registration_ = DecodedEntity(FlowValue("itemex"));
  // Starts the kind on a new record list, so that entering the page again does not show the
  // records of the company handled before.
  kind_->NewRecords(*GetICbjfxxglIntf());
  loaded_ = false;
  // The grid and the pickers are made on the first entry and reused afterwards.
  if (grid_ == nullptr) InitGrid();
  info_.Caption = kind_->Title();
  info_.Width = 1100;
  info_.Height = 650;
  info_.PrevVisible = true;
  info_.PrevEnabled = true;
  info_.NextVisible = true;
  info_.NextEnabled = true;
  info_.NextCaption = "提交";
  if (swjg_ == nullptr) CreatePickers();
  busy_ = false;
}

void TCbjfxxglPage::InitGrid() {
  titles_ = {{60, "序号"}};
  for (const common::TGridTitle& title : kind_->RecordTitles()) titles_.push_back(title);
  // The links follow the number column and the kind's own columns: with six of those, the detail
  // link is column 7 and the delete link column 8.
  const int firstLink = static_cast<int>(titles_.size());
  titles_.push_back({80, "操作"});
  titles_.push_back({80, ""});
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, kGridRowHeight, kGridFontSize);
  common::SwitchOffGridLines(*grid_);
  grid_->SetColCount(static_cast<int>(titles_.size()));
  // Only the header row exists until records arrive, so it cannot be a fixed row yet; FillGrid
  // fixes it once there is a data row.
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kind_->GridSection(), titles_);
  // One header cell spans both link columns, which is why the second link title is empty.
  grid_->MergeCells(firstLink, 0, 2, 1);
  grid_->OnGetAlignment = [firstLink](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The header is centred; below it the first link is pushed right and the second left, so the
    // two stand next to each other.
    if (row == 0) h = vcl::taCenter;
    else h = col == firstLink ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [firstLink](int col) { return col >= firstLink; });
  // The two links read as one cell.
  grid_->OnDrawCell = [this, firstLink](vcl::TObject*, int col, int row, const vcl::TRect& rect,
                                        grid::TGridDrawState) {
    common::DrawLinkPairCellLines(*grid_, col, row, rect, firstLink);
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { ClickCell(row, col); };
}

// The sub-office picker depends on the other one: its loader reads the code chosen in swjg_, so
// swjg_ is created first.
void TCbjfxxglPage::CreatePickers() {
  auto make = [this](const char* name, int left, bool subOffices) {
    controls::TPopSearchTree* picker = vcl::Create<controls::TPopSearchTree>(this);
    picker->SetName(name);
    picker->SetParent(pnlSwjg);
    picker->SetBounds(left, 32, 360, 32);
    picker->CaptionKey = "mc";
    picker->ValueKey = "dm";
    // Branches can be chosen too, since an office with children is itself a valid choice.
    picker->SetCanSelectBranch(true);
    picker->TreeLoader = [this, subOffices](const nlohmann::json* parent, const std::string& filter,
                                            nlohmann::json& children) {
      LoadTaxOffices(subOffices, parent, filter, children);
    };
    return picker;
  };
  swjg_ = make("swjgTree", 148, false);
  swksfj_ = make("swksfjTree", 690, true);
  // A sub-office belongs to one tax office, so a new choice drops the old sub-office and its text
  // before the tree is loaded for the new parent.
  swjg_->OnSelectTreeItem = [this](const nlohmann::json*, const std::string&) {
    swksfj_->ClearSelectedItem();
    swksfj_->SetText("");
    swksfj_->LoadTree();
  };
  swjg_->LoadTree();
  swksfj_->LoadTree();
}

// The tax offices from the rule tree: the top level, or the children of a node by its "dm"; the sub-office
// picker starts at the children of the chosen tax office and has nothing while none is chosen.
void TCbjfxxglPage::LoadTaxOffices(bool subOffices, const nlohmann::json* parent, const std::string& filter,
                                   nlohmann::json& children) const {
  std::string parentCode;
  if (parent != nullptr) {
    parentCode = rtl::JsonMemberText(*parent, "dm");
  } else if (subOffices) {
    parentCode = swjg_ != nullptr ? ChosenCode(*swjg_) : std::string();
  }
  // A node without a code has no children: asking for "" would bring back the top level.
  if ((parent != nullptr || subOffices) && parentCode.empty()) return;
  try {
    rtl::ComPtr<common::ISwjgTreeIntf> tree = GetDictTreeSource();
    if (tree == nullptr) return;
    nlohmann::json offices;
    const bool found = parentCode.empty() ? tree->GetSwjgTree(filter, offices)
                                          : tree->GetSwjgChildren(parentCode, filter, offices);
    // On a failure, or a reply that is not an array, children is left as the caller passed it.
    if (found && offices.is_array()) children = std::move(offices);
  } catch (const std::exception& e) {
    // The exception stops here and is only logged, so a picker shows no offices instead of the
    // error reaching its tree code.
    common::LogError(std::string("[TCbjfxxglPage.LoadTaxOffices]") + e.what());
  }
}

std::string TCbjfxxglPage::ChosenCode(const controls::TPopSearchTree& picker) const {
  const nlohmann::json* item = picker.SelectedItem();
  // The result is empty both when nothing is chosen and when the chosen item carries no code, so
  // callers cannot tell the two apart by it.
  return item != nullptr ? rtl::JsonMemberText(*item, "dm") : std::string();
}

void TCbjfxxglPage::FormShow(vcl::TObject*) {
  // The loading is left to the timer, so that showing the form does not wait for the services.
  if (!busy_) tmrInit->SetEnabled(true);
}

void TCbjfxxglPage::tmrInitTimer(vcl::TObject*) {
  // Switched off first to make the timer fire once; otherwise it could tick again while the load
  // is still running.
  tmrInit->SetEnabled(false);
  if (busy_) return;
  rtl::ScopedFlag busy(busy_);
  LoadAndFill();
}

void TCbjfxxglPage::btnRetryClick(vcl::TObject*) { LoadRecords(); }

void TCbjfxxglPage::LoadAndFill() {
  LoadRecords();
  // The company fields come from the registration in the flow, so they are filled even when the
  // records could not be loaded.
  FillCompanyFields();
}

void TCbjfxxglPage::LoadRecords() {
  loading_ = true;
  pnlRetry->SetVisible(false);
  bool success = false;
  std::string error;
  try {
    rtl::ComPtr<host::IProgressView> progress = Progress();
    // The records are asked for only after this query succeeded; each of the two steps supplies
    // its own error text.
    success = GetBaseDict()->sbgzwjCx(progress.Get(), false);
    if (!success) error = DictError();
    if (success) {
      auto service = GetICbjfxxglIntf();
      success = kind_->QueryRecords(*service, djxh_, progress.Get());
      if (!success) error = ErrorText(service->GetErrorInfo());
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TCbjfxxglPage.LoadRecords]") + e.what());
    error = e.what();
  }
  // On a failure the grid keeps its former rows and the error goes to the retry panel, which is
  // shown below.
  if (success) FillGrid();
  else lblError->SetCaption(error);
  loaded_ = success;
  loading_ = false;
  pnlRetry->SetVisible(!loaded_);
}

void TCbjfxxglPage::FillGrid() {
  const int count = kind_->RecordCount();
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(count + 1);
  // The fixed rows must stay fewer than the rows, so the header is fixed only when at least one
  // record follows it.
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  const int firstLink = static_cast<int>(titles_.size()) - 2;
  for (int i = 0; i < count; ++i) {
    const int row = i + 1;
    grid_->SetCells(0, row, std::to_string(row));
    const std::vector<std::string> texts = kind_->RecordTexts(i);
    for (size_t c = 0; c < texts.size(); ++c) grid_->SetCells(static_cast<int>(c) + 1, row, texts[c]);
    grid_->SetCells(firstLink, row, kDetailLink);
    grid_->SetCells(firstLink + 1, row, kDeleteLink);
  }
  // Ends the update before the message box opens, so the grid is not left frozen behind it.
  update.End();
  if (count == 0) common::Inform(kNoMatchedRecordText);
}

void TCbjfxxglPage::ClickCell(int row, int col) {
  const int firstLink = static_cast<int>(titles_.size()) - 2;
  // Ignores the header, rows past the last record and the plain columns; grid row 1 is record 0,
  // hence the row - 1 below.
  if (row < 1 || row > kind_->RecordCount() || col < firstLink) return;
  if (col == firstLink) return kind_->ShowRecordDetail(row - 1);
  if (!GetIUIService()->AskYesNo("确定删除？", 0)) return;
  // Removes the record from the kind's list, from which the submission is built, so it is not
  // submitted. The refill renumbers the rows, and deleting the last record brings up the message
  // for an empty list.
  kind_->DeleteRecord(row - 1);
  FillGrid();
}

void TCbjfxxglPage::FillCompanyFields() {
  SetField(*edtTyshxydm, registration_.shxydm);
  SetField(*edtDwmc, LoginCompanyName());
  SetField(*edtZgswjg, registration_.ZGSWJGMC);
  // Name and phone are masked before the call because SetField also copies them into the hint.
  SetField(*edtFddbrxm, TCommonUtils::MaskSecondChar(registration_.FRDB));
  SetField(*edtLxdh, TCommonUtils::MaskMiddle(registration_.FDDBRYDDH));
  SetField(*edtZgswksfj, registration_.ZGSWSKFJMC);
  SetField(*edtScjydz, registration_.SCJYDZ);
  // The rule tree may be new since the pickers were made.
  swjg_->LoadTree();
  // The tax office is set before the sub-office tree is loaded, because that loader reads the code
  // chosen here. The sub-office preset comes last, so the clearing done by a change of tax office
  // cannot wipe it.
  swjg_->SetSelectedItem({{"dm", registration_.ZGSWJG}, {"mc", registration_.ZGSWJGMC}});
  swjg_->SetText(registration_.ZGSWJGMC);
  swksfj_->LoadTree();
  swksfj_->SetSelectedItem({{"dm", registration_.ZGSWSKFJDM}, {"mc", registration_.ZGSWSKFJMC}});
  swksfj_->SetText(registration_.ZGSWSKFJMC);
}

void TCbjfxxglPage::Next() {
  if (busy_) return;
  // Holds the flag through all message boxes and service calls below, and releases it on every
  // return.
  rtl::ScopedFlag busy(busy_);
  if (!Validate()) return;
  if (SubmitAssociation()) {
    RefreshItem();
    // When the identity page is not opened this page stays up, although the association has
    // already been made.
    if (!Links().chooseIdentityPage(djxh_, nsrsbh_, *container_)) return;
    Hide();
    Close();
    return;
  }
  // The last pass associated nothing but an earlier one did, so the list on screen is out of date
  // and is loaded again.
  if (associatedAny_) LoadAndFill();
}

// The checks that need no service come first; the registrations are queried only when both offices
// are chosen and a record is left.
bool TCbjfxxglPage::Validate() {
  // The preset from the registration is a choice, whatever code it carries.
  if (swjg_->SelectedItem() == nullptr || swksfj_->SelectedItem() == nullptr) {
    GetIUIService()->ShowWarning(kNoOfficeText, 0);
    return false;
  }
  if (kind_->RecordCount() == 0) {
    common::Inform(kNoMatchedRecordText);
    return false;
  }
  bool blocked = false;
  // The reason has already been shown by the callee, so there is no second message here.
  if (!RegisteredAtChosenOffice(blocked)) return false;
  if (blocked) GetIUIService()->ShowWarning(kAlreadyRegisteredText, 0);
  return !blocked;
}

// False when the registrations could not be asked (the service's text shown).
bool TCbjfxxglPage::RegisteredAtChosenOffice(bool& blocked) {
  auto service = GetICbjfxxglIntf();
  rtl::ComPtr<host::IProgressView> progress = Progress();
  rtl::ComPtr<common::IItems> registrations = kind_->QueryRegistrations(*service, djxh_, progress.Get());
  if (registrations == nullptr) {
    GetIUIService()->ShowWarning(ErrorText(service->GetErrorInfo()), 0);
    return false;
  }
  const std::string chosen = ChosenCode(*swjg_);
  for (int i = 0; i < registrations->GetCount() && !blocked; ++i) {
    rtl::ComPtr<common::IDjxxItem> item = registrations->GetItem(i).As<common::IDjxxItem>();
    // A registration blocks when its office is the chosen one and its payer status is not
    // cancelled: the same office with status "07" lets the submission through. The loop ends at
    // the first one that blocks.
    blocked = item != nullptr && item->GetZgswjgDm() == chosen && item->GetJfrztDm() != kCancelledPayer;
  }
  return true;
}

bool TCbjfxxglPage::SubmitAssociation() {
  auto service = GetICbjfxxglIntf();
  // Built once, before the loop; later passes send what KeepFailedItems left of it.
  kind_->BuildSubmission(*service, ChosenCode(*swjg_), ChosenCode(*swksfj_));
  associatedAny_ = false;
  for (;;) {
    rtl::ComPtr<host::IProgressView> progress = Progress();
    if (!kind_->SendSubmission(*service, djxh_, progress.Get())) {
      GetIUIService()->ShowWarning(ErrorText(service->GetErrorInfo()), 0);
      return false;
    }
    const int failed = kind_->FailedCount();
    if (failed == 0) {
      common::Inform("提交成功");
      return true;
    }
    // With 5 items sent and 2 failed, 3 were associated and this is true. If the user retries
    // those 2 and both fail again, it is false for that pass while associatedAny_ stays true.
    const bool passAssociated = kind_->SubmittedCount() - failed > 0;
    if (!associatedAny_) associatedAny_ = passAssociated;
    // Closing the result counts as success when this last pass associated something, so the flow
    // goes on in spite of the failed items.
    if (!kind_->ShowPassResult()) return passAssociated;
    kind_->KeepFailedItems();
  }
}

void TCbjfxxglPage::RefreshItem() {
  common::TWaitHint hint("请稍候");
  common::TKjywrEntityList records;
  std::string error;
  try {
    // A failed refresh is not reported to the user; the flow then goes on with the item it already
    // had.
    if (!common::GetIKjywrService()->queryDataV2(djxh_, nsrsbh_, records, error, true)) return;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TCbjfxxglPage.RefreshItem]") + e.what());
    return;
  }
  for (const common::TKjywrEntity& record : records) {
    if (!rtl::SameText(record.DJXH, djxh_)) continue;
    // Stored as Base64 over JSON under "item", the key that Prepare decodes into association_.
    // Only the first record with this company's number is taken.
    container_->GetDataVO()->SetString("item", rtl::Base64Encode(common::KjywrEntityToJson(record).dump()));
    return;
  }
}

void TCbjfxxglPage::DoPrev() {
  // The way back depends on the flow value "sfgl": "1" leads to "ostrane_qrdw", anything else, an
  // empty value included, to the page for adding a company.
  container_->ShowPage(FlowValue("sfgl") == "1" ? "ostrane_qrdw" : kAddCompanyPage);
  Hide();
  Close();
}

}  // namespace ostrane
