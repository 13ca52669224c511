/*
 * Lists the company's tripartite agreements in a grid and offers each row the operations its state
 * allows. Showing the view posts a message, whose handling queries the list into agreements_ and
 * fills the grid from it. Grid row n always stands for agreements_[n - 1], and both the drawing of
 * rows and the handling of clicks rely on that. A clicked word is sent to its operation, which
 * then rewrites the one row or reloads the whole list.
 */
#include "velquor/payment/agreement_manager/agreement_manager_view.h"

#include <array>
#include <vector>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDwsfxygl_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/widgets/grid_oper_mgr.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

constexpr char kAgreementsLayoutName[] = "view_dwsfxymanger_104";
constexpr char kAnnuityArea[] = "45";
// Zero-based positions in kAgreementTitles; moving or inserting a title means changing these two
// as well.
constexpr int kColAnnuity = 13;
constexpr int kColOperations = 14;

const std::array<common::TGridTitle, 15> kAgreementTitles = {{{45, "序号"},
                                                              {180, "账户名称"},
                                                              {120, "银行行别"},
                                                              {120, "行政区划"},
                                                              {180, "开户网点"},
                                                              {136, "缴费账号"},
                                                              {140, "三方协议号"},
                                                              {100, "清算行行号"},
                                                              {100, "开户行行号"},
                                                              {180, "税款所属税务机关"},
                                                              {120, "验证通过日期"},
                                                              {100, "协议状态"},
                                                              {100, "批扣标志"},
                                                              {100, "职业年金协议标志"},
                                                              {150, "操作"}}};

// Runs during static initialisation, so the view is registered under its menu code before anyone
// asks for it; the constant itself is never read.
[[maybe_unused]] const bool agreementManagerViewRegistered = [] {
  RegisterViewClass(&TFrmDwsfxygl::StaticClass(), ViewId(kAgreementManagerMenuCode));
  return true;
}();

// The name a lookup of the dictionary gives when the agreement brings none.
std::string NameOrLookup(const nlohmann::json& agreement, const char* nameKey, const char* codeKey,
                         void (common::IYhxxServiceIntf::*lookup)(const std::string&, std::string&)) {
  std::string name = rtl::JsonMemberText(agreement, nameKey);
  // A name of blanks counts as missing. The lookup, passed as a member pointer so that one helper
  // serves several dictionaries, then writes its answer into the same variable.
  if (!rtl::Trim(name).empty()) return name;
  ((*common::GetIYhxxServiceIntf()).*lookup)(rtl::JsonMemberText(agreement, codeKey), name);
  return name;
}

std::vector<std::string> AgreementRowLinks(const nlohmann::json& agreement, bool annuityArea) {
  std::vector<std::string> links;
  const int pkbz = rtl::StrToIntDef(rtl::JsonMemberText(agreement, "pkbz"), -1);
  const std::string status = rtl::JsonMemberText(agreement, "sfxyztDm");
  // Kinds other than 3 and 5 get none of these links, nor does an unreadable kind, which becomes
  // -1. For kind 3, status "01" gives three links, "02" two, "03" one and "04" none.
  if (pkbz == 3 || pkbz == 5) {
    if (status == "01")
      links = {"作废", "修改", "验证"};
    else if (status == "03")
      links = {"作废"};
    else if (status == "02")
      links = {"修改", "撤销"};
  }
  // Added whatever the kind and status, so in this area each row has at least one link.
  if (annuityArea) links.push_back("修改年金标志");
  return links;
}

}  // namespace

TFrmDwsfxygl::TFrmDwsfxygl(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmDwsfxygl(*this);
}

TFrmDwsfxygl::~TFrmDwsfxygl() = default;

const TViewClass& TFrmDwsfxygl::StaticClass() {
  static const auto cls = MakeViewClass<TFrmDwsfxygl>("TFrmDwsfxygl", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmDwsfxygl::FormCreate(vcl::TObject*) {
  // Has to be known before CreateGrid, which sets column widths by it.
  annuityArea_ = CurrentAreaCode() == kAnnuityArea;
  CreateGrid();
}

void TFrmDwsfxygl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSfxy");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetColCount(static_cast<int>(kAgreementTitles.size()));
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kAgreementsLayoutName, kAgreementTitles);
  // Outside the annuity area the column is hidden by zero width rather than left out, so the
  // column numbers hold everywhere. This follows ApplyGridTitles so that these widths are the ones
  // that stand.
  grid_->SetColWidths(kColAnnuity, annuityArea_ ? 100 : 0);
  grid_->SetColWidths(kColOperations, annuityArea_ ? 180 : 150);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  // Built on the finished grid; its clicks arrive as a row number and the link's word.
  operations_ = std::make_unique<TGridOperMgr>(*grid_, kColOperations);
  operations_->OnClick = [this](int row, const std::string& word) { LinkClick(row, word); };
}

// Posted rather than called, so FormShow returns at once and the query starts when the message
// loop delivers the message to WndProc.
void TFrmDwsfxygl::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kAgreementsFirstLoad, 0, 0); }

void TFrmDwsfxygl::FormDestroy(vcl::TObject*) {
  // Failing to save the widths is logged and must not keep the rest of the clean-up from running.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kAgreementsLayoutName, kAgreementTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmDwsfxygl.FormDestroy]") + e.what());
  }
  // Released here by hand, while the grid it was built on still exists.
  operations_.reset();
}

