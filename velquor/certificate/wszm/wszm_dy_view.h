#pragma once
// TFrmWszmDy (menu code 01-12-02-00): tax-payment certificates (not printed) issued for the first time.
// A search asks the gateway for the paid fee items of every unit number of the company in a range of fee
// periods and lists them by e-tax-slip number; "开具" issues the certificates of one slip, renders,
// seals and stamps each into a PDF under the name the user chose, and opens them. The re-issue view
// renders on a hidden instance of this form.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/FrmWszmDy_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/certificate/certificate_pdf.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kWszmIssueMenuCode[] = "01-12-02-00";
inline constexpr char kWszmPzzlDm[] = "000005013";
inline constexpr char kWszmLcswsxDm[] = "LCSXA071006005";

class TFrmWszmDy : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmWszmDyMembers {
public:
  TFrmWszmDy(vcl::TComponent* owner, const std::string& params);
  explicit TFrmWszmDy(vcl::TComponent* owner) : TFrmWszmDy(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  // A click on a data cell: column 0 issues the certificates of the row's slip.
  void GridClickCell(int row, int col);

  // Loads the fee items of the chosen range; false (told in an info box) when a request failed.
  bool LoadCertificateRows(const std::string& waitText);

  // The steps that turn one certificate into a finished PDF (certificate_pdf.h, certificate_seal.h,
  // title_image.h), on this form's report state.
  bool RenderCertificatePdf(const std::string& pdfPath, const std::string& printCount, const std::string& taxOffice,
                            const nlohmann::json& certificate, std::string& error, bool merged);
  bool SealCertificatePdf(const std::string& pdfPath, const std::string& taxOffice, std::string& error);
  void StampTitleImage(const std::string& pdfPath);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Rows() const { return rows_; }
  const std::string& AreaCode() const { return area_; }
  bool Region37() const { return area_ == "37"; }

private:
  // The grid (wszm_dy_grid.cpp).
  void CreateGrid();
  void FillGrid();
  void ClearGrid();
  // Issuing (wszm_dy_issue.cpp).
  void IssueRowSlip(int row);
  int QueryMaxDetailCount(const std::string& taxOffice);
  void IssueCertificates(const nlohmann::json& groups, const std::string& dzsphm, bool merged,
                         const std::string& target, const std::string& taxOffice);
  void IssueByServerFiles(const std::string& dzsphm, const std::string& taxOffice);
  void ReportIssueFailures(size_t groups, size_t succeeded, const std::vector<std::string>& reasons,
                           const std::string& dzsphm);
  std::vector<std::string> CompanyUnits();

  std::string area_;
  nlohmann::json rows_ = nlohmann::json::array();
  std::string fkssqq_;
  std::string fkssqz_;
  std::vector<std::string> units_;
  bool unitsBuilt_ = false;
  grid::TAdvStringGrid* grid_ = nullptr;
  std::unique_ptr<TWszmCertificatePdf> pdf_;
};

}  // namespace velquor
