/*
 * Opens the view on the current month, checks the picked months and queries the fee lines.
 * FormCreate builds the grid and sets both months before FormShow runs the first query, so that
 * query has valid bounds and somewhere to put its result. The bounds last accepted stay in query_,
 * from which the list is refreshed after printing.
 */
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"

#include "common/payment_voucher_store_accessor.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDzjfpzDy_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "velquor/certificate/picked_month.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/core/month_bounds.h"

namespace velquor {

namespace {

constexpr int kVoucherConditionsExpandedHeight = 126;
constexpr int kHintHidePause = 10000;

// Runs before main during static initialisation, so the view can be found by its menu code without
// anyone calling this file.
[[maybe_unused]] const bool dzjfpzDyViewRegistered = [] {
  RegisterViewClass(&TFrmDzjfpzDy::StaticClass(), ViewId(kDzjfpzDyMenuCode));
  return true;
}();

}  // namespace

TFrmDzjfpzDy::TFrmDzjfpzDy(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmDzjfpzDy(*this);
}

TFrmDzjfpzDy::~TFrmDzjfpzDy() = default;

const TViewClass& TFrmDzjfpzDy::StaticClass() {
  static const auto cls = MakeViewClass<TFrmDzjfpzDy>("TFrmDzjfpzDy", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmDzjfpzDy::FormCreate(vcl::TObject*) {
  // The setting belongs to the Application, so hints stay for ten seconds in the whole program and
  // not just in this view.
  vcl::Application->SetHintHidePause(kHintHidePause);
  CreateGrid();
  const std::string month = rtl::FormatDateTime("yyyy-mm", rtl::Now());
  dtFkssqq->SetText(month);
  dtFkssqz->SetText(month);
}

void TFrmDzjfpzDy::FormShow(vcl::TObject*) { QueryVouchers(); }

void TFrmDzjfpzDy::btnSearchClick(vcl::TObject*) { QueryVouchers(); }

bool TFrmDzjfpzDy::QueryVouchers() {
  // Built in a local object and copied to query_ only after every check, so a refused search
  // leaves the earlier bounds for the refresh.
  nlohmann::json query = nlohmann::json::object();
  const std::string start = PickedMonthText(*dtFkssqq);
  if (start.empty()) {
    common::Warn("请选择起始日期");
    return false;
  }
  query["fkssqq"] = FirstDayOfMonth(start);
  const std::string end = PickedMonthText(*dtFkssqz);
  if (end.empty()) {
    common::Warn("请选择结束日期");
    return false;
  }
  // February 2024 would end on the 29th, so the last month is covered in full.
  query["fkssqz"] = LastDayOfMonth(end);
  // Comparing text is enough for months written yyyy-mm: "2023-09" sorts before "2023-10". Equal
  // months are allowed.
  if (end < start) {
    common::Warn("起始日期不能大于结束日期。");
    return false;
  }
  query_ = query;
  auto store = common::GetIPaymentVoucherStore();
  nlohmann::json lines;
  // On failure the store's own text is shown and the rows already in the grid stay.
  if (!store->QueryDzjfpz(query_, lines)) {
    std::string error;
    store->GetErrorText(error);
    common::Warn(error);
    return false;
  }
  ShowQueried(std::move(lines));
  return true;
}

void TFrmDzjfpzDy::lblExpandClick(vcl::TObject*) {
  // Tag 1 means unfolded. Any other value counts as folded, so the click unfolds the panel.
  const bool expand = lblExpand->Tag() != 1;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlHead->SetHeight(expand ? kVoucherConditionsExpandedHeight : kFoldedConditionPanelHeight);
}

void TFrmDzjfpzDy::pnlHeadPaint(vcl::TObject*) { PaintConditionPanel(*pnlHead, *lblExpand); }

}  // namespace velquor
