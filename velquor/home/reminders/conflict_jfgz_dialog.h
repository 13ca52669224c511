#pragma once
// TFrmConflictJfgz ("提示"): the employees the wage check found with more than one contribution wage for
// the same month of the same unit, page by page, exportable to a workbook. ShowConflictJfgz opens it from
// the unit's result file (the home page's "jfgzyc4403" reminder).
// Part of the home page (menu code 01-01-01-00).

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmConflictJfgz_members.h"
#include "velquor/core/page_dlg_base.h"

namespace velquor {

class TFrameDataGridView;

inline constexpr int kConflictColumnCount = 10;
inline constexpr char kConflictExportTemplate[] = "Templates\\Export\\单位参保信息表.xls";

// The ten texts of a record as the grid and the export show them, the serial first.
std::array<std::string, kConflictColumnCount> ConflictRowTexts(const nlohmann::json& record, int64_t serial);

class TFrmConflictJfgz : public TFrmPageDlgBase, public forms::FrmConflictJfgzMembers {
public:
  explicit TFrmConflictJfgz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TFrameDataGridView* fgvList = nullptr;

  void SetRecords(nlohmann::json records);
  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnExportClick(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  // Writes every record into a copy of the template made as the file; false after the warning.
  bool ExportToFile(const std::string& file);

private:
  nlohmann::json records_ = nlohmann::json::array();
};

// The "result" array of the current unit's result file; false when the file is missing or unreadable,
// or holds no such array.
bool LoadConflictRecords(nlohmann::json& records);
// Lists the records of the current unit's result file; shows nothing when LoadConflictRecords fails.
void ShowConflictJfgz();
void ShowConflictJfgzList(const nlohmann::json& records);

}  // namespace velquor
