// TfrmCompMgr's association list: the stored applications of all companies with their review results,
// one row per company, and the row's links.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/activate_company.h"
#include "ostrane/company/manager/association_index.h"
#include "ostrane/core/association_link_hit.h"
#include "ostrane/core/association_links.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/company/manager/comp_mgr_dialog.h"
#include "common/wait_hint.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/kernel/cursor.h"

namespace ostrane {

namespace {

constexpr char kAssociationSection[] = "frmCompMgr_vtGldjList";
// This number and the next follow the order of kAssociationTitles and of the texts in
// ShowAssociationRows; the alignment and colour handlers rely on them.
constexpr int kStateCol = 5;
constexpr int kLinkCol = 6;
constexpr vcl::TColor kAssociationLinkColor = 16024901;
constexpr vcl::TColor kAssociationTextColor = 0;

const common::TGridTitle kAssociationTitles[] = {
    {50, "序号"},      {175, "纳税人识别号"}, {230, "纳税人名称"}, {200, "主管税务机关"},
    {160, "提交时间"}, {110, "审核状态"},     {220, "操作"},
};

// Reads the entry at which the pack's cursor stands; FillAssociationIndex moves that cursor
// between the calls.
TAssociationApplication CurrentApplication(common::IDwjfwgldjDAORIntf& pack) {
  TAssociationApplication application;
  application.info.djxh = pack.GetDjxh();
  application.info.shxydm = pack.GetShxyDm();
  application.info.nsrsbh = pack.GetNsrsbh();
  application.info.nsrmc = pack.GetNsrsbhMc();
  application.info.swjgmc = pack.GetZgswjgmc();
  application.info.tjsj = pack.GetTjsj();
  application.tjzt = pack.GetTjzt();
  application.spzt = pack.GetSpzt();
  return application;
}

// Fills only the five fields the list knows; the rest of the entity keeps its defaults.
common::TKjywrEntity RegistrationOf(const TGlspListInfo& info) {
  common::TKjywrEntity registration;
  registration.DJXH = info.djxh;
  registration.KJYWRBM = info.nsrsbh;
  registration.KJYWRMC = info.nsrmc;
  registration.ZGSWJGMC = info.swjgmc;
  registration.shxydm = info.shxydm;
  return registration;
}

}  // namespace

void TfrmCompMgr::InitAssociationGrid() {
  vtGldjList = vcl::Create<grid::TAdvStringGrid>(this);
  vtGldjList->SetName("vtGldjList");
  common::InitGridStyle(*vtGldjList, pnlGrid, kGridRowHeight, kGridFontSize);
  vtGldjList->SetColCount(static_cast<int>(std::size(kAssociationTitles)));
  vtGldjList->SetFixedCols(0);
  vtGldjList->SetRowCount(2);
  vtGldjList->SetFixedRows(1);
  // Stays hidden until ShowAssociationList swaps it with the company grid.
  vtGldjList->SetVisible(false);
  common::ApplyGridTitles(*vtGldjList, kAssociationSection, kAssociationTitles);
  vtGldjList->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0 || col >= kStateCol) h = vcl::taCenter;
  };
  vtGldjList->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush&,
                                      vcl::TFont& font) {
    // The blank row of an empty list has no record behind it, so the index row - 1 below would lie
    // outside the vector.
    if (row == 0 || row > static_cast<int>(associationRows_.size())) return;
    if (col == kLinkCol) {
      font.SetColor(kAssociationLinkColor);
    } else if (col == kStateCol) {
      font.SetColor(ReviewStateColor(associationRows_[static_cast<size_t>(row - 1)]->state));
    } else {
      font.SetColor(kAssociationTextColor);
    }
  };
  vtGldjList->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) {
    // Columns 1 to 5 show their own text as the hint; the number and link columns show none.
    hint = col > 0 && col < kLinkCol ? vtGldjList->Cells(col, row) : std::string();
  };
  vtGldjList->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) { AssociationMouseMove(x, y); };
  // One cell holds several links, but the click event names only the row and column. The position
  // of the press, kept here, tells which word was meant.
  vtGldjList->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
    pressedAt_ = {x, y};
  };
  vtGldjList->OnClickCell = [this](vcl::TObject*, int row, int col) {
    AssociationCellClick(row, col, pressedAt_.X, pressedAt_.Y);
  };
}

