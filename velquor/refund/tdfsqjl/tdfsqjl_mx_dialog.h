#pragma once
// TFrmTdfsqjlMx ("申请明细信息"): the detail lines of one application record, newest period first,
// filtered by months, review result, levy item and sub-item, page by page.

#include <nlohmann/json.hpp>

#include "forms/FrmTdfsqjlMx_members.h"
#include "velquor/core/page_dlg_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmTdfsqjlMx : public TFrmPageDlgBase, public forms::FrmTdfsqjlMxMembers {
public:
  explicit TFrmTdfsqjlMx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetRecord(nlohmann::json record) { record_ = std::move(record); }
  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbZsxmChange(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& ShownDetails() const { return shown_; }

private:
  void CreateGrid();
  void ClearGrid();
  void LoadLevyItems();
  void LoadLevySubItems();

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json record_ = nlohmann::json::object();
  nlohmann::json shown_ = nlohmann::json::array();
};

void ShowTdfsqjlMx(const nlohmann::json& record);

}  // namespace velquor
