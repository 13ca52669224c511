/*
 * Shows the balances handed to it in a grid and narrows them by agency, unit and levy item. The
 * filter lists form a chain: the agency decides the units, and both decide the levy items, so a
 * change higher up rebuilds what lies below. Search copies the matching elements of the full list
 * into the shown list and fills the grid from that; changing a filter alone leaves the grid as it
 * is. Export writes the grid's own texts, so the workbook holds the rows of the last search. The
 * balances must be set before the dialog is shown, because showing it runs the first search.
 */
#include "velquor/declaration/kdjyexx_dialog.h"

#include <array>
#include <memory>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmKdjyexx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/typed_tables_intf.h"
#include "office/workbook.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/dialog_grid.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/export_target.h"
#include "velquor/core/view_look.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kKdjyexxLayoutName[] = "TFrmKdjyexx_185";
// Widths go out as the title's width times 30 in 1/256 of a character, the spreadsheet's width unit; the
// workbook stores characters.
constexpr int kExportWidthUnit = 30;
constexpr char kWorkbookExtension[] = ".xlsx";
// The order is shared knowledge: FillGrid writes cells by these positions, the alignment handler
// right-aligns column 6, and Export writes the captions in the same order. A column moved here has
// to move there too.
const std::array<common::TGridTitle, 7> kBalanceTitles{{{50, "序号"},
                                                  {180, "社保经办机构"},
                                                  {180, "单位编号"},
                                                  {180, "征收项目"},
                                                  {180, "征收品目"},
                                                  {180, "征收子目"},
                                                  {160, "可抵缴余额"}}};

// "kdjye" as a number: a text of one, or a JSON number; anything else 0.
double BalanceOf(const nlohmann::json& element) {
  if (!element.is_object()) return 0;
  auto found = element.find("kdjye");
  if (found == element.end()) return 0;
  if (found->is_number()) return found->get<double>();
  common::Currency amount;
  return found->is_string() && common::TCommonUtils::TryStrToAmount(found->get<std::string>(), amount)
             ? amount.ToDouble()
             : 0;
}

// An empty filter lets every value through; otherwise the texts must be equal, so "12" does not
// match "123".
bool FilterMatches(const std::string& filter, const std::string& value) { return filter.empty() || filter == value; }

// The unit chosen in a list of plain unit numbers: "" for "请选择".
std::string ChosenFilterText(controls::TNuvComboBox& box) {
  // Index 0 is the "请选择" entry and -1 means no choice; both give "", which the search takes as no
  // filter.
  const int index = box.ItemIndex();
  return index > 0 && index < box.Items().Count() ? box.Items()[index] : "";
}

std::string GenericTemplate() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom("Templates\\Export\\通用导出模板.xlsx", folder);
}

// The save dialog's choice with the extension ".xlsx" (another one, or another case, is replaced); ""
// when cancelled.
std::string ChooseBalancesWorkbook() {
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  dialog->SetFileName("可抵缴余额信息.xlsx");
  if (!dialog->Execute()) return "";
  const std::string chosen = dialog->FileName();
  return win::ExtractFileExt(chosen) == kWorkbookExtension ? chosen : win::ChangeFileExt(chosen, kWorkbookExtension);
}

}  // namespace

TFrmKdjyexx::TFrmKdjyexx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmKdjyexx(*this);
}

const vcl::TComponentClass& TFrmKdjyexx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmKdjyexx>("TFrmKdjyexx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmKdjyexx::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmKdjyexx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // The dialog owns the grid, so the member is a plain pointer that is never freed here.
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  // The header row and the number column are centred, the balance in column 6 is right-aligned and
  // the other texts are left-aligned.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else h = col == 6 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  SetUpDialogGrid(*grid_, static_cast<int>(kBalanceTitles.size()));
  common::ApplyGridTitles(*grid_, kKdjyexxLayoutName, kBalanceTitles);
}

void TFrmKdjyexx::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  FillAgencyChoices(*cbbSbjbjg);
  cbbSbjbjg->SetItemIndex(0);
  // The change handler is called directly to fill the unit and levy lists for the first agency
  // entry; the search comes last because it reads all three lists.
  cbbSbjbjgChange(cbbSbjbjg);
  AdjustComboDropWidth(*cbbSbjbjg);
  btnSearchClick(btnSearch);
}

