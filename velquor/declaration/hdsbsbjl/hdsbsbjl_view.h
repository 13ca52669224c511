#pragma once
// TFrmHdsbsbjl ("申报记录", menu codes 01-04-02-00 and 01-06-03-00): the company's stored declaration
// records of a declaration-date range, page by page, with their declaration, payment and arrival states.
// From a row the user opens the declaration's details, reads a failure, pays or voids the record. Only
// the IDs of the whole result are held; a page's records are fetched when it is shown, kept as the
// manager answered them (for the clicks that hand a record back) and read once into typed rows.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmHdsbsbjl_members.h"
#include "velquor/core/page_view_base.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "win/messages.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TLabel;
class TTimer;
}  // namespace vcl
namespace controls {
class TBrelPanel;
class TjwQuillonDateEdit;
class TNuvComboBox;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

inline constexpr char kSbjlMenuCodes[2][12] = {"01-04-02-00", "01-06-03-00"};
// Reloads the current page.
inline constexpr win::UINT kSbjlReloadMessage = 668;

class TFrmHdsbsbjl : public Tfrm_PageViewBase, public forms::FrmHdsbsbjlMembers {
public:
  TFrmHdsbsbjl(vcl::TComponent* owner, const std::string& params);
  explicit TFrmHdsbsbjl(vcl::TComponent* owner) : TFrmHdsbsbjl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }


  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void NuvSpeedButton1Click(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const SbjlSwitches& Switches() const { return switches_; }
  const nlohmann::json& Condition() const { return condition_; }
  bool Refreshed() const { return refreshed_; }
  void GridClickCell(int row, int col);

private:
  // Creation and the query (hdsbsbjl_view.cpp).
  void ReadSwitches();
  bool CheckCondition();
  void Query();
  void RefreshStates();
  // The grid (hdsbsbjl_grid.cpp).
  void CreateGrid();
  void SetUpColumns();
  void SetUpCellLook();
  void ClearGrid();
  void FillRows();
  void ReadPageRows();
  void WriteRow(int row, const nlohmann::json& record, bool actions);
  void OpenDetail(const nlohmann::json& record);
  void OpenPayment();
  bool IsLink(int row, int col) const;
  // The shown row's fields and its record in the answer; null outside the page.
  const SbjlRecordFields* FieldsOfRow(int row) const;
  nlohmann::json* RecordOfRow(int row);

  // A page row: the fields it shows, and where its record stands in the manager's answer.
  struct PageRow {
    SbjlRecordFields fields;
    size_t answerIndex = 0;
  };

  grid::TAdvStringGrid* grid_ = nullptr;
  SbjlSwitches switches_;
  bool refreshed_ = false;
  bool inClick_ = false;
  nlohmann::json condition_;
  std::vector<std::string> ids_;
  nlohmann::json answer_ = nlohmann::json::array();
  std::vector<PageRow> rows_;  // newest first
};

}  // namespace velquor
