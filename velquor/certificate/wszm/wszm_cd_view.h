#pragma once
// TFrmWszmCd (menu code 01-12-03-00): tax-payment certificates issued before, re-issued (补开). A search
// lists the re-issuable slips of a range of issue dates and shows the voided certificates of that range
// in TfrmYzfWszmXx; "补开" re-issues one slip's certificates and writes them as the issue view does, on a
// hidden issue form; the first certificate that fails stops the rest.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmWszmCd_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kWszmReissueMenuCode[] = "01-12-03-00";

class TFrmWszmCd : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmWszmCdMembers {
public:
  TFrmWszmCd(vcl::TComponent* owner, const std::string& params);
  explicit TFrmWszmCd(vcl::TComponent* owner) : TFrmWszmCd(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void GridClickCell(int row, int col);

  void SearchReissueRows();

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Rows() const { return rows_; }

private:
  void CreateGrid();
  void FillGrid();
  void ReissueByServerFiles(const std::string& dzsphm, const std::string& taxOffice);
  void ReissueCertificates(const nlohmann::json& selection, const std::string& dzsphm, const std::string& target,
                           const std::string& taxOffice);

  std::string area_;
  nlohmann::json rows_ = nlohmann::json::array();
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
