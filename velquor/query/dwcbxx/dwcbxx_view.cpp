/*
 * Shows insurance registrations one page at a time and keeps the condition they were asked with.
 * FormShow posts a message, and WndProc answers it by filling the unit numbers and running the
 * first query. Query stores the condition, counts the matching records through QueryAll and goes
 * to page 1; GotoPage asks the service for one page under the stored condition and puts it in
 * registrations_. The tree's callbacks read their texts from there through CellText. The export
 * uses the stored condition too, so it follows the last query and not the lists as they now stand.
 */
#include "velquor/query/dwcbxx/dwcbxx_view.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/tree_header_cell.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmDwcbxxcx_bind.h"
#include "grid/virtual_string_tree.h"
#include "host/company_service_intf.h"
#include "host/dwcbxx_service_intf.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/company_choices.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The initialiser registers the class under its menu code as the program loads; the constant
// itself is not read, hence maybe_unused.
[[maybe_unused]] const bool dwcbxxViewRegistered = [] {
  RegisterViewClass(&TfrmDwcbxxcx::StaticClass(), ViewId(kDwcbxxMenuCode));
  return true;
}();

constexpr char kRegistrationLayoutName[] = "dwcbxxcx_A";
constexpr int kRegistrationAgencyColumn = 12;
constexpr uint32_t kLoadDelayMs = 100;

// The order here fixes the column numbers. The cases of DwcbxxCellText, the hidden columns 2 to 4
// and kRegistrationAgencyColumn all count from it, so they must change along with an inserted or
// moved column.
const common::TGridTitle kRegistrationTitles[kDwcbxxColumnCount] = {
    {60, "序号"},          {200, "险种类型"},     {200, "征收项目"},     {220, "征收品目"},
    {200, "征收子目"},     {120, "开始缴费月份"}, {120, "停止缴费月份"}, {160, "单位参保缴费状态"},
    {160, "单位特殊类别"}, {120, "登记注册类型"}, {180, "所属行业"},     {120, "单位编号"},
    {240, "社保经办机构"}, {240, "主管税务机关"},
};

}  // namespace

// serial is the number to show in column 0, already counted over the pages by the caller. A column
// outside 0 to 13 gives an empty text.
std::string DwcbxxCellText(const nlohmann::json& registration, int column, int64_t serial, HdsbRowNames& names) {
  const auto text = [&](const char* key) { return RecordText(registration, key); };
  switch (column) {
    case 0: return std::to_string(serial);
    case 1: return names.TypeName(text("xzlxDm"));
    case 2:
    case 3:
    // The three levy columns share one lookup that gets the codes only down to the column's own
    // level. Column 3 passes zsxmDm and zspmDm with an empty zszmDm and takes element 3 - 2 = 1 of
    // the names.
    case 4: {
      const std::string zspm = column >= 3 ? text("zspmDm") : std::string();
      const std::string zszm = column == 4 ? text("zszmDm") : std::string();
      return names.LevyNames(text("zsxmDm"), zspm, zszm)[column - 2];
    }
    case 5: return text("ksjfyf");
    case 6: {
      const std::string last = text("tzjfyf");
      // An end month in the year 9999 means no end: "999912" shows as "长期", "202406" as it is.
      // rtl::Copy counts characters from 1.
      return rtl::SameText(rtl::Copy(last, 1, 4), "9999") ? "长期" : last;
    }
    case 7: return text("cbjfztMc");
    case 8: return text("dwtslbMc");
    case 9: return CodeName(common::GetDictDjzclx, text("djzclxDm"));
    case 10: return CodeName(common::GetDictSshy, text("sshyDm"));
    case 11: return text("dwsbbm");
    case kRegistrationAgencyColumn: return names.AgencyName(text("sbjbjgDm"));
    case 13: return names.TaxOfficeName(text("zgswjgDm"));
    default: return "";
  }
}

TfrmDwcbxxcx::TfrmDwcbxxcx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmDwcbxxcx(*this);
}

