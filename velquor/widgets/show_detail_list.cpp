/*
 * Builds a modal list window from a JSON definition, fills it with JSON rows and reports how it
 * was closed. ShowDetailList keeps the order: InitConfig reads the definition into members,
 * InitGrid makes the grid's columns from them, and ShowGridData writes the cells. The later two
 * steps need a successful InitConfig, since titles_, columns_ and the alignment bits are all
 * indexed by the grid's column. Exceptions derived from std::exception are logged and end in a
 * false result or a partly filled grid.
 */
#include "velquor/widgets/show_detail_list.h"

#include "forms/frm_ShowDetailList_bind.h"
#include "rtl/update_scope.h"
#include "velquor/core/form_classes.h"

#include <exception>
#include <memory>

#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "common/grid_look.h"
#include "rtl/json_member_text.h"
#include "velquor/core/view_look.h"

namespace velquor {

void Tfrm_ShowDetailList::LoadLayout() { LoadVelquorLayout(*this); }

namespace {

constexpr char kDefaultTitle[] = "查看详情";
constexpr char kDefaultSection[] = "FrmShowDetailList_0";

// A missing or null member gives an empty text. A member of another type, such as a number,
// raises, which the callers' catch blocks log.
std::string TextMember(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && !found->is_null() ? found->get<std::string>() : std::string();
}

}  // namespace

Tfrm_ShowDetailList::Tfrm_ShowDetailList(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_ShowDetailList(*this);
}

const vcl::TComponentClass& Tfrm_ShowDetailList::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_ShowDetailList>("Tfrm_ShowDetailList", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_ShowDetailList::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // Made here so that it exists before InitGrid styles it; the form owns it.
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
}

void Tfrm_ShowDetailList::FormDestroy(vcl::TObject* sender) {
  // section_ is still empty when the definition was refused before it was read, and then no widths
  // are saved. Saving comes before the base class's part, while the grid is still there.
  if (grid_ != nullptr && !section_.empty()) common::SaveGridColumnWidths(*grid_, section_, titles_);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

// mrOk is what makes ShowDetailList answer true.
void Tfrm_ShowDetailList::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

bool Tfrm_ShowDetailList::InitConfig(const nlohmann::json* definition) {
  if (definition == nullptr || !definition->is_object()) {
    common::LogError("配置信息错误");
    return false;
  }
  try {
    const std::string title = TextMember(*definition, "title");
    lblSysTitle->SetCaption(title.empty() ? kDefaultTitle : title);
    // Missing or 0 keeps the designed width. Otherwise the button is centred again after the
    // resize: a panel of 600 and a button of 80 put it at 260.
    const int width = definition->value("frmWidth", 0);
    if (width != 0) {
      SetWidth(width);
      btnClose->SetLeft((pnl_Bottom->Width() - btnClose->Width()) / 2);
    }
    const std::string hint = TextMember(*definition, "girdHint");
    pnlHint->SetVisible(!hint.empty());
    lblHint->SetCaption(hint);
    pnlTop->SetHeight(hint.empty() ? 18 : 34);
    section_ = TextMember(*definition, "colWidthSection");
    // Definitions that name no section share this one, and with it the kept column widths.
    if (section_.empty()) section_ = kDefaultSection;
    rowNumbers_ = definition->value("havexh", false);

    auto cols = definition->find("Cols");
    if (cols == definition->end() || !cols->is_array() || cols->empty()) {
      common::LogError("窗口的表格列定义不存在。");
      return false;
    }
    columns_ = *cols;
    titles_.assign(columns_.size(), common::TGridTitle{});
    // All bits start set and the loop clears those that do not apply: "center" keeps only the
    // centred bit, while a missing or other align clears both, which GetAlignment reads as
    // right-aligned.
    leftColumns_.set();
    centredColumns_.set();
    for (size_t i = 0; i < columns_.size(); ++i) {
      const nlohmann::json& column = columns_[i];
      // A column that is not an object raises here, so the whole definition is refused.
      titles_[i] = common::TGridTitle{column.value("width", 0), TextMember(column, "caption")};
      const std::string align = TextMember(column, "align");
      if (i < kAlignedColumns && align != "left") leftColumns_.reset(i);
      if (i < kAlignedColumns && align != "center") centredColumns_.reset(i);
    }
    return true;
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_ShowDetailList.InitConfig]" + std::string(e.what()));
    return false;
  }
}

void Tfrm_ShowDetailList::GetAlignment(vcl::TObject*, int row, int col, vcl::TAlignment& hAlign,
                                       grid::TVAlignment& vAlign) {
  vAlign = grid::vtaCenter;
  // Tested before the bitsets are read, as test raises for an index outside them.
  const bool aligned = col >= 0 && static_cast<size_t>(col) < kAlignedColumns;
  if (row == 0) hAlign = vcl::taCenter;
  else if (aligned && leftColumns_.test(col)) hAlign = vcl::taLeftJustify;
  else if (aligned && centredColumns_.test(col)) hAlign = vcl::taCenter;
  else hAlign = vcl::taRightJustify;
}

// Leaves a grid with just the header row. The column count is set before the titles are applied,
// so that each title has its column.
void Tfrm_ShowDetailList::InitGrid() {
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->OnGetAlignment = [this](vcl::TObject* sender, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    GetAlignment(sender, row, col, h, v);
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont& font) {
    if (row == 0) {
      brush.SetColor(kHouseHeaderColor);
    } else {
      brush.SetColor(vcl::clWhite);
      font.SetColor(kHouseTextColor);
    }
  };
  grid_->SetRowCount(1);
  grid_->SetColCount(static_cast<int>(titles_.size()));
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(0);
  common::ApplyGridTitles(*grid_, section_, titles_);
}

std::string Tfrm_ShowDetailList::CellText(const nlohmann::json& row, int col) const {
  const std::string field = columns_[col].is_object() ? TextMember(columns_[col], "field") : std::string();
  // With a handler, its text is the cell's text: a handler that leaves text alone gives an empty
  // cell, not the field's value.
  if (!OnCellText) return rtl::JsonMemberText(row, field);
  std::string text;
  OnCellText(field, row, text);
  return text;
}

void Tfrm_ShowDetailList::ShowGridData(const nlohmann::json& rows) {
  rtl::UpdateScope update(*grid_);
  try {
    // Rows that are no array count as none and leave only the header.
    const int count = rows.is_array() ? static_cast<int>(rows.size()) : 0;
    grid_->SetFixedRows(0);
    grid_->SetRowCount(count + 1);
    if (count > 0) grid_->ClearRows(1, count);
    for (int r = 1; r <= count; ++r) {
      for (int c = 0; c < grid_->ColCount(); ++c) {
        // Grid row r shows rows[r - 1], as row 0 is the header. With row numbers on, column 0
        // shows r and its field is not read.
        grid_->SetCells(c, r, rowNumbers_ && c == 0 ? std::to_string(r) : CellText(rows[r - 1], c));
      }
    }
  } catch (const std::exception& e) {
    // Cells written before the error stay, and ShowDetailList still shows the window.
    common::LogError("[Tfrm_ShowDetailList.ShowGridData]" + std::string(e.what()));
  }
}

bool ShowDetailList(const nlohmann::json* definition, const nlohmann::json& rows,
                    const TDetailCellTextEvent& onCellText) {
  try {
    // The pointer frees the window on each way out, the early return and a raise included.
    std::unique_ptr<Tfrm_ShowDetailList, vcl::Freer> window(vcl::Create<Tfrm_ShowDetailList>(nullptr));
    window->OnCellText = onCellText;
    const bool accepted = window->InitConfig(definition);
    if (!accepted) return false;
    window->InitGrid();
    window->ShowGridData(rows);
    return window->ShowModal() == vcl::mrOk;
  } catch (const std::exception& e) {
    common::LogError("[ShowDetailList]" + std::string(e.what()));
    return false;
  }
}

}  // namespace velquor
