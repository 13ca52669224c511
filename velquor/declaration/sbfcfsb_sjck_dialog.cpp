/*
 * Lists declarations that may be duplicates in a modal dialog and tells the caller whether the
 * user confirmed. ShowSbfcfsbSjck hands over the caller's array, FormCreate builds the grid, and
 * FormShow sorts the array so that FillGrid can join neighbours with equal keys into one row in a
 * single pass. The array is held by pointer and must outlive the dialog.
 */
#include "velquor/declaration/sbfcfsb_sjck_dialog.h"

#include <array>
#include <memory>
#include <set>

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSbfcfsbSjck_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

constexpr char kDuplicatesLayoutName[] = "FrmSbfcfsbSjck_175";
const std::array<common::TGridTitle, 6> kDuplicateTitles{{{40, "序号"},
                                                  {180, "职工姓名"},
                                                  {180, "身份证件号码"},
                                                  {180, "险种"},
                                                  {180, "费款所属期"},
                                                  {280, "详细信息"}}};
// Used both to sort the elements and to compare them. The two uses must share this list: FillGrid
// compares an element only with the current group, so equal elements left apart by the sort would
// give several rows.
const std::vector<std::string> kDuplicateRowKeys{"xm", "sfzjhm", "xzlx_dm", "fkssqq", "fkssqz", "jkgz"};

bool SameRowKeys(const nlohmann::json& a, const nlohmann::json& b) {
  for (const std::string& key : kDuplicateRowKeys) {
    if (!rtl::SameText(rtl::JsonStringMember(a, key), rtl::JsonStringMember(b, key))) return false;
  }
  return true;
}

// Codes of an element's "cfsbXzlxDmList"; anything but an array of texts adds nothing.
void AddCodes(const nlohmann::json& element, std::set<std::string>& codes) {
  if (!element.is_object()) return;
  auto list = element.find("cfsbXzlxDmList");
  if (list == element.end() || !list->is_array()) return;
  for (const nlohmann::json& code : *list) {
    if (code.is_string()) codes.insert(code.get<std::string>());
  }
}

// Fetches the table once for a whole fill. Without a table the names are empty, which DetailText
// copes with.
class XzlxNames {
public:
  XzlxNames() { common::GetDictXzlx(table_); }
  std::string Of(const std::string& code) {
    std::string name;
    if (table_ != nullptr) table_->GetName(code, name);
    return name;
  }

private:
  common::DictTable table_;
};

// With two codes named A and B and "jkgz" equal to "01" the text is "其他单位存在[A，B]的应申报信息". A
// separator is added only after some text, so when there are no codes, or none has a name, the
// joined text stays empty and the vaguer sentence is used. The set yields the codes sorted and
// without repeats.
std::string DetailText(const nlohmann::json& group, const std::set<std::string>& codes, XzlxNames& names) {
  std::string joined;
  for (const std::string& code : codes) {
    if (!joined.empty()) joined += "，";
    joined += names.Of(code);
  }
  const bool otherUnit = rtl::SameText(rtl::JsonStringMember(group, "jkgz"), "01");
  if (joined.empty()) return otherUnit ? "其他单位可能存在重复的应申报信息" : "本单位可能存在重复的应申报信息";
  return (otherUnit ? "其他单位存在[" : "本单位存在[") + joined + "]的应申报信息";
}

// The row number doubles as the sequence number, since the header takes row 0.
void WriteGroupRow(grid::TAdvStringGrid& grid, int row, const nlohmann::json& group,
                   const std::set<std::string>& codes, XzlxNames& names) {
  grid.SetCells(0, row, std::to_string(row));
  grid.SetCells(1, row, rtl::JsonStringMember(group, "xm"));
  grid.SetCells(2, row, rtl::JsonStringMember(group, "sfzjhm"));
  grid.SetCells(3, row, names.Of(rtl::JsonStringMember(group, "xzlx_dm")));
  grid.SetCells(4, row, rtl::JsonStringMember(group, "fkssqq") + "~" + rtl::JsonStringMember(group, "fkssqz"));
  grid.SetCells(5, row, DetailText(group, codes, names));
}

}  // namespace

