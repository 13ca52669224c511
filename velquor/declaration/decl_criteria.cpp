/*
 * Fills, resets and reads the query controls, and passes what was read to the manager to load the
 * undeclared items. The unit list depends on the chosen agency, so it is rebuilt whenever the
 * agency is set here. Entry 0 of the lists built here is 请选择, which is read back as an empty
 * criterion.
 */
#include "velquor/declaration/decl_criteria.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/widgets/month_edits.h"
#include "controls/date_edit.h"
#include "velquor/declaration/trimmed_lines.h"
#include "velquor/widgets/input_combobox.h"

namespace velquor {

namespace {

void SelectFirstEntry(vcl::TCustomComboBox& box) {
  if (box.Items().Count() > 0) box.SetItemIndex(0);
}

}  // namespace

bool HoldsDataSource(host::IHdsbMgr& manager, const std::string& code) {
  std::string text;
  manager.GetSjlyList(text);
  const std::vector<std::string> codes = TrimmedLines(text);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void DeclCriteriaControls::FillAgencies() const {
  FillAgencyChoices(*sbjbjg);
  sbjbjg->SetItemIndex(0);
  AgencyChanged();
  AdjustComboDropWidth(*sbjbjg);
}

void DeclCriteriaControls::AgencyChanged() const {
  nlohmann::json units;
  common::GetICompanyService()->GetDwbhList(ChosenRelatedCode(*sbjbjg), units);
  dwbh->Items().Clear();
  dwbh->Items().Add(kChooseText);
  // An answer that is no array leaves 请选择 as the one entry, and elements that are not strings are
  // skipped.
  if (units.is_array()) {
    for (const nlohmann::json& unit : units) {
      if (unit.is_string()) dwbh->Items().Add(unit.get<std::string>());
    }
  }
  dwbh->SetItemIndex(0);
  AdjustComboDropWidth(*dwbh);
}

void DeclCriteriaControls::FillLists(host::IHdsbMgr& manager) const {
  std::string text;
  manager.GetZjtzlshList(text);
  zjtzlsh->Items().Clear();
  zjtzlsh->Items().Add(kChooseText);
  for (const std::string& line : TrimmedLines(text)) zjtzlsh->Items().Add(line);
  zjtzlsh->SetItemIndex(0);
  AdjustComboDropWidth(*zjtzlsh);
  manager.GetSjlyList(text);
  rtl::StringList related;
  sjly->Items().Clear();
  sjly->Items().Add(kChooseText);
  // The empty code pairs with 请选择 and keeps both lists in step: with codes 01 and 02, entry 2
  // shows the name of 02 and relates to "02".
  related.Add("");
  for (const std::string& code : TrimmedLines(text)) {
    sjly->Items().Add(DataSourceName(code));
    related.Add(code);
  }
  sjly->SetRelateItems(related);
  sjly->SetItemIndex(0);
  AdjustComboDropWidth(*sjly);
}

void DeclCriteriaControls::Reset() const {
  sbjbjg->SetItemIndex(0);
  // Has to follow the agency's reset, or the units would still be those of the agency chosen
  // before.
  AgencyChanged();
  ssqq->SetText("");
  ssqz->SetText("");
  SelectFirstEntry(*zjtzlsh);
  SelectFirstEntry(*sjly);
}

QrsbCriteria DeclCriteriaControls::Read() const {
  QrsbCriteria c;
  c.sbjbjg = ChosenRelatedCode(*sbjbjg);
  c.dwbh = dwbh->ItemIndex() > 0 ? dwbh->Text() : "";
  c.ssqq = MonthOfEdit(*ssqq);
  c.ssqz = MonthOfEdit(*ssqz);
  // Taken from the box's text rather than its index, so the prompt itself must be turned into an
  // empty criterion.
  c.zjtzlsh = rtl::Trim(zjtzlsh->Text());
  if (c.zjtzlsh == kChooseText) c.zjtzlsh.clear();
  c.sjly = ChosenRelatedCode(*sjly);
  return c;
}

void DeclCriteriaControls::Load(host::IHdsbMgr& manager, const QrsbCriteria& c,
                                rtl::ComPtr<host::IRcsbMxItems>& items) const {
  // The criteria are all strings, so a swapped pair would still compile; two empty arguments sit
  // between data source and levy notice.
  manager.LoadUndeclaredItems(items, c.sbjbjg, c.dwbh, c.ssqq, c.sjly, "", "", c.zjtzlsh, c.ssqz);
}

}  // namespace velquor
