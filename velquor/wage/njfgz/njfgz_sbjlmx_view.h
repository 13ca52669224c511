#pragma once
// TfrmNjfgz_sbjlmx ("员工缴费工资申报", view "mirex_view_01-03-03-00"): what happened to each employee of
// one wage declaration (the parameter "yblsh"), person by person or, for a declaration by insurance type,
// person and type by type: wages, effective months, result and failure reason. It counts successes and
// failures, filters, pages and exports the rows into a workbook made from a template. The row layout is
// a strategy chosen by the record's declaration mode.

#include <memory>
#include <string>

#include "forms/frmNjfgz_sbjlmx_members.h"
#include "host/njfgz_intf.h"
#include "velquor/core/page_view_base.h"

namespace velquor {

class TNjfgz_sbjlmxProxy;

inline constexpr char kNjfgzSbjlmxMenuCode[] = "01-03-03-00";

class TfrmNjfgz_sbjlmx : public Tfrm_PageViewBase, public forms::frmNjfgz_sbjlmxMembers {
public:
  TfrmNjfgz_sbjlmx(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_sbjlmx(vcl::TComponent* owner) : TfrmNjfgz_sbjlmx(owner, "") {}
  ~TfrmNjfgz_sbjlmx() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);
  void edtZjhmEnter(vcl::TObject* sender);
  void edtZjhmExit(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;
  void Query();

  // What the strategies work with.
  host::InjfgzIntf& Wages() { return *wages_; }
  host::Injfgz_jlItem& Record() { return *record_; }
  const std::string& Yblsh() const { return yblsh_; }
  host::Injfgz_qc& Condition() { return *condition_; }
  TNjfgz_sbjlmxProxy& Strategy() { return *strategy_; }

private:
  void ShowTotals();
  void ShowEffectivePeriod();
  void LayoutHint();

  rtl::ComPtr<host::InjfgzIntf> wages_;
  rtl::ComPtr<host::Injfgz_jlItem> record_;
  rtl::ComPtr<host::Injfgz_qc> condition_;
  std::unique_ptr<TNjfgz_sbjlmxProxy> strategy_;
  std::string yblsh_;
  bool singlePeriod_ = false;
  bool expanded_ = true;
};

}  // namespace velquor
