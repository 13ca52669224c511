#pragma once
// TfrmNjfgz_sbjl ("缴费工资申报记录", view "mirex_view_01-03-02-00"): every kind's wage declarations page by
// page, from the wage services' records. It synchronises the records of the date range and queries them
// at its start; with "autoresponse" = "1" it counts down and fetches the results of the records in
// process by itself; "查看" opens a declaration's details.

#include <string>

#include "forms/frmNjfgz_sbjl_members.h"
#include "host/njfgz_intf.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace controls {
class TjwQuillonDateEdit;
}  // namespace controls

namespace velquor {

inline constexpr char kNjfgzSbjlMenuCode[] = "01-03-02-00";

class TfrmNjfgz_sbjl : public Tfrm_PageViewBase, public forms::frmNjfgz_sbjlMembers {
public:
  TfrmNjfgz_sbjl(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_sbjl(vcl::TComponent* owner) : TfrmNjfgz_sbjl(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnGetRespClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;
  void Query();
  void RecordClicked(int row);

  grid::TAdvStringGrid& Grid() { return *grid_; }
  host::Injfgz_jlItems& Records() { return *records_; }

private:
  void CreateGrid();
  void ResetFilters();
  void SyncRecords();
  void FetchResults();
  void CountDownAndFetch();
  std::string DateText(controls::TjwQuillonDateEdit& edit) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::InjfgzIntf> wages_;
  rtl::ComPtr<host::Injfgz_qc> condition_;
  rtl::ComPtr<host::Injfgz_jlItems> records_;
  bool autoResponse_ = false;
  bool fetchResults_ = false;
  bool expanded_ = true;
};

}  // namespace velquor
