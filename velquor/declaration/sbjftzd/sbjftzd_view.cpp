/*
 * Drives a query screen that turns a date range and a chain of code boxes into a condition, and
 * lists the records that match it. FormCreate sets defaults and starts a one-shot timer, FormShow
 * fills the first boxes, and the timer then runs the opening search through the same handler as
 * the button. A search checks the criteria, clears the grid and calls QueryRecords, which
 * synchronises the years not yet in years_, refreshes the pending payment states and only then
 * queries into records_. That order matters because the condition filters on jkzt, the state that
 * the refresh updates.
 */
#include "velquor/declaration/sbjftzd/sbjftzd_view.h"

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSbjftzddy_bind.h"
#include "host/typed_tables_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/declaration_date_span.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/widgets/top_splash.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_names.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// The variable exists only for its initialiser, which registers the view under its menu code at
// program start, before a menu can ask for it.
[[maybe_unused]] const bool sbjftzdViewRegistered = [] {
  RegisterViewClass(&TFrmSbjftzddy::StaticClass(), ViewId(kSbjftzdMenuCode));
  return true;
}();

// Used both by FormCreate and by the expand toggle, so a header opened again gets back the height
// it started with.
constexpr int kNoticeQueryHeaderHeight = 195;
constexpr const char* kPagingControls[] = {"lblCountPerPage", "pnlPageInfo", "cbbPageSize", "edtPageSize",
                                           "btnSetPageSize"};

// "请选择" then the names of the codes; a failed list leaves the box as it was.
void FillCodeChoices(controls::TNuvComboBox& box, bool loaded, const host::CodeList& codes,
                     const std::function<std::string(const std::string&)>& nameOf) {
  // Returning before Clear keeps the old names, codes and selection together when the service call
  // fails.
  if (!loaded) return;
  box.Items().Clear();
  box.Items().Add(kChooseText);
  rtl::StringList related;
  // The blank code pairs with the prompt at index 0, so names and codes share one index. The
  // single code 10201 gives two items and the related list "", "10201"; without the blank, each
  // name would stand for the code after it.
  related.Add("");
  for (const std::string& code : codes) {
    box.Items().Add(nameOf(code));
    related.Add(code);
  }
  box.SetRelateItems(related);
  box.SetItemIndex(0);
  AdjustComboDropWidth(box);
}

// Passes loaded as true with no codes, because false would leave the old list in place. The box
// ends with the prompt alone, whose related code is blank, so it adds no criterion.
void EmptyChoices(controls::TNuvComboBox& box) {
  FillCodeChoices(box, true, {}, [](const std::string& code) { return code; });
  box.SetEnabled(false);
}

}  // namespace

TFrmSbjftzddy::TFrmSbjftzddy(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmSbjftzddy(*this);
}

