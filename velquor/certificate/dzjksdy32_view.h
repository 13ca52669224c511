#pragma once
// TFrmDzjksdy32 (menu code 01-06-14-00): electronic payment documents. Lists the payer's payments of a
// span of fee months through the payment-document component, page by page, and prints the ticked lines of
// the page as one PDF document that the user saves and that is then opened.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmDzjksdy32_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kDzjksdy32MenuCode[] = "01-06-14-00";

class TFrmDzjksdy32 : public Tfrm_PageViewBase, public forms::FrmDzjksdy32Members {
public:
  TFrmDzjksdy32(vcl::TComponent* owner, const std::string& params);
  explicit TFrmDzjksdy32(vcl::TComponent* owner) : TFrmDzjksdy32(owner, "") {}
  ~TFrmDzjksdy32() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnPrintClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Result() const { return result_; }
  // The records of the ticked lines of the page on screen, in row order.
  nlohmann::json ChosenRecords() const;

private:
  void CreateGrid();
  void ClearGrid();
  // Moves the printed document to a file the user chooses and opens it; the temporary file goes.
  void SaveDocument(const std::string& temporary);

  nlohmann::json result_ = nlohmann::json::array();
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
