#pragma once
// The reminder dialogs over a list the employee service keeps (retired and retiring employees, failed
// batch debits): every record at once in the grid frame, exportable to a new workbook. TCachedListDlg
// holds what the two share; each dialog names its list, columns, grid layout and proposed file name.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/CachedListDlg_members.h"

namespace velquor {

class TFrameDataGridView;

struct CachedListColumn {
  const char* caption;
  const char* field;
  int width;
  bool centred;
};

struct CachedListKind {
  const char* listName;      // of IEmployeeService.GetCachedList
  const char* gridLayout;    // where the frame keeps its column widths
  const char* proposedFile;  // of the save dialog
  std::vector<CachedListColumn> columns;
  // The texts of one record in column order, the serial (from 1) first.
  std::vector<std::string> (*rowTexts)(const nlohmann::json& record, int serial);
};

class TCachedListDlg : public dialogs::Tfrm_CustomedDlg, public forms::CachedListDlgMembers {
public:
  TCachedListDlg(vcl::TComponent* owner, const CachedListKind& kind);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TFrameDataGridView* fgvList = nullptr;

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnExportClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);
  // Writes the captions and every record into a new copy of the general export template; false with the
  // reason in error.
  bool ExportToFile(const std::string& file, std::string& error);

  const nlohmann::json& Records() const { return records_; }

private:
  const CachedListKind& kind_;
  nlohmann::json records_ = nlohmann::json::array();
};

// Retired and retiring employees ("ltxry_tx").
class TFrmLtxryxx : public TCachedListDlg {
public:
  explicit TFrmLtxryxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
};

// The unit's failed batch debits ("pksb_tx").
class TFrmPksb4403 : public TCachedListDlg {
public:
  explicit TFrmPksb4403(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
};

// The status of a debit: "扣款失败" for "02" (blanks and letter case aside), else "".
std::string DebitStateText(const std::string& clzt);

void ShowLtxryxx();
void ShowPksb4403();

}  // namespace velquor