// The local static is built on the first call, so the registration at program start can use it
// whatever the order of the other static objects.
const TViewClass& TFrmSbjftzddy::StaticClass() {
  static const auto cls = MakeViewClass<TFrmSbjftzddy>("TFrmSbjftzddy", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmSbjftzddy::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  for (const char* name : kPagingControls) {
    // A name that is not on the form, or is not a control, gives a null pointer and is skipped.
    if (auto* control = dynamic_cast<vcl::TControl*>(FindComponent(name))) control->SetVisible(false);
  }
  CreateGrid();
  for (controls::TjwQuillonDateEdit* edit : {dtSbrqq, dtSbrqz, dtFkssqq, dtFkssqz}) {
    SetDateEditFont(*edit, "微软雅黑", kHouseDateFontSize, kHouseTextColor);
  }
  dtSbrqq->EditControl().SetReadOnly(true);
  dtSbrqz->EditControl().SetReadOnly(true);
  edtYzpzxh->SetMaxLength(40);
  for (controls::TNuvComboBox* box : {cbbDwsbbm, cbbSbjbjg, cbbZsxmdm, cbbZspmdm, cbbZszmdm}) box->SetItemIndex(0);
  pnlHead->SetHeight(kNoticeQueryHeaderHeight);
  // The handlers ignore their sender, so null is enough here. The defaults must be in place before
  // the timer is enabled, since its tick searches with them.
  btnResetClick(nullptr);
  tmrInit->SetEnabled(true);
}

void TFrmSbjftzddy::FormShow(vcl::TObject*) {
  RunGuarded("TFrmSbjftzddy.FormShow", [this] {
    host::CodeList units;
    auto company = common::GetIKjywrInfo();
    const bool loaded =
        common::GetICompanyService()->GetDwbhStrings(company->GetDjxh(), company->GetZgswjg(), units, "Y");
    FillCodeChoices(*cbbDwsbbm, loaded, units, [](const std::string& code) { return code; });
    // Called by hand to bring the boxes below in line with the new unit list. With the prompt
    // selected it empties the agency box and loads the levy items without a unit.
    cbbDwsbbmChange(nullptr);
  });
}

void TFrmSbjftzddy::tmrInitTimer(vcl::TObject*) {
  // Turned off before the search, so the timer cannot start a second one while the first is
  // running.
  tmrInit->SetEnabled(false);
  btnSearchClick(nullptr);
}

void TFrmSbjftzddy::btnResetClick(vcl::TObject*) {
  const double today = rtl::DateOf(rtl::Now());
  // The default range is one month up to today: on 2026-12-15 it runs from 2026-11-15 to
  // 2026-12-15.
  dtSbrqq->SetDate(rtl::IncMonth(today, -1));
  dtSbrqz->SetDate(today);
  dtFkssqq->SetDate(rtl::IncMonth(today, -1));
  dtFkssqz->SetDate(today);
  // The texts are cleared after the dates are set, so both months end blank, which CheckCriteria
  // accepts as no limit on the period.
  dtFkssqq->SetText("");
  dtFkssqz->SetText("");
  cbbDwsbbm->SetItemIndex(0);
  EmptyChoices(*cbbSbjbjg);
  EmptyChoices(*cbbZspmdm);
  EmptyChoices(*cbbZszmdm);
  cbbZsxmdm->SetItemIndex(0);
  edtYzpzxh->SetText("");
}

// Each list refills only the list right below it.
void TFrmSbjftzddy::cbbDwsbbmChange(vcl::TObject*) {
  const std::string unit = ChosenRelatedCode(*cbbDwsbbm);
  if (unit.empty()) {
    EmptyChoices(*cbbSbjbjg);
  } else {
    auto company = common::GetIKjywrInfo();
    host::CodeList codes;
    const bool loaded = common::GetICompanyService()->GetSbjbjgList(company->GetDjxh(), company->GetZgswjg(), unit, codes);
    common::DictTable agencies;
    common::GetDictSbjbjg(agencies);
    FillCodeChoices(*cbbSbjbjg, loaded, codes, [&](const std::string& code) {
      std::string name;
      // Without a dictionary the name stays blank, but the code still goes into the related list
      // and keeps its index.
      if (agencies) agencies->GetName(code, name);
      return name;
    });
    cbbSbjbjg->SetEnabled(true);
  }
  // Runs on both paths, because the levy items depend on the unit even when none is chosen.
  FillLevyItems();
}

void TFrmSbjftzddy::cbbSbjbjgChange(vcl::TObject*) { FillLevyItems(); }

void TFrmSbjftzddy::FillLevyItems() {
  host::CodeList codes;
  const bool loaded = common::GetICompanyService()->GetZsxmList(common::GetIKjywrInfo()->GetDjxh(), codes,
                                                                ChosenRelatedCode(*cbbSbjbjg),
                                                                ChosenRelatedCode(*cbbDwsbbm));
  // The last argument rises with the depth of the code: 0 here with one code, 1 with two and 2
  // with all three, the unused ones being blank.
  FillCodeChoices(*cbbZsxmdm, loaded, codes, [](const std::string& code) { return LevyDetailName(code, "", "", 0); });
}

void TFrmSbjftzddy::cbbZsxmdmChange(vcl::TObject*) {
  const std::string zsxm = ChosenRelatedCode(*cbbZsxmdm);
  if (zsxm.empty()) return EmptyChoices(*cbbZspmdm);
  host::CodeList codes;
  const bool loaded = common::GetICompanyService()->GetZspmList(common::GetIKjywrInfo()->GetDjxh(), codes,
                                                                ChosenRelatedCode(*cbbSbjbjg),
                                                                ChosenRelatedCode(*cbbDwsbbm), zsxm);
  FillCodeChoices(*cbbZspmdm, loaded, codes, [&](const std::string& code) { return LevyDetailName(zsxm, code, "", 1); });
  cbbZspmdm->SetEnabled(true);
}

void TFrmSbjftzddy::cbbZspmdmChange(vcl::TObject*) {
  const std::string zsxm = ChosenRelatedCode(*cbbZsxmdm);
  const std::string zspm = ChosenRelatedCode(*cbbZspmdm);
  // The service needs both codes to list the level below, so one missing code is enough to empty
  // the box.
  if (zsxm.empty() || zspm.empty()) return EmptyChoices(*cbbZszmdm);
  host::CodeList codes;
  const bool loaded = common::GetICompanyService()->GetZszmList(common::GetIKjywrInfo()->GetDjxh(), zsxm, zspm, codes,
                                                                ChosenRelatedCode(*cbbSbjbjg),
                                                                ChosenRelatedCode(*cbbDwsbbm));
  FillCodeChoices(*cbbZszmdm, loaded, codes,
                  [&](const std::string& code) { return LevyDetailName(zsxm, zspm, code, 2); });
  cbbZszmdm->SetEnabled(true);
}

// Stops at the first broken rule, so the user gets one warning at a time. The comma operator shows
// the warning and then yields false. DateOf drops the time of day, so two moments on the same day
// count as equal.
bool TFrmSbjftzddy::CheckCriteria() {
  const double from = rtl::DateOf(dtSbrqq->Date());
  const double to = rtl::DateOf(dtSbrqz->Date());
  if (to < from) return common::Warn("申报日期起不能大于申报日期止。"), false;
  // The difference is in whole days and the limit itself is allowed: 2025-01-01 to 2026-01-01
  // passes, one day more is refused.
  if (to - from > kMaxDeclarationDateSpanDays) return common::Warn("申报日期跨度不能超过1年。"), false;
  const std::string fromMonth = MonthEditText(*dtFkssqq);
  const std::string toMonth = MonthEditText(*dtFkssqz);
  if (!fromMonth.empty() && toMonth.empty()) return common::Warn("请选择费款所属期止。"), false;
  if (fromMonth.empty() && !toMonth.empty()) return common::Warn("请选择费款所属期起。"), false;
  // By now both months are filled or both are blank. Year-first texts sort in date order, so
  // "2026-01" is less than "2026-03" and a plain string comparison will do.
  if (!fromMonth.empty() && toMonth < fromMonth) return common::Warn("费款所属期起不能大于费款所属期止。"), false;
  return true;
}

void TFrmSbjftzddy::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmSbjftzddy.btnSearchClick", [this] {
    // Checked before ClearGrid, so a refused search leaves the earlier result on the screen.
    if (!CheckCriteria()) return;
    ClearGrid();
    std::string error;
    bool found = false;
    ShowTopSplash("查询中，请稍候");
    for (controls::TNuvSpeedButton* button : {btnSearch, btnExport, btnReset, btnPrint}) button->SetEnabled(false);
    try {
      found = QueryRecords(error);
    } catch (...) {
      btnSearch->SetEnabled(true);
      btnReset->SetEnabled(true);
      HideTopSplash();
      throw;
    }
    // Only these two come back on; export and print stay off until lines are ticked.
    btnSearch->SetEnabled(true);
    btnReset->SetEnabled(true);
    HideTopSplash();
    // False means that a step of the query failed, not that nothing matched; an empty result
    // returns true and shows no message.
    if (!found) common::Warn(error);
  });
}

