#pragma once
// TFrmSelectZgdjxx: the employees' over-payment rows an application by employee detail covers. In query
// mode (" 职工待确认多缴信息") it searches the gateway under a filter and hands back every shown row with a
// tax receipt; a narrower filter only filters what was loaded. In pick mode ("职工退费明细信息") it shows
// rows the caller built and hands back the ticked ones (every one in area "31").
// Opened from the refund applications (menu codes 01-13-03-00 to -03).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/FrmSelectZgdjxx_members.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace common {
class TWaitHint;
}
namespace grid {
class TAdvStringGrid;
}
namespace controls {
class TNuvComboBox;
}  // namespace controls

namespace velquor {

inline constexpr char kSelectZgdjxxGridSection[] = "frmSelectZgdjxx_grid";

// The 23 columns of the selection grid.
std::vector<common::TGridTitle> ZgdjxxGridTitles();

// What the caller of the query mode gives.
struct ZgdjxxSearchArguments {
  std::string sbjbjgDm;
  std::string dwbh;
  std::string wayCode;
  nlohmann::json taxOffices = nlohmann::json::array();
  nlohmann::json voucherKinds = nlohmann::json::array();
  nlohmann::json zsxmDmList;  // null when none
};

class TFrmSelectZgdjxx : public dialogs::Tfrm_CustomedDlg, public forms::FrmSelectZgdjxxMembers {
public:
  explicit TFrmSelectZgdjxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // One of the two, given before showing.
  void SetSearch(ZgdjxxSearchArguments arguments);
  void SetPickRows(nlohmann::json rows);

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnSearchZgmxtfClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);
  void edtZjhmKeyPress(vcl::TObject* sender, char32_t& key);
  void edtZjhmChange(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& ShownRows() const { return shownRows_; }
  const nlohmann::json& LoadedRows() const { return selection_.loadedRows; }
  const nlohmann::json& Result() const { return result_; }
  bool PickMode() const { return pickMode_; }

protected:
  void LoadLayout() override;
  void WndProc(vcl::TMessage& message) override;

private:
  // select_zgdjxx_search.cpp
  void FillFilterBoxes();
  bool BuildQuery(nlohmann::json& query);
  void Search();
  // The gateway steps of a search; the warning text collects what the user is told afterwards.
  void QueryAndJoin(common::TWaitHint& hint, std::string& warning);
  void ShowFiltered(const nlohmann::json& query);
  std::string ChosenCode(const controls::TNuvComboBox& box) const;

  // select_zgdjxx_grid.cpp
  void CreateGrid();
  void SetUpGridEvents();
  void ClearGrid();
  void FillGrid();
  void MergeGroupCells();
  void LinkCheckBoxes(int row, bool checked);
  bool RowsTicked(nlohmann::json& rows) const;

  bool pickMode_ = false;
  bool area31_ = false;
  ZgdjxxSearchArguments arguments_;
  ZgdjxxSelection selection_;
  nlohmann::json shownRows_ = nlohmann::json::array();
  nlohmann::json result_ = nlohmann::json::array();
  grid::TAdvStringGrid* grid_ = nullptr;
};

// The query mode; true with the chosen rows, false when cancelled.
bool SelectZgdjxx(const ZgdjxxSearchArguments& arguments, nlohmann::json& rows);
// The pick mode over the given rows; true with the chosen rows.
bool ViewZgdjxx(const nlohmann::json& given, nlohmann::json& rows);

}  // namespace velquor