TFrmSbfcfsbSjck::TFrmSbfcfsbSjck(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSbfcfsbSjck(*this);
}

const vcl::TComponentClass& TFrmSbfcfsbSjck::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSbfcfsbSjck>("TFrmSbfcfsbSjck", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSbfcfsbSjck::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSbfcfsbSjck::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont& font) {
    if (row == 0) {
      brush.SetColor(kHouseHeaderColor);
      return;
    }
    brush.SetColor(vcl::clWhite);
    font.SetColor(kHouseTextColor);
  };
  grid_->SetColCount(static_cast<int>(kDuplicateTitles.size()));
  // A VCL grid wants a row beyond its fixed ones, so the empty grid starts with the header and one
  // blank row.
  grid_->SetRowCount(2);
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(1);
  common::ApplyGridTitles(*grid_, kDuplicatesLayoutName, kDuplicateTitles);
}

void TFrmSbfcfsbSjck::FormDestroy(vcl::TObject* sender) {
  // The pointer is still null if creation failed before the grid was made. The layout name and
  // titles must be those FormCreate applied, so that the widths belong to the same columns.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kDuplicatesLayoutName, kDuplicateTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmSbfcfsbSjck::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  const common::TWaitHint hint("正在加载数据");
  // FillGrid reads the first element without a check, so a missing or empty array has to stop
  // here.
  if (duplicates_ == nullptr || !duplicates_->is_array() || duplicates_->empty()) return;
  common::TCommonUtils::QuickSortJsonArray(*duplicates_, kDuplicateRowKeys, true);
  // Lives to the end of the function and so covers the whole fill.
  rtl::UpdateScope update(*grid_);
  FillGrid();
}

// Walks the sorted array and writes a row each time the keys change. For elements A, A, B the grid
// first gets 4 rows, A is written to row 1 when B is met, B to row 2 after the loop, and the count
// is then cut to 3.
void TFrmSbfcfsbSjck::FillGrid() {
  const nlohmann::json& elements = *duplicates_;
  XzlxNames names;
  // Sized for the worst case, where no two elements share their keys; the surplus is cut at the
  // end.
  grid_->SetRowCount(static_cast<int>(elements.size()) + 1);
  const nlohmann::json* group = &elements[0];
  std::set<std::string> codes;
  AddCodes(*group, codes);
  int row = 0;
  for (size_t i = 1; i < elements.size(); ++i) {
    if (SameRowKeys(*group, elements[i])) {
      AddCodes(elements[i], codes);
      continue;
    }
    WriteGroupRow(*grid_, ++row, *group, codes, names);
    codes.clear();
    // Points into the caller's array, which the loop must not change while the group is open.
    group = &elements[i];
    AddCodes(*group, codes);
  }
  // The last group has no successor to trigger its writing, so it is written here; this also
  // covers an array of one element.
  WriteGroupRow(*grid_, ++row, *group, codes, names);
  grid_->SetRowCount(row + 1);
  grid_->SetFixedRows(1);
}

void TFrmSbfcfsbSjck::btnLjtjClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TFrmSbfcfsbSjck::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// Centres the two buttons as one block. With a panel of 600, buttons of 100 and 120 and a gap of
// 20, the first starts at 180 and the second at 300, leaving 180 free on the right.
void TFrmSbfcfsbSjck::pnl_BottomResize(vcl::TObject*) {
  const int left = (pnl_Bottom->Width() - btnLjtj->Width() - btnCancel->Width() - kHouseButtonGap) / 2;
  btnLjtj->SetLeft(left);
  btnCancel->SetLeft(left + btnLjtj->Width() + kHouseButtonGap);
}

bool ShowSbfcfsbSjck(nlohmann::json& duplicates) {
  if (!duplicates.is_array() || duplicates.empty()) return true;
  // Created without an owner, so the smart pointer alone frees the dialog.
  std::unique_ptr<TFrmSbfcfsbSjck, vcl::Freer> dialog(vcl::Create<TFrmSbfcfsbSjck>(nullptr));
  // Must come before ShowModal, because FormShow reads the array.
  dialog->SetDuplicates(duplicates);
  // Any other way of closing the dialog than the confirming button counts as a refusal.
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace velquor
