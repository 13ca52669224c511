#pragma once
// The reminder dialogs over the declaration manager's detail records (special-category changes, pending
// matters of the unit): the records are fetched after the dialog shows, listed in a house grid and
// exported under a free name. TReminderDetailDlg holds what the two share.

#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/ReminderDetailDlg_members.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

class TReminderDetailDlg : public dialogs::Tfrm_CustomedDlg, public forms::ReminderDetailDlgMembers {
public:
  TReminderDetailDlg(vcl::TComponent* owner, const char* layoutName, std::span<const common::TGridTitle> titles,
                     const char* proposedFile);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void WndProc(vcl::TMessage& message) override;
  void btnExportClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);

  void SetReminderParam(const std::string& param) { param_ = param; }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  // Fetches the records and fills the grid; on the manager's failure warns and closes the dialog.
  void LoadRecords();
  // Writes every grid row, titles included, into a new copy of the general export template under a free
  // name made from file; the name written, or "" after the warning.
  std::string ExportTo(const std::string& file);

protected:
  // Writes the rows of the records (the grid is inside its update bracket).
  virtual void FillGrid(const nlohmann::json& records) = 0;
  void SetCells(int row, const std::vector<std::string>& texts);

  grid::TAdvStringGrid* grid_ = nullptr;
  const char* layoutName_;
  bool centreSerial_ = false;

private:
  std::span<const common::TGridTitle> titles_;
  const char* proposedFile_;
  std::string param_;
};

// The special-category changes of the unit's employees ("ygcbrytslbbg_tx").
class TFrmYgcbrytlsbBgxx : public TReminderDetailDlg {
public:
  explicit TFrmYgcbrytlsbBgxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void FormDestroy(vcl::TObject* sender) override;

protected:
  void LoadLayout() override;
  void FillGrid(const nlohmann::json& records) override;
};

// The unit's pending matters ("dwztdbxx_tx").
class TFrmDwztdbxx : public TReminderDetailDlg {
public:
  explicit TFrmDwztdbxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
  void FillGrid(const nlohmann::json& records) override;
};

void ShowYgcbrytlsbBgxx(const std::string& param);
void ShowDwztdbxx(const std::string& param);

}  // namespace velquor
