// The filter lists of TFrmSbfDzxxCx and its reset: the unit, agency and levy lists cascade as in the
// payable-fee view; the insurance types are the company's entries named by the insurance-type table; the
// arrival marks are fixed.

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/query/company_choices.h"
#include "velquor/query/dzxx/dzxx_view.h"
#include "velquor/query/levy_choices.h"

namespace velquor {

void TFrmSbfDzxxCx::FillInsuranceTypes() {
  const host::CodeList entries = common::GetICompanyService()->GetInsuranceTypes();
  if (entries.empty()) return;
  CodeNames table;
  for (const std::string& entry : entries) {
    table.codes.push_back(entry);
    table.names.push_back(CodeName(common::GetDictXzlx, entry));
  }
  FillChoiceCombo(*cbbXzlxdm, table);
}

void TFrmSbfDzxxCx::FillArrivalMarks() {
  FillChoiceCombo(*cbbDzzt, CodeNames{{"0", "1", "2", "9"}, {"未到账", "已足额到账", "未足额到账", "到账失败"}});
}

void TFrmSbfDzxxCx::cbbDwsbbmChange(vcl::TObject*) {
  FillUnitAgencyChoices(*cbbSbjbjg, ChosenUnitNumber(*cbbDwsbbm));
  cbbSbjbjgChange(nullptr);
}

void TFrmSbfDzxxCx::cbbSbjbjgChange(vcl::TObject*) {
  if (showXzlx_) return;
  FillLevyItemList(*cbbZsxmdm, ChoiceCode(*cbbSbjbjg), ChosenUnitNumber(*cbbDwsbbm));
  cbbZsxmdmChange(nullptr);
}

void TFrmSbfDzxxCx::cbbZsxmdmChange(vcl::TObject*) {
  FillLevySubItemList(*cbbZspmdm, ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbSbjbjg), ChosenUnitNumber(*cbbDwsbbm));
  cbbZspmdmChange(nullptr);
}

void TFrmSbfDzxxCx::cbbZspmdmChange(vcl::TObject*) {
  FillLevySubSubItemList(*cbbZszmdm, ChoiceCode(*cbbZsxmdm), ChoiceCode(*cbbZspmdm), ChoiceCode(*cbbSbjbjg),
                         ChosenUnitNumber(*cbbDwsbbm));
}

void TFrmSbfDzxxCx::btnResetClick(vcl::TObject*) {
  SetMonths(0);
  for (controls::TNuvComboBox* box : {cbbDwsbbm, cbbZsxmdm, cbbDzzt, cbbXzlxdm}) {
    if (box->Items().Count() > 0) box->SetItemIndex(0);
  }
  for (controls::TNuvComboBox* box : {cbbSbjbjg, cbbZspmdm, cbbZszmdm}) WithdrawChoices(*box);
}

}  // namespace velquor