void TFrmKdjyexx::cbbSbjbjgChange(vcl::TObject*) {
  cbbDwbh->Items().Clear();
  cbbDwbh->Items().Add(kChooseText);
  nlohmann::json units;
  common::GetICompanyService()->GetDwbhList(ChosenRelatedCode(*cbbSbjbjg), units);
  if (units.is_array()) {
    // An answer that is not an array leaves just the "请选择" entry, and elements that are not text
    // are skipped.
    for (const nlohmann::json& unit : units) {
      if (unit.is_string()) cbbDwbh->Items().Add(unit.get<std::string>());
    }
  }
  cbbDwbh->SetItemIndex(0);
  // The levy items depend on the unit, so the list below is rebuilt once the unit is back at its
  // first entry.
  cbbDwbhChange(cbbDwbh);
  AdjustComboDropWidth(*cbbDwbh);
}

void TFrmKdjyexx::cbbDwbhChange(vcl::TObject*) {
  cbbZsxm->Items().Clear();
  // Runs parallel to the visible items: entry i holds the code of item i. Both lists therefore
  // start with "请选择" and grow together, or a chosen name would yield another item's code.
  rtl::StringList related;
  cbbZsxm->Items().Add(kChooseText);
  related.Add(kChooseText);
  host::CodeList codes;
  if (common::GetICompanyService()->GetZsxmList(common::GetIKjywrInfo()->GetDjxh(), codes,
                                                 ChosenRelatedCode(*cbbSbjbjg), ChosenFilterText(*cbbDwbh))) {
    common::DictTable items;
    common::GetDictZsxm(items);
    for (const std::string& code : codes) {
      // A code the dictionary does not name still gets an entry with an empty text, which keeps
      // the two lists the same length.
      std::string name;
      if (items) items->GetName(code, name);
      cbbZsxm->Items().Add(name);
      related.Add(code);
    }
  }
  cbbZsxm->SetRelateItems(related);
  cbbZsxm->SetItemIndex(0);
  AdjustComboDropWidth(*cbbZsxm);
}

void TFrmKdjyexx::btnSearchClick(vcl::TObject*) {
  // The empty state is a header plus one blank row of height 0. It is set before filtering, so a
  // search without matches can simply return, with export left disabled.
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
  btnExport->SetEnabled(false);
  const std::string agency = ChosenRelatedCode(*cbbSbjbjg);
  const std::string unit = ChosenFilterText(*cbbDwbh);
  const std::string levy = ChosenRelatedCode(*cbbZsxm);
  // Filtering starts from the full list each time, so loosening a filter brings rows back.
  shown_ = nlohmann::json::array();
  if (balances_.is_array()) {
    for (const nlohmann::json& element : balances_) {
      if (FilterMatches(agency, rtl::JsonStringMember(element, "sbjbjgDm")) &&
          FilterMatches(unit, rtl::JsonStringMember(element, "dwbh")) && FilterMatches(levy, rtl::JsonStringMember(element, "zsxmDm"))) {
        shown_.push_back(element);
      }
    }
  }
  if (shown_.empty()) return;
  rtl::UpdateScope update(*grid_);
  FillGrid();
  update.End();
  btnExport->SetEnabled(true);
}

