/*
 * Shows the lines of one bank-side voucher in a modal grid. ShowYhjkpzMx creates the dialog, fills
 * it, waits for it to close and frees it. The grid is made in FormCreate, so Fill depends on that
 * having run during creation. Codes in the lines are turned into names while the rows are written,
 * and the column widths are saved when the dialog is destroyed.
 */
#include "velquor/payment/yhjkpz_mx_dialog.h"

#include <array>

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmYhjkpzMx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

// Used both when the titles are applied and when the widths are saved; the two calls must name the
// same layout.
constexpr char kVoucherLinesLayoutName[] = "view_yhjkpzmx2";
// Index into kVoucherLineTitles and into the cells array of Fill, to be changed along with their
// order.
constexpr int kLineColXzlx = 4;

// Sets the column count and the order that the cells in Fill must follow.
const std::array<common::TGridTitle, 9> kVoucherLineTitles = {{{110, "应缴费款(元)"},
                                                               {120, "费款所属期起"},
                                                               {120, "费款所属期止"},
                                                               {110, "缴费期限"},
                                                               {180, "险种类型"},
                                                               {180, "征收项目"},
                                                               {180, "征收品目"},
                                                               {150, "应征凭证序号"},
                                                               {150, "应征凭证序明细序号"}}};

// The insurance type of the two codes in the table of types by kind.
std::string XzlxBySylxName(const std::string& xzlxDm, const std::string& sylxDm) {
  // The table is requested on each call, so once per row. Without a table the name stays empty and
  // the cell is blank.
  common::DictTable table;
  common::GetDictXzlxBySylx(table);
  std::string name;
  if (table) table->GetNameByTwoCodes(xzlxDm, sylxDm, name);
  return name;
}

}  // namespace

TFrmYhjkpzMx::TFrmYhjkpzMx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmYhjkpzMx(*this);
}

TFrmYhjkpzMx::~TFrmYhjkpzMx() {
  // A destructor is noexcept by default, so an exception leaving it would end the program; a
  // failed save is logged instead. The null test covers a dialog whose FormCreate did not get as
  // far as the grid.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kVoucherLinesLayoutName, kVoucherLineTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmYhjkpzMx]") + e.what());
  }
}

const vcl::TComponentClass& TFrmYhjkpzMx::StaticClass() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmYhjkpzMx>("TFrmYhjkpzMx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmYhjkpzMx::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmYhjkpzMx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdLines");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(static_cast<int>(kVoucherLineTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kVoucherLinesLayoutName, kVoucherLineTitles);
  // Comes after ApplyGridTitles so that the area's setting decides over the width given there.
  // With 0 the column is hidden but still filled, and the indexes after it do not move.
  grid_->SetColWidths(kLineColXzlx, rtl::SameText(AreaDifferValue("showXzlx"), "Y") ? 180 : 0);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Headers are centred; among the data cells only column 0, the amount, is set to the right.
    h = row == 0 ? vcl::taCenter : (col == 0 ? vcl::taRightJustify : vcl::taLeftJustify);
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
}

void TFrmYhjkpzMx::FormResize(vcl::TObject*) {
  // Centres the button in its parent: with a client width of 600 and a button of 100 its left edge
  // is at 250. The null test allows for a resize before the button exists.
  if (btnClose != nullptr) btnClose->SetLeft((btnClose->Parent()->ClientWidth() - btnClose->Width()) / 2);
}

// Input that is not an array counts as no lines and leaves only the header row, which is then not
// fixed. Otherwise lines[0] goes to row 1, below the header.
void TFrmYhjkpzMx::Fill(const nlohmann::json& lines) {
  const int count = lines.is_array() ? static_cast<int>(lines.size()) : 0;
  grid_->SetRowCount(count + 1);
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  for (int row = 1; row <= count; ++row) {
    const nlohmann::json& line = lines[static_cast<size_t>(row - 1)];
    const std::string zsxm = rtl::JsonMemberText(line, "zsxmdm");
    // LevyItemName is called twice with the same "zsxmdm": with an empty second code and 0 for the
    // "征收项目" column, and with "zspmdm" and 1 for "征收品目".
    const std::string cells[] = {common::TCommonUtils::FormatAmountText(rtl::JsonMemberText(line, "qfje")),
                                 rtl::JsonMemberText(line, "skssqq"),
                                 rtl::JsonMemberText(line, "skssqz"),
                                 rtl::JsonMemberText(line, "jkqx"),
                                 XzlxBySylxName(rtl::JsonMemberText(line, "xzlxDm"), rtl::JsonMemberText(line, "sylxDm")),
                                 LevyItemName(zsxm, "", 0),
                                 LevyItemName(zsxm, rtl::JsonMemberText(line, "zspmdm"), 1),
                                 rtl::JsonMemberText(line, "yzpzxh"),
                                 rtl::JsonMemberText(line, "yzpzmxxh")};
    // The column count comes from kVoucherLineTitles, so cells needs an entry for each title,
    // hidden column included.
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
  }
}

void TFrmYhjkpzMx::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void ShowYhjkpzMx(const nlohmann::json& lines) {
  // Created without an owner, so nothing else frees the dialog and the Free below is needed.
  auto* dialog = vcl::Create<TFrmYhjkpzMx>(nullptr);
  dialog->Fill(lines);
  dialog->ShowModal();
  dialog->Free();
}

}  // namespace velquor
