#pragma once
// TfrmDwtfsqgl ("单位退（抵）费申请", menu codes 01-13-03-00 to -03): the company's refund and offset
// applications as the refund local store keeps them, page by page, with their review and refund states
// refreshed from the gateway when the view opens and at every search the user starts. The function code
// fixes the payer kind and the kind of application for the view's life.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "forms/frmDwtfsqgl_members.h"
#include "velquor/core/page_view_base.h"
#include "velquor/refund/refund_caches.h"
#include "velquor/refund/refund_row_operations.h"
#include "velquor/core/refund_view_mode.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kRefundMenuCodes[4][12] = {"01-13-03-00", "01-13-03-01", "01-13-03-02", "01-13-03-03"};
inline constexpr char kRefundWidthSection[] = "view_frmDwtfsqgl_190";
inline constexpr int kRefundColumnCount = 13;
inline constexpr int kRefundFirstOperationColumn = 9;

// The thirteen column titles with their default widths; the fourth operation column is wider in area "31".
std::vector<common::TGridTitle> RefundColumnTitles(const std::string& area);

class TfrmDwtfsqgl : public Tfrm_PageViewBase, public forms::frmDwtfsqglMembers {
public:
  TfrmDwtfsqgl(vcl::TComponent* owner, const std::string& params);
  explicit TfrmDwtfsqgl(vcl::TComponent* owner) : TfrmDwtfsqgl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Registered by the base; runs the base's creation first.
  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  // With a sender (the user's click) the status refresh runs first, with its splash and messages.
  // Fetches the initialisation once, checks it, lets the user pick the agency and unit, then opens the
  // new-application dialog; the list is searched again when it saved an application.
  void btnNewClick(vcl::TObject* sender);
  void btnQueryClick(vcl::TObject* sender);
  void btnUpdateTfztClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;

  const RefundViewMode& Mode() const { return mode_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& PageRows() const { return rows_; }
  const RefundOperationFlags& OperationFlags() const { return flags_; }

protected:
  void WndProc(vcl::TMessage& message) override;

private:
  void DeferredInit();
  bool FetchInitialisation();
  bool CheckInitList();
  void LoadAttachmentConfig();
  // The hand-over file when there is one, else the silent refresh; then the silent search.
  void TakeHandOverOrRefresh();
  nlohmann::json BuildQuery();
  void Search(bool byUser);

  // refund_list_grid.cpp
  void CreateGrid();
  void SetUpCellEvents();
  void ApplyColumnWidths();
  void ClearGrid();
  void FillRow(const nlohmann::json& row, int gridRow);
  // An operation word clicked: "查看" opens the viewer on the row, the attachment words their dialog.
  void CellClick(int row, int col);
  void RunOperation(const std::string& operation, int gridRow);

  // refund_list_attachments.cpp: on a successful upload the row keeps the uploaded attachments.
  void UploadAttachments(int gridRow);
  void ViewAttachments(int gridRow);
  // refund_list_correction.cpp: a corrected account is stored and taken into the row.
  void CorrectAccount(int gridRow);

  RefundViewMode mode_;
  std::string area_;
  RefundOperationFlags flags_;
  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json query_ = nlohmann::json::object();
  nlohmann::json rows_ = nlohmann::json::array();
  RefundCaches caches_;  // lent to each new-application dialog
  nlohmann::json init_;  // the answer of the first new application's initialisation, kept
};

}  // namespace velquor
