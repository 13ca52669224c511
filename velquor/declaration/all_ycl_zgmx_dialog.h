#pragma once
// TFrmAllYclZgmx ("职工未申报明细"): every employee behind the downloaded details of the loaded items, one row
// per employee and period with the payable, reduction and due amounts per insurance type side by side,
// filtered, paged and exported through the declaration manager.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmAllYclZgmx_members.h"
#include "host/company_service_intf.h"
#include "velquor/core/page_dlg_base.h"
#include "velquor/declaration/ycl_zgmx_records.h"
#include "win/messages.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// Posted by the dialog to itself once shown: the load and first search.
inline constexpr win::UINT kAllYclZgmxLoadMessage = 0x8307;

class TFrmAllYclZgmx : public TFrmPageDlgBase, public forms::FrmAllYclZgmxMembers {
public:
  explicit TFrmAllYclZgmx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void WndProc(vcl::TMessage& message) override;
  void cbbDwbhChange(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Query() const { return query_; }

private:
  void CreateGrid();
  void ClearGrid();
  void LoadRecords();
  void Reset(bool search);
  void Search(bool withHint);
  bool CheckMonths(const YclZgmxFilter& filter);
  YclZgmxFilter ReadFilter();

  grid::TAdvStringGrid* grid_ = nullptr;
  host::CodeList xzlxCodes_;
  std::vector<YclRyMx> records_;
  std::vector<size_t> passed_;
  nlohmann::json query_ = nlohmann::json::object();
};

void ShowAllYclZgmx();

}  // namespace velquor
