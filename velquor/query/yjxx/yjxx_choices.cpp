// The cascading filter lists of TFrmSbfYjxxcx and its reset. A failing lookup leaves its list as it was
// and answers the company service's text, which the view does not show.

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/query/company_choices.h"
#include "velquor/query/levy_choices.h"
#include "velquor/query/yjxx/yjxx_view.h"

namespace velquor {

std::string TFrmSbfYjxxcx::FillUnitNumbers() { return FillUnitNumberList(*cbbDwsbbm); }

std::string TFrmSbfYjxxcx::FillAgencies(const std::string& unit) { return FillUnitAgencyChoices(*cbbSbjbjg, unit); }

std::string TFrmSbfYjxxcx::FillLevyItems(const std::string& agency, const std::string& unit) {
  return FillLevyItemList(*cbbZsxmdm, agency, unit);
}

std::string TFrmSbfYjxxcx::FillLevySubItems() {
  return FillLevySubItemList(*cbbZspmdm, ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbSbjbjg),
                                ChosenUnitNumber(*cbbDwsbbm));
}

std::string TFrmSbfYjxxcx::FillLevySubSubItems() {
  return FillLevySubSubItemList(*cbbZszmdm, ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbZspmdm), ChoiceCode(*cbbSbjbjg),
                                   ChosenUnitNumber(*cbbDwsbbm));
}

std::string TFrmSbfYjxxcx::FillInsuranceTypes() { return FillInsuranceTypeEntryList(*cbbXzlxdm); }

void TFrmSbfYjxxcx::FillStates() {
  FillChoiceCombo(*cbbSjclzt, CodeNames{{"00", "01", "02", "04", "06"},
                                        {"初始", "申报中", "申报成功", "核销", "批扣清册生成"}});
}

void TFrmSbfYjxxcx::cbbDwsbbmChange(vcl::TObject*) {
  const std::string unit = ChosenUnitNumber(*cbbDwsbbm);
  FillAgencies(unit);
  FillLevyItems(ChoiceCode(*cbbSbjbjg), unit);
}

void TFrmSbfYjxxcx::cbbSbjbjgChange(vcl::TObject*) {
  FillLevyItems(ChoiceCode(*cbbSbjbjg), ChosenUnitNumber(*cbbDwsbbm));
}

void TFrmSbfYjxxcx::cbbZsxmdmChange(vcl::TObject*) { FillLevySubItems(); }

void TFrmSbfYjxxcx::cbbZspmdmChange(vcl::TObject*) { FillLevySubSubItems(); }

// The insurance type narrows the levy codes below the item, as the sub-item does.
void TFrmSbfYjxxcx::cbbXzlxdmChange(vcl::TObject*) { FillLevySubSubItems(); }

void TFrmSbfYjxxcx::btnResetClick(vcl::TObject*) {
  SetMonthsToDefault();
  for (controls::TNuvComboBox* box : {cbbDwsbbm, cbbZsxmdm, cbbSjclzt, cbbXzlxdm}) {
    if (box->Items().Count() > 0) box->SetItemIndex(0);
  }
  for (controls::TNuvComboBox* box : {cbbSbjbjg, cbbZspmdm, cbbZszmdm}) WithdrawChoices(*box);
}

}  // namespace velquor
