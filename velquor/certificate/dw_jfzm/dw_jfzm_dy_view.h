#pragma once
// TFrmDwJfzmDy (menu code 01-12-04-00): the unit payment certificate. The company asks the company service
// for its own payment records of a range of fee months and/or payment days, narrows them to one collecting
// tax office and one unit number, ticks records page by page and prints them as a certificate (preview
// with the office's seal picture, or a PDF sealed by the area's e-seal), or, with the history switch,
// exports them to a spreadsheet.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmDwJfzmDy_members.h"
#include "rtl/memory_stream.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace report {
class TfrxComponent;
}

namespace velquor {

inline constexpr char kDwJfzmDyMenuCode[] = "01-12-04-00";

struct TextDatasetReport;

class TFrmDwJfzmDy : public Tfrm_PageViewBase, public forms::FrmDwJfzmDyMembers {
public:
  TFrmDwJfzmDy(vcl::TComponent* owner, const std::string& params);
  explicit TFrmDwJfzmDy(vcl::TComponent* owner) : TFrmDwJfzmDy(owner, "") {}
  ~TFrmDwJfzmDy() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void cbbSwjgChange(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;
  // Printing and the spreadsheet (dw_jfzm_dy_print.cpp).
  void btnPrintClick(vcl::TObject* sender);
  void btnExportExcelClick(vcl::TObject* sender);

  // The records to print: every shown record when the header box is ticked, else the ticked rows of the
  // page, in row order.
  nlohmann::json CollectTickedRows() const;
  // One tax office per certificate where the area asks it (the selected office becomes the first row's);
  // false after the warning.
  bool CheckSingleTaxOffice(const nlohmann::json& rows);
  // The certificate's dataset rows (one object per row, the report's field names); the total in cents.
  static nlohmann::json CertificateRows(const nlohmann::json& rows, int64_t& totalCents);
  // The certificate of rows as a PDF at path (its folder made), sealed by the area's e-seal; false with
  // the reason.
  bool MakeSealedPdf(const nlohmann::json& rows, const std::string& path, std::string& error);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& AllRecords() const { return records_; }
  const nlohmann::json& ShownRecords() const { return shown_; }
  const std::string& SelectedTaxOffice() const { return taxOffice_; }

private:
  // The query (dw_jfzm_dy_view.cpp): the checked bounds, false after the warning.
  bool ReadBounds(std::string& fkssqq, std::string& fkssqz, std::string& jfrqq, std::string& jfrqz);
  bool PayerKinds(nlohmann::json& kinds);
  void ClearForQuery();
  void TakeRecords(const nlohmann::json& fetched);
  // The grid (dw_jfzm_dy_grid.cpp).
  void InitGrid();
  void ResetGrid();
  void FillFilterLists();
  void ApplyFilter();
  void AppendRow(nlohmann::json& record, int64_t number);
  void UpdateOutputButtons();
  // The report (dw_jfzm_dy_print.cpp).
  bool LoadCertificateReport(TextDatasetReport& certificate, const nlohmann::json& rows, std::string& error);
  void FillReportObject(report::TfrxComponent& component);
  void FetchSealPicture();
  void PrintByPreview(const nlohmann::json& rows);

  std::string area_;
  bool history_ = false;
  bool zjdzqz_ = false;
  nlohmann::json records_ = nlohmann::json::array();
  nlohmann::json shown_ = nlohmann::json::array();
  std::string taxOffice_;
  std::string unit_;
  int64_t totalCents_ = 0;
  rtl::MemoryStream seal_;
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
