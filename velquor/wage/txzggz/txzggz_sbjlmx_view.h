#pragma once
// TfrmTxzggz_sbjlmx ("退休职工工资申报记录明细", view "mirex_view_01-03-03-01"): the wage lines of one
// submitted retirees' declaration (the parameter "yblsh"), with the record's effective period above
// them; filtered by name and document, paged, and the page on screen exported. A serial number that
// finds no record leaves an empty record, and the lines come from the retirees' service alone.

#include <string>

#include "forms/frmTxzggz_sbjlmx_members.h"
#include "host/hntxzggz_intf.h"
#include "host/njfgz_intf.h"
#include "velquor/core/page_view_base.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kTxzggzSbjlmxMenuCode[] = "01-03-03-01";

class TfrmTxzggz_sbjlmx : public Tfrm_PageViewBase, public forms::frmTxzggz_sbjlmxMembers {
public:
  TfrmTxzggz_sbjlmx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmTxzggz_sbjlmx(vcl::TComponent* owner) : TfrmTxzggz_sbjlmx(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void edtZjhmEnter(vcl::TObject* sender);
  void edtZjhmExit(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;
  void Query();
  grid::TAdvStringGrid& Grid() { return *grid_; }

private:
  rtl::ComPtr<host::InjfgzIntf> records_;
  rtl::ComPtr<host::IhntxzggzIntf> wages_;
  std::string yblsh_;
  rtl::ComPtr<host::Injfgz_jlItem> record_;
  rtl::ComPtr<host::Ihntxzggz_qc> condition_;
  rtl::ComPtr<host::Ihntxzggz_items> pageRows_;
  grid::TAdvStringGrid* grid_ = nullptr;
  bool expanded_ = true;
};

}  // namespace velquor