void TFrmDwsfxygl::WndProc(vcl::TMessage& message) {
  // The view's own message ends here; the rest go on to the base class.
  if (message.Msg == kAgreementsFirstLoad) {
    Refresh();
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

void TFrmDwsfxygl::btnRefreshClick(vcl::TObject*) {
  btnNew->SetEnabled(false);
  btnRefresh->SetEnabled(false);
  // Used as a scope guard: a shared_ptr calls its deleter even for a null pointer, which
  // unique_ptr does not. The buttons are therefore enabled again when Refresh returns or throws.
  const std::shared_ptr<void> restore(nullptr, [this](void*) {
    btnNew->SetEnabled(true);
    btnRefresh->SetEnabled(true);
  });
  Refresh();
}

void TFrmDwsfxygl::Refresh() {
  grid_->SetRowCount(2);
  // One row must remain below the titles, so it is emptied and given no height; FillGrid restores
  // the height when there is something to show.
  grid_->SetRowHeights(1, 0);
  for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, 1, "");
  // Old links go before the query, so none are left over an empty grid if it fails.
  operations_->ClearRows();
  std::string error;
  bool loaded = false;
  {
    common::TWaitHint hint("正在刷新，请稍候");
    common::GetIYhxxServiceIntf()->GetYhxxpz(common::GetIKjywrInfo()->GetDjxh(), nullptr, 0);
    loaded = TFrmNewSfxy::QuerySfxyList(agreements_, error, nullptr, 0);
  }
  if (!loaded) {
    // Drops whatever the failed query left, so LinkClick finds no row in range.
    agreements_ = nlohmann::json::array();
    common::GetIUIService()->ShowWarning(error, 0);
  } else if (agreements_.empty()) {
    common::GetIUIService()->ShowInfo("未查询到社保费三方协议信息。", 0);
  } else {
    FillGrid();
  }
}

void TFrmDwsfxygl::FillGrid() {
  common::TWaitHint hint("正在加载列表");
  const int count = static_cast<int>(agreements_.size());
  // The link rows are opened before WriteRow sets their links, then closed and placed once all
  // rows are written. Three agreements make four grid rows, the titles included.
  operations_->BeginRows(count);
  grid_->SetRowCount(count + 1);
  grid_->SetRowHeights(1, kHouseGridRowHeight);
  for (int row = 1; row <= count; ++row) WriteRow(row);
  operations_->EndRows();
  operations_->Place();
}

void TFrmDwsfxygl::WriteRow(int row) {
  // Rows count from 1 here; row 0 would wrap to a huge index.
  const nlohmann::json& agreement = agreements_[static_cast<size_t>(row - 1)];
  // Fourteen texts in the order of kAgreementTitles, for columns 0 to 13. The loop below runs up
  // to the operations column, so a new column needs an entry in both places.
  const std::string cells[] = {
      std::to_string(row),
      rtl::JsonMemberText(agreement, "jkzhmc"),
      NameOrLookup(agreement, "yhhbMc", "yhhbDm", &common::IYhxxServiceIntf::GetYhhbMc),
      NameOrLookup(agreement, "", "xzqhszDm", &common::IYhxxServiceIntf::GetXzqhMc),
      NameOrLookup(agreement, "yhyywdMc", "yhyywdDm", &common::IYhxxServiceIntf::GetYhyywdMc),
      rtl::JsonMemberText(agreement, "jkzh"),
      rtl::JsonMemberText(agreement, "sfxyh"),
      rtl::JsonMemberText(agreement, "qsyhhh"),
      rtl::JsonMemberText(agreement, "khyhhh"),
      TaxOfficeName(rtl::JsonMemberText(agreement, "skssswjgDm")),
      rtl::JsonMemberText(agreement, "sfxyyztgRq"),
      AgreementCheckStatusName(rtl::JsonMemberText(agreement, "sfxyztDm")),
      BatchDeductKindName(rtl::StrToIntDef(rtl::JsonMemberText(agreement, "pkbz"), -1)),
      rtl::SameText(rtl::JsonMemberText(agreement, "zynjxybz"), "Y") ? "职业年金协议" : "非职业年金协议"};
  for (int col = 0; col < kColOperations; ++col) grid_->SetCells(col, row, cells[col]);
  // Worked out anew on each write, so a kind 3 agreement that has just been verified swaps its
  // three links for change and revoke.
  operations_->SetRowLinks(row, AgreementRowLinks(agreement, annuityArea_));
}

void TFrmDwsfxygl::LinkClick(int row, const std::string& word) {
  // Guards the index against the title row and against rows beyond the current list.
  if (row < 1 || row > static_cast<int>(agreements_.size())) return;
  const auto index = static_cast<size_t>(row - 1);
  // The words must match those in AgreementRowLinks exactly; an unmatched one does nothing.
  if (word == "修改")
    ChangeAgreement(index);
  else if (word == "作废")
    VoidAgreement(index);
  else if (word == "撤销")
    RevokeAgreement(index);
  else if (word == "验证")
    VerifyAgreement(index);
  else if (word == "修改年金标志")
    ChangeAnnuityFlag(index);
}

void TFrmDwsfxygl::btnNewClick(vcl::TObject*) {
  // The dialog is given the list itself, so on success the grid is redrawn from it without another
  // query.
  if (ShowNewSfxy(agreements_)) FillGrid();
}

}  // namespace velquor