void TFrmKdjyexx::FillGrid() {
  common::DictTable agencies, levyItems;
  common::GetDictSbjbjg(agencies);
  common::GetDictZsxm(levyItems);
  // The names of the levy levels need the table's wider interface; without the dictionary the name
  // cells stay blank.
  rtl::ComPtr<host::IZsxmTable> levy = levyItems ? levyItems.As<host::IZsxmTable>() : nullptr;
  // One row more than the elements, for the header: three balances give four rows, and element 0
  // lands in row 1.
  grid_->SetRowCount(static_cast<int>(shown_.size()) + 1);
  // Undoes the height 0 that the search gave to row 1.
  grid_->SetRowHeights(1, kHouseGridRowHeight);
  for (size_t i = 0; i < shown_.size(); ++i) {
    const nlohmann::json& element = shown_[i];
    const int row = static_cast<int>(i) + 1;
    std::string agency;
    if (agencies) agencies->GetName(rtl::JsonStringMember(element, "sbjbjgDm"), agency);
    std::array<std::string, 3> names;
    const std::string zsxm = rtl::JsonStringMember(element, "zsxmDm"), zspm = rtl::JsonStringMember(element, "zspmDm"),
                      zszm = rtl::JsonStringMember(element, "zszmDm");
    if (levy) {
      // Each level passes the codes down to its own depth and leaves the deeper ones empty: level
      // 0 the item, level 1 the item and its sub-item, level 2 all three.
      levy->GetZsxmName(zsxm, "", "", 0, names[0]);
      levy->GetZsxmName(zsxm, zspm, "", 1, names[1]);
      levy->GetZsxmName(zsxm, zspm, zszm, 2, names[2]);
    }
    grid_->SetCells(0, row, std::to_string(row));
    grid_->SetCells(1, row, agency);
    grid_->SetCells(2, row, rtl::JsonStringMember(element, "dwbh"));
    for (int level = 0; level < 3; ++level) grid_->SetCells(3 + level, row, names[level]);
    grid_->SetCells(6, row, common::GroupedAmountText(BalanceOf(element)));
  }
}

// Checks the template before asking for a name, so the user is not asked in vain. The template is
// then copied to a free name and filled in place, and a failure in copying or filling ends in a
// warning with its reason.
void TFrmKdjyexx::btnExportClick(vcl::TObject*) {
  const std::string source = GenericTemplate();
  auto ui = common::GetIUIService();
  if (!win::FileExists(source)) {
    ui->ShowWarning("缺少文件：" + source, 0);
    return;
  }
  const std::string chosen = ChooseBalancesWorkbook();
  if (chosen.empty()) return;
  // A name already in use is exchanged for a free one, so choosing an existing workbook does not
  // overwrite it.
  const std::string target = common::TCommonUtils::UniqueFileName(chosen);
  btnExport->SetEnabled(false);
  try {
    // A file that appeared after the free name was found is left alone.
    if (!common::CopyToNewFile(source, target)) throw std::runtime_error("\"" + target + "\"已经存在。");
    Export(target);
    ui->ShowInfo("导出成功：" + target, 0);
  } catch (const std::exception& e) {
    ui->ShowWarning(std::string("导出失败：") + e.what(), 0);
  }
  // Reached after success and after a caught failure alike, so the export can be repeated.
  btnExport->SetEnabled(true);
}

void TFrmKdjyexx::Export(const std::string& target) {
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(target, error);
  office::Sheet* sheet = book != nullptr ? book->GetSheet(0) : nullptr;
  if (sheet == nullptr) throw std::runtime_error(error);
  for (size_t col = 0; col < kBalanceTitles.size(); ++col) {
    const int column = static_cast<int>(col);
    sheet->SetCellText(column, 0, kBalanceTitles[col].caption);
    // A 180-pixel title becomes 180 * 30 = 5400 units, about 21 characters; the 50-pixel number
    // column becomes 1500, just under 6.
    sheet->SetColumnWidth(column, kBalanceTitles[col].width * kExportWidthUnit / kSheetUnitsPerCharacter);
  }
  // Starts at 1 because row 0 was written from the titles. Cells are copied as text, so balances
  // keep the grouping shown on screen.
  for (int row = 1; row < grid_->RowCount(); ++row) {
    for (int col = 0; col < grid_->ColCount(); ++col) sheet->SetCellText(col, row, grid_->Cells(col, row));
  }
  if (!book->SaveAs(target, error)) throw std::runtime_error(error);
}

// The balances go in before ShowModal, whose show event runs the first search; the dialog is freed
// when this returns.
void ShowKdjyexx(const nlohmann::json& balances) {
  std::unique_ptr<TFrmKdjyexx, vcl::Freer> dialog(vcl::Create<TFrmKdjyexx>(nullptr));
  dialog->SetBalances(balances);
  dialog->ShowModal();
}

}  // namespace velquor
