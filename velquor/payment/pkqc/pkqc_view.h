#pragma once
// TFrmSbpkqkcx ("单位待批扣清册查询", menu code 01-12-06-00): the company's batch-deduction lists as the
// assessed-declaration manager keeps them, page by page by condition, downloaded again for a fee-period
// range, voided while their deduction has not succeeded, and exported to a copy of the export workbook.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmSbpkqkcx_members.h"
#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/core/page_view_base.h"

namespace velquor {

class TFrameDataGridView;

inline constexpr char kPkqcMenuCode[] = "01-12-06-00";
inline constexpr char kPkqcExportTemplate[] = "Export\\单位社保费批扣清册.xls";
// Posted to itself when shown: the first load.
inline constexpr win::UINT kPkqcFirstLoad = 0x8307;

class TFrmSbpkqkcx : public Tfrm_PageViewBase, public forms::FrmSbpkqkcxMembers {
public:
  TFrmSbpkqkcx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmSbpkqkcx(vcl::TComponent* owner) : TFrmSbpkqkcx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnSyncClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void cbbDwsbbmChange(vcl::TObject* sender);
  void miSelectedClick(vcl::TObject* sender);
  void miAllClick(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;
  // The grid's "作废" link of a row.
  void VoidRow(int row);

  TFrameDataGridView* DataView() const { return dataView_; }
  const nlohmann::json& Condition() const { return condition_; }

private:
  void CreateDataView();
  void LoadUnitNumbers();
  void BuildCondition();
  void QueryPage(int32_t page);
  // pkqc_actions.cpp
  bool RequestVoid(nlohmann::json& rows, std::string& reason);
  void ExportDatas(bool selectedOnly);

  TFrameDataGridView* dataView_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  rtl::ComPtr<host::IPkqcList> page_;
};

}  // namespace velquor
