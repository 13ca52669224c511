#pragma once
// TFrmDzjfpzDy (menu code 01-06-07-00): electronic payment vouchers. Lists the company's paid fee lines of
// a range of fee months; the user ticks runs of one e-tax slip, and the ticked lines are gathered into
// numbered, signed vouchers (voucher_grouping.h) that are rendered one PDF each and handed to the payment
// manager, or, in area 4403, shown together in one preview and recorded. The voucher print records view
// uses the same form as a read-only line list and as the engine that prints a recorded voucher again.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmDzjfpzDy_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace host {
struct IProgressView;
}
namespace report {
class TfrxComponent;
}

namespace velquor {

struct PaidLine;

inline constexpr char kDzjfpzDyMenuCode[] = "01-06-07-00";

class TFrmDzjfpzDy : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmDzjfpzDyMembers {
public:
  TFrmDzjfpzDy(vcl::TComponent* owner, const std::string& params);
  explicit TFrmDzjfpzDy(vcl::TComponent* owner) : TFrmDzjfpzDy(owner, "") {}
  ~TFrmDzjfpzDy() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  // Printing (dzjfpz_dy_print.cpp).
  void btnPrintClick(vcl::TObject* sender);

  // The query of the months picked; false after its warning.
  bool QueryVouchers();
  // A read-only list of the lines: no query panel, no print button, no check boxes.
  void ShowAsDetailList(const nlohmann::json& lines);
  // Renders the current voucher into a PDF in the Temp folder and hands it to the payment manager;
  // false with the failure kept in the voucher ("errmsg").
  bool PrintVoucherPdf(host::IProgressView* progress, int step);
  // Shows the vouchers in one preview (area 4403); false after the warning.
  bool PreviewVouchers4403(const nlohmann::json& vouchers);
  // The vouchers of the ticked lines, numbered from the payment manager's counter and signed.
  nlohmann::json MakeVouchers();

  nlohmann::json& CurrentVoucher() { return voucher_; }
  void SetCurrentVoucher(const nlohmann::json& voucher) { voucher_ = voucher; }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Lines() const { return lines_; }
  // The template of the area's vouchers under the sub-application's folder.
  static std::string GetTemplatePath();

private:
  // The grid (dzjfpz_dy_grid.cpp).
  void CreateGrid();
  // Keeps the answer's lines for printing and shows them.
  void ShowQueried(nlohmann::json lines);
  void FillGrid(const std::vector<PaidLine>& lines);
  void MergeSlipRows(const std::vector<PaidLine>& lines);
  bool AnyLineTicked() const;
  // The report's memos from the current voucher.
  void FillVoucherMemo(report::TfrxComponent& component);
  void PrintAll(nlohmann::json& vouchers);
  void OpenPrinted(const nlohmann::json& vouchers);
  void Requery();

  nlohmann::json query_ = nlohmann::json::object();
  nlohmann::json lines_ = nlohmann::json::array();
  nlohmann::json voucher_ = nlohmann::json::object();
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