bool TFrmSbjftzddy::QueryRecords(std::string& error) {
  auto manager = common::GetIHdsbMgr();
  const double from = rtl::DateOf(dtSbrqq->Date());
  const double to = rtl::DateOf(dtSbrqz->Date());
  // Takes whole calendar years, not the chosen days: 2023-12-20 to 2024-01-10 synchronises 2023
  // and 2024.
  for (int year = rtl::YearOf(from); year <= rtl::YearOf(to); ++year) {
    const std::string text = std::to_string(year);
    if (years_.contains(text)) continue;
    if (!manager->SyncSbjl(text + "-01-01", text + "-12-31", nullptr, 0, "", "")) {
      manager->GetErrorText(error);
      return false;
    }
    // Noted only after success, so a failed year is tried again by the next search while the
    // finished ones are skipped.
    years_.insert(text);
  }
  nlohmann::json pending = nlohmann::json::array();
  if (manager->GetJkztCxList(pending) && pending.is_array()) {
    auto payments = common::GetIPaymentMgr();
    for (const nlohmann::json& record : pending) {
      const std::string voucher = record.is_object() ? record.value("yzpzxh", "") : "";
      nlohmann::json result;
      // One failed state query ends the search before any record is read, so the list is not built
      // on states that are only partly refreshed.
      if (!payments->QueryJkzt(voucher, result, nullptr, 0)) {
        payments->GetErrorText(error);
        return false;
      }
      manager->UpdateJkzt(voucher, result);
    }
  }
  nlohmann::json records = nlohmann::json::array();
  if (manager->QuerySbjlByCondition(Condition(), records) && records.is_array()) {
    records_ = nlohmann::json::array();
    for (nlohmann::json& record : records) {
      // Entries that are not objects are dropped, so the code that reads records_ can look up
      // fields by name. Moving is fine as the local array is not read again.
      if (record.is_object()) records_.push_back(std::move(record));
    }
    if (!records_.empty()) FillGrid();
  }
  return true;
}

// sbzt and jkzt are fixed and the rest comes from the controls. Every key is sent each time, with
// a blank string where the user chose nothing.
nlohmann::json TFrmSbjftzddy::Condition() const {
  return {{"sbzt", "1"},
          {"jkzt", "0"},
          {"sbrqq", rtl::FormatDateTime("yyyy-mm-dd", dtSbrqq->Date())},
          {"sbrqz", rtl::FormatDateTime("yyyy-mm-dd", dtSbrqz->Date())},
          {"fkssqq", MonthEditText(*dtFkssqq)},
          {"fkssqz", MonthEditText(*dtFkssqz)},
          {"dwbh", ChosenRelatedCode(*cbbDwsbbm)},
          {"sbjbjgDm", ChosenRelatedCode(*cbbSbjbjg)},
          {"zsxmDm", ChosenRelatedCode(*cbbZsxmdm)},
          {"zspmDm", ChosenRelatedCode(*cbbZspmdm)},
          {"zszmDm", ChosenRelatedCode(*cbbZszmdm)},
          {"yzpzxh", rtl::Trim(edtYzpzxh->Text())}};
}

void TFrmSbjftzddy::lblExpandClick(vcl::TObject*) {
  ToggleQueryHeader(*lblExpand, *pnlHead, kNoticeQueryHeaderHeight, kQueryHeaderCollapsedHeight);
}

void TFrmSbjftzddy::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

}  // namespace velquor