const TViewClass& TfrmDwcbxxcx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmDwcbxxcx>("TfrmDwcbxxcx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmDwcbxxcx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  grid::TVirtualStringTree& tree = *vtMain;
  // Columns the tree already has are dropped first, so that its column indexes match
  // kRegistrationTitles.
  tree.Header().ClearColumns();
  for (const common::TGridTitle& title : kRegistrationTitles) {
    grid::TVirtualTreeColumn& column = tree.Header().AddColumn();
    column.SetText(title.caption);
    column.SetWidth(title.width);
  }
  tree.Header().SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  tree.OnHeaderDraw = common::DrawTreeHeaderCell;
  // The tree asks for a text when it needs one, with the node's index as the row in
  // registrations_. That is why a new page needs only a new node count and a repaint.
  tree.OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType, std::string& text) {
    text = CellText(static_cast<int>(node->Index), column);
  };
  tree.OnGetHint = [this](vcl::TObject*, grid::PVirtualNode node, int column, std::string& hint) {
    hint = CellText(static_cast<int>(node->Index), column);
  };
  tree.OnPaintText = [](vcl::TObject*, vcl::TCanvas& canvas, grid::PVirtualNode, int, grid::TVSTTextType) {
    canvas.Font().SetColor(kHouseTextColor);
  };
}

std::string TfrmDwcbxxcx::CellText(int row, int column) const {
  // names_ is made in FormShow, so a text asked for earlier is empty, as is one for a row beyond
  // the page now held.
  if (names_ == nullptr || row < 0 || static_cast<size_t>(row) >= registrations_.size()) return "";
  // Numbers run on over the pages: where FirstRowIndex gives 20, row 0 is numbered 21.
  return DwcbxxCellText(registrations_[static_cast<size_t>(row)], column, FirstRowIndex(FCurPage) + row + 1,
                        *names_);
}

// Defined here because the header only declares HdsbRowNames, and the unique_ptr needs the
// complete type to delete it.
TfrmDwcbxxcx::~TfrmDwcbxxcx() = default;

void TfrmDwcbxxcx::FormShow(vcl::TObject*) {
  names_ = std::make_unique<HdsbRowNames>();
  common::LoadTreeColumnWidths(vtMain, kRegistrationLayoutName);
  // The levy columns are hidden and not removed, so the later columns keep their numbers.
  for (int column : {2, 3, 4}) vtMain->Header().Column(column).SetVisible(false);
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // In this area the agency column and list are hidden and the buttons close the gap. The search
  // button must move first, as the reset button is placed from it: a unit list at 100 with width
  // 200 puts the search button at 320.
  if (area == "31") {
    vtMain->Header().Column(kRegistrationAgencyColumn).SetVisible(false);
    lbl2->SetVisible(false);
    cbbSbjbjg->SetVisible(false);
    btnSearch->SetLeft(cbbDwsbbm->Left() + cbbDwsbbm->Width() + 20);
    btnReset->SetLeft(btnSearch->Left() + btnSearch->Width() + 10);
  }
  // Posted and not called, so that FormShow returns before the loading starts.
  win::PostMessage(Handle(), kDwcbxxLoadMessage, 0, 0);
}

