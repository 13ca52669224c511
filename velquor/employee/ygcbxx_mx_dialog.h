#pragma once
// TfrmYgcbxxMx ("职工参保明细"): one employee's insurance registrations per unit, agency and type, with the
// special categories that applied, split into their periods unless the compatibility switch is on.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frmYgcbxxMx_members.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

// 1: the insured detail; 0: the stopped-payment detail.
enum class TYgcbxxMxMode { Stopped = 0, Insured = 1 };

class TfrmYgcbxxMx : public dialogs::Tfrm_CustomedDlg, public forms::frmYgcbxxMxMembers {
public:
  explicit TfrmYgcbxxMx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetInput(nlohmann::json person, nlohmann::json registrations, TYgcbxxMxMode mode);
  grid::TAdvStringGrid& Grid() { return *grid_; }
  // Fills the labels and the grid (what the start message does).
  void Fill();
  void FillGrid(bool hideStopped);

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void chkShowAllClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;

protected:
  void LoadLayout() override;

private:
  void InitGrid();
  void ResetGrid();
  void WriteRow(int row, const nlohmann::json& piece, const char* unitKey, const char* categoryKey);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json person_;
  nlohmann::json registrations_ = nlohmann::json::array();
  nlohmann::json periods_ = nlohmann::json::array();
  TYgcbxxMxMode mode_ = TYgcbxxMxMode::Insured;
  bool compatible_ = false;
};

void ShowYgcbxxMx(const nlohmann::json& person, const nlohmann::json& registrations, TYgcbxxMxMode mode);

}  // namespace velquor
