#pragma once
// Tfrm_ShowDetailList: a read-only list window made from a definition (a JSON object: "title",
// "frmWidth", "girdHint", "colWidthSection", "havexh", "Cols" with "width", "caption", "align", "field")
// and a JSON array of rows. The column widths the user drags are kept under "colWidthSection".

#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frm_ShowDetailList_members.h"
#include "grid/grid_types.h"
#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// The calling view's text for a cell: the column's field and the row.
using TDetailCellTextEvent = std::function<void(const std::string& field, const nlohmann::json& row, std::string& text)>;

class Tfrm_ShowDetailList : public dialogs::Tfrm_CustomedDlg, public forms::frm_ShowDetailListMembers {
public:
  static constexpr size_t kAlignedColumns = 256;  // columns past these are right-aligned

  explicit Tfrm_ShowDetailList(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Reads the definition; false (logged) when there is none or it has no columns.
  bool InitConfig(const nlohmann::json* definition);
  void InitGrid();
  void ShowGridData(const nlohmann::json& rows);

  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnCloseClick(vcl::TObject* sender);

  TDetailCellTextEvent OnCellText;

protected:
  // With the plug-in's own classes (form_classes.h).
  void LoadLayout() override;

private:
  void GetAlignment(vcl::TObject* sender, int row, int col, vcl::TAlignment& hAlign, grid::TVAlignment& vAlign);
  std::string CellText(const nlohmann::json& row, int col) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<common::TGridTitle> titles_;
  std::string section_;
  nlohmann::json columns_;
  std::bitset<kAlignedColumns> leftColumns_;
  std::bitset<kAlignedColumns> centredColumns_;
  bool rowNumbers_ = false;
};

// Shows the rows; true when the window was closed with "关闭", false otherwise, for a refused definition
// or on an error (logged). definition may be null.
bool ShowDetailList(const nlohmann::json* definition, const nlohmann::json& rows,
                    const TDetailCellTextEvent& onCellText = nullptr);

}  // namespace velquor
