/*
 * Fills the drop-downs for agencies, unit numbers and levy items from the company service and
 * reads the choice back. Agency and levy item boxes keep names and codes as parallel lists with
 * "请选择" at index 0, so one index serves both; the unit box is read by its text alone.
 */
#include "velquor/core/agency_choices.h"

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "host/typed_tables_intf.h"
#include "rtl/strings.h"
#include "velquor/core/view_layout.h"

namespace velquor {

void FillAgencyChoices(controls::TNuvComboBox& box) {
  auto company = common::GetIKjywrInfo();
  host::CodeList codes;
  box.Items().Clear();
  rtl::StringList related;
  box.Items().Add(kChooseText);
  related.Add("");
  if (common::GetICompanyService()->GetSbjbjgList(company->GetDjxh(), company->GetZgswjg(), "", codes)) {
    common::DictTable agencies;
    common::GetDictSbjbjg(agencies);
    for (const std::string& code : codes) {
      // A code without a name still gets an empty entry, as skipping it would shift the later
      // names against their codes.
      std::string name;
      if (agencies) agencies->GetName(code, name);
      box.Items().Add(name);
      related.Add(code);
    }
  }
  box.SetRelateItems(related);
}

std::string ChosenRelatedCode(controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  // Index 0 is "请选择", whose related item may be that text itself, so it is never returned as a
  // code.
  return index > 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

void FillUnitChoices(controls::TIntelligentSearch& box, const std::string& agency) {
  box.ClearItems();
  box.AddItem(kChooseText, nullptr);
  nlohmann::json units;
  common::GetICompanyService()->GetDwbhList(agency, units);
  // A reply that is no array leaves only "请选择". Entries that are not strings are skipped, since
  // get<std::string>() would throw on them.
  if (units.is_array()) {
    for (const nlohmann::json& unit : units) {
      if (unit.is_string()) box.AddItem(unit.get<std::string>(), nullptr);
    }
  }
  box.SetText(kChooseText);
}

std::string ChosenUnit(controls::TIntelligentSearch& box) {
  const std::string unit = rtl::Trim(box.Text());
  return unit == kChooseText ? "" : unit;
}

void FillLevyItemChoices(controls::TNuvComboBox& box, const std::string& agency, const std::string& unit) {
  box.Items().Clear();
  box.Items().Add(kChooseText);
  rtl::StringList related;
  related.Add(kChooseText);
  host::CodeList codes;
  if (common::GetICompanyService()->GetZsxmList(common::GetIKjywrInfo()->GetDjxh(), codes, agency, unit)) {
    common::DictTable table;
    common::GetDictZsxm(table);
    rtl::ComPtr<host::IZsxmTable> levyItems = table ? table.As<host::IZsxmTable>() : nullptr;
    for (const std::string& code : codes) {
      std::string name;
      if (levyItems) levyItems->GetZsxmName(code, "", "", 0, name);
      box.Items().Add(name);
      related.Add(code);
    }
  }
  box.SetRelateItems(related);
  box.SetItemIndex(0);
  AdjustComboDropWidth(box);
}

}  // namespace velquor
