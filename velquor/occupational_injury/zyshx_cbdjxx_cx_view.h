#pragma once
// TFrmZyshxCbdjxxCx (menu code 01-06-16-00): the platform enterprise's occupational-injury insured
// registrations as the company service keeps them, filtered by unit number and agency and shown page by
// page from the last query; refreshed from the tax side ("更新") and exported whole to a workbook.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmZyshxCbdjxxCx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kZyshxCbdjxxCxMenuCode[] = "01-06-16-00";

class TFrmZyshxCbdjxxCx : public Tfrm_PageViewBase, public forms::FrmZyshxCbdjxxCxMembers {
public:
  TFrmZyshxCbdjxxCx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZyshxCbdjxxCx(vcl::TComponent* owner) : TFrmZyshxCbdjxxCx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void cbbDwbhChange(vcl::TObject* sender);
  void btnUpdateClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }

private:
  void CreateGrid();
  void FillUnits();
  void FillAgencies();
  void Query();
  bool Export(const std::string& file, std::string& error);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json registrations_ = nlohmann::json::array();
};

}  // namespace velquor
