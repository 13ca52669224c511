#pragma once
// TFrmZgjfdjjl ("缴费登记记录", page "mirex_view_01-14-02-00"): the submissions of staged registrations,
// one record per tax office, with their processing status. The tax side's feedback for the records that
// await it is fetched silently when the view opens and on request; "查看" opens a record's employees.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/frmZgjfdjjl_members.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

inline constexpr char kZgjfdjjlMenuCode[] = "01-14-02-00";

class TFrmZgjfdjjl : public Tfrm_PageViewBase, public forms::frmZgjfdjjlMembers {
public:
  TFrmZgjfdjjl(vcl::TComponent* owner, const std::string& params);
  explicit TFrmZgjfdjjl(vcl::TComponent* owner) : TFrmZgjfdjjl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnHqfkClick(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  // Column 5 "查看" of a data row opens the record's employees.
  void CellClicked(int col, int row);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& PageRows() const { return rows_; }

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  void CreateGrid();
  nlohmann::json BuildCondition() const;
  // zgjfdjjl_feedback.cpp: asks for the feedback of every record awaiting it; messages only on request.
  void FetchFeedback(bool withMessages);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json rows_ = nlohmann::json::array();
  bool expanded_ = true;
};

}  // namespace velquor