// Used for the drawn words as well as for the hit test, so that both work on the same list. The
// header row and the blank row give no links.
std::vector<std::string> TfrmCompMgr::LinksOfRow(int row) const {
  if (row < 1 || row > static_cast<int>(associationRows_.size())) return {};
  const TGlspListInfo& info = *associationRows_[static_cast<size_t>(row - 1)];
  return AssociationLinks(info.state, IsCurrentCompany(info.djxh));
}

// Finds the link word under a point and returns an empty string elsewhere. It works out the row's
// words anew and measures them with the grid's font inside the cell, so a change in how the words
// are joined or drawn has to be matched in the hit test.
std::string TfrmCompMgr::LinkAt(int x, int y) {
  int col = -1;
  int row = -1;
  if (!vtGldjList->MouseToCell(x, y, col, row) || col != kLinkCol) {
    hoveredLinks_.clear();
    return "";
  }
  hoveredLinks_ = LinksOfRow(row);
  return CentredLinkAt(vtGldjList->Font(), vtGldjList->CellRect(col, row), hoveredLinks_, x, y);
}

void TfrmCompMgr::AssociationMouseMove(int x, int y) {
  vtGldjList->SetCursor(LinkAt(x, y).empty() ? vcl::crDefault : vcl::crHandPoint);
}

void TfrmCompMgr::AssociationCellClick(int row, int col, int x, int y) {
  if (col != kLinkCol || row < 1 || row > static_cast<int>(associationRows_.size())) return;
  const std::string link = LinkAt(x, y);
  if (link.empty()) return;
  const TGlspListInfo info = *associationRows_[static_cast<size_t>(row - 1)];  // a refresh renews the rows
  AssociationLinkClick(info, link);
}

void TfrmCompMgr::AssociationLinkClick(const TGlspListInfo& info, const std::string& link) {
  IAssociationLinks& links = *Links().associationLinks;
  if (link == "查看") {
    links.ShowAssociationResults(info.djxh);
  } else if (link == "添加" || link == "重新提交") {
    const int mode = link == "添加" ? kAssociationAdd : kAssociationResubmit;
    // A successful form leads to a refresh, which empties the rows and the index. A reference into
    // them would dangle there, which is why the click handler passes a copy.
    if (links.ShowAssociationRegistration(RegistrationOf(info), mode)) btnRefreshClick(btnRefresh);
  } else if (link == "进入") {
    EnterAssociation(info);
  }
}

// A company already stored here goes through the normal login; an unknown one is registered first.
// Both roads close the dialog with mrOk on success and leave it open otherwise.
void TfrmCompMgr::EnterAssociation(const TGlspListInfo& info) {
  if (IsManagementMode() && IsCurrentCompany(info.djxh)) return;
  auto stored = std::find_if(companies_.begin(), companies_.end(),
                             [&info](const common::TKjywrEntity& company) { return company.DJXH == info.djxh; });
  if (stored != companies_.end()) {
    // Copied because the login may reload companies_, and then the iterator would no longer be
    // valid.
    const common::TKjywrEntity company = *stored;
    std::string error;
    if (LoginToCompany(company, error)) {
      SetModalResult(vcl::mrOk);
    } else if (!error.empty()) {
      GetIUIService()->ShowInfo(error, 0);
    }
    return;
  }
  // Written through the parameter writer, so that a stray ";" or "=" stays inside its value.
  std::string params;
  auto funcs = GetIBaseFuncs();
  funcs->SetParamValue(params, "source", "compMgr");
  funcs->SetParamValue(params, "nsrsbh_auto", info.nsrsbh);
  funcs->SetParamValue(params, "auto_sel_djxh", info.djxh);
  if (!Links().associationLinks->RegisterAndEnter(params)) return;
  // Same order as in LoginToCompany: the hook runs before the company is activated, and the dialog
  // closes last.
  BeforeActivate();
  common::ActivateCompany(info.djxh);
  SetModalResult(vcl::mrOk);
}

