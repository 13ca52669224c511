#pragma once
// TFrmZgfpsbjlMx ("职工分批申报记录明细"): the employees and levy items declared in one batched declaration
// record, filtered by name and document, page by page, and exported to a workbook.
// Opened from the declaration records (menu codes 01-04-02-00 and 01-06-03-00).

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmZgfpsbjlMx_members.h"
#include "velquor/core/page_dlg_base.h"
#include "velquor/widgets/pop_list.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmZgfpsbjlMx : public TFrmPageDlgBase, public forms::FrmZgfpsbjlMxMembers {
public:
  explicit TFrmZgfpsbjlMx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // "导出" drops down the list export and the PDF form.
  controls::TPopControl* btnExportEx = nullptr;
  vcl::TPopupMenu* pmExport = nullptr;

  void SetRecord(int recordId, int sbzt);
  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void N1Click(vcl::TObject* sender);
  // The persons' declaration form of the record through a persons form never shown (zgfpsbjl_mx_print.cpp).
  void btnPrintClick(vcl::TObject* sender);
  void PDF1Click(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Condition() const { return condition_; }

private:
  void CreateGrid();
  void CreateExportMenu();
  void ClearGrid();
  // The list export (zgfpsbjl_mx_export.cpp): "" on success, else the reason.
  std::string ExportList(const std::string& file);
  void PrintPersons(int kind);

  grid::TAdvStringGrid* grid_ = nullptr;
  TPopList exportList_;
  int recordId_ = 0;
  int sbzt_ = -1;
  nlohmann::json condition_ = nlohmann::json::object();
};

// The modal dialog of a batched declaration record (its "ID" and "sbzt").
void ShowZgfpsbjlMx(int recordId, int sbzt);

}  // namespace velquor
