#pragma once
// TFrmCjdwcbdjxxCx (menu code 01-06-15-00): the insured registrations of the company's construction
// projects as the company service keeps them, page by page, filtered by unit, agency and project;
// refreshed from the tax side ("更新"), exported to a workbook, and a registration's delays and added
// amounts shown on a click of its row.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmCjdwcbdjxxCx_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kCjdwcbdjxxCxMenuCode[] = "01-06-15-00";

class TFrmCjdwcbdjxxCx : public Tfrm_PageViewBase, public forms::FrmCjdwcbdjxxCxMembers {
public:
  TFrmCjdwcbdjxxCx(vcl::TComponent* owner, const std::string& params);
  explicit TFrmCjdwcbdjxxCx(vcl::TComponent* owner) : TFrmCjdwcbdjxxCx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnUpdateClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Registrations() const { return registrations_; }
  // A click on a cell of a data row of the page: the registration's details.
  void ShowDetails(int row);

private:
  void CreateGrid();
  void LoadFilters();
  void Query();
  // The workbook at the new file (cjdwcbdjxx_export.cpp); false with the error text.
  bool Export(const std::string& file, std::string& error);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json registrations_ = nlohmann::json::array();
};

}  // namespace velquor