// Counterpart of ShowCompanyList: each switches the visibility of the same controls, so a control
// added to one needs its opposite in the other.
void TfrmCompMgr::ShowAssociationList() {
  vtGldjList->SetVisible(true);
  vtGldjList->BringToFront();
  vtMain->SetVisible(false);
  PlaceSwitchLabel("单位管理→", kShowCompaniesTag);
  lblSwithGrid->SetVisible(true);
  btnRefresh->SetTop(btnDelete->Top());
  // Stands 15 pixels to the right of the delete button: with a left edge of 100 and a width of 80
  // it starts at 195.
  btnRefresh->SetLeft(btnDelete->Left() + btnDelete->Width() + 15);
  btnRefresh->SetVisible(true);
  lbl5->SetVisible(false);
  edtSearch->SetVisible(false);
  btnReset->SetVisible(false);
  // Queries on every switch to this list, so it does not show the rows of an earlier visit.
  btnRefreshClick(btnRefresh);
}

void TfrmCompMgr::btnRefreshClick(vcl::TObject*) {
  {
    // The hint belongs to this inner block, so its life ends before the rows are written to the
    // grid.
    common::TWaitHint hint("请稍候...");
    auto service = common::GetIKjywrService();
    // Drops the previous result first: if the query delivers nothing, the list ends up empty
    // instead of showing old entries.
    associations_ = nullptr;
    service->queryGldjsq("", "1,2,3", associations_);
    if (associations_ != nullptr) {
      std::vector<std::string> pending;
      // Only the numbers of the submitted applications are collected; the review results are then
      // asked for in a single call.
      for (const common::TSubmittedApplication& application : associations_->GetSubmittedList()) {
        pending.push_back(application.sqdh);
      }
      nlohmann::json results;
      std::string error;
      if (service->synDwgldjspjgCx(pending, results, error)) {
        // Has to come before FillAssociationIndex, which computes the shown states from the pack.
        associations_->UpdateReviewResults(results);
      } else {
        // Takes the wait hint away before the message appears. The list is still filled
        // afterwards, with the review states as stored.
        hint.Hide();
        GetIUIService()->ShowError("获取审批结果失败：" + error, 0);
      }
    }
    FillAssociationIndex();
  }
  ShowAssociationRows();
}

void TfrmCompMgr::FillAssociationIndex() {
  // The rows point into the index, so they go first; a paint or mouse event then finds no rows
  // rather than dangling pointers.
  associationRows_.clear();
  associationIndex_->Clear();
  if (associations_ == nullptr) return;
  associations_->First();
  while (!associations_->Eof()) {
    associationIndex_->Add(CurrentApplication(*associations_));
    // Ends the loop also when the cursor cannot move on, which would otherwise add the same entry
    // again and again.
    if (!associations_->Next()) break;
  }
}

void TfrmCompMgr::ShowAssociationRows() {
  associationRows_ = associationIndex_->LatestFirst();
  // One row for the header and at least one below it: three records give 4 rows, none gives 2.
  vtGldjList->SetRowCount(std::max<int>(2, static_cast<int>(associationRows_.size()) + 1));
  vtGldjList->ClearRows(1, vtGldjList->RowCount() - 1);
  for (size_t i = 0; i < associationRows_.size(); ++i) {
    const TGlspListInfo& info = *associationRows_[i];
    const int row = static_cast<int>(i) + 1;
    // In the order of kAssociationTitles. LinksOfRow reads associationRows_, which therefore has
    // to be assigned before this loop.
    const std::string texts[] = {std::to_string(row), info.nsrsbh, info.nsrmc, info.swjgmc, info.tjsj,
                                 ReviewStateText(info.state), JoinLinkWords(LinksOfRow(row))};
    for (int col = 0; col < static_cast<int>(std::size(texts)); ++col) vtGldjList->SetCells(col, row, texts[col]);
  }
  vtGldjList->Invalidate();
}

}  // namespace ostrane
