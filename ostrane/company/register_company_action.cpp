/*
 * Builds the parameter text that leads the container into its registration branch, then returns
 * whether that dialog closed with OK.
 */
#include "ostrane/company/register_company_action.h"

#include "ostrane/company/register_form.h"
#include "ostrane/core/flow_view.h"
#include "ostrane/core/ostrane_accessors.h"

namespace ostrane {

bool TRegisterCompanyAction::Execute(const std::string& params) {
  std::string text;
  GetIBaseFuncs()->SetParamValue(text, kFlowTypeKey, "register");
  if (!params.empty()) text += ";" + params;
  return ShowRegisterDialog(text);
}

}  // namespace ostrane