void TfrmDwcbxxcx::WndProc(vcl::TMessage& message) {
  // The load message ends here; every other message must reach the base class. The unit numbers
  // are filled before Query, which reads the chosen one, and the hint stays up until the return.
  if (message.Msg == kDwcbxxLoadMessage) {
    common::TCommonUtils::Delay(kLoadDelayMs);
    common::TWaitHint hint("数据加载中...");
    LoadUnitNumbers();
    Query();
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

// A failed save of the column widths is logged and goes no further, so it does not disturb the
// closing of the view.
void TfrmDwcbxxcx::FormDestroy(vcl::TObject*) {
  try {
    common::SaveTreeColumnWidths(vtMain, kRegistrationLayoutName);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmDwcbxxcx.FormDestroy]") + e.what());
  }
}

std::string TfrmDwcbxxcx::LoadUnitNumbers() { return FillUnitNumberList(*cbbDwsbbm); }

std::string TfrmDwcbxxcx::ChosenUnit() const { return ChosenUnitNumber(*cbbDwsbbm); }

// With "请选择" chosen the unit is empty, and the agency list is then emptied and disabled.
void TfrmDwcbxxcx::LoadAgencies() { FillUnitAgencyChoices(*cbbSbjbjg, ChosenUnit()); }

void TfrmDwcbxxcx::cbbDwsbbmChange(vcl::TObject*) { LoadAgencies(); }

// Refills the agencies itself, since they belong to the unit number just reset. It runs no query,
// so the rows stay until the next one.
void TfrmDwcbxxcx::btnResetClick(vcl::TObject*) {
  if (cbbDwsbbm->Items().Count() > 0) cbbDwsbbm->SetItemIndex(0);
  LoadAgencies();
}

void TfrmDwcbxxcx::btnSearchClick(vcl::TObject*) { Query(); }

// A new page size changes the page count, so the query is run afresh. That returns to page 1 and
// also takes up the lists as they now stand.
void TfrmDwcbxxcx::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  Query();
}

// The two -1 arguments ask for the records unpaged; GotoPage passes the page and its size in their
// place. A key missing from the condition is sent as an empty text.
nlohmann::json TfrmDwcbxxcx::QueryAll(const nlohmann::json& condition, std::string& error) const {
  nlohmann::json all = nlohmann::json::array();
  common::GetIDwcbxxService()->QueryDwcbxx(common::GetIKjywrInfo()->GetDjxh(), all, error, -1, -1,
                                           condition.value("swjgdm", ""), condition.value("sbjbjgdm", ""),
                                           condition.value("dwsbbm", ""));
  return all;
}

void TfrmDwcbxxcx::Query() {
  // Stored before anything is fetched, because GotoPage reads it for each page. Turning pages thus
  // stays with the last query even when the lists have been changed since.
  exportCondition_ = {{"swjgdm", common::GetIKjywrInfo()->GetZgswjg()},
                      {"sbjbjgdm", ChoiceCode(*cbbSbjbjg)},
                      {"dwsbbm", ChosenUnit()}};
  std::string error;
  // The count comes from fetching all the matching records, which are then dropped. It must be set
  // before CalcPageCount, and the page count before GotoPage.
  FRecordCount = static_cast<int32_t>(QueryAll(exportCondition_, error).size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

bool TfrmDwcbxxcx::GotoPage(int32_t page) {
  // The base class goes first because the request below uses its FCurPage and not the argument.
  Tfrm_PageViewBase::GotoPage(page);
  nlohmann::json rows = nlohmann::json::array();
  std::string error;
  common::GetIDwcbxxService()->QueryDwcbxx(common::GetIKjywrInfo()->GetDjxh(), rows, error, FCurPage, FPageSize,
                                           exportCondition_.value("swjgdm", ""),
                                           exportCondition_.value("sbjbjgdm", ""),
                                           exportCondition_.value("dwsbbm", ""));
  // An answer that is not an array becomes an empty one, so the size and the row indexes stay
  // meaningful. The rows are replaced before the node count, since the tree reads them when it
  // repaints.
  registrations_ = rows.is_array() ? std::move(rows) : nlohmann::json::array();
  vtMain->SetRootNodeCount(static_cast<unsigned>(registrations_.size()));
  vtMain->Invalidate();
  btnExport->SetEnabled(!registrations_.empty());
  return !registrations_.empty();
}

// The label's tag holds the state, 1 for unfolded. From tag 0 a click sets height 126 and tag 1,
// the next one height 56 and tag 0. The repaint is needed because pnlTopPaint draws the frame by
// the tag.
void TfrmDwcbxxcx::lblExpandClick(vcl::TObject*) {
  constexpr int kCollapsed = 56, kExpanded = 126;
  const bool expand = lblExpand->Tag() != 1;
  pnlTop->SetHeight(expand ? kExpanded : kCollapsed);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  lblExpand->SetTag(expand ? 1 : 0);
  pnlTop->Invalidate();
}

void TfrmDwcbxxcx::pnlTopPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlTop->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, lblExpand->Tag() == 1, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
