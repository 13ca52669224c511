/*
 * Swaps the djxh, and optionally the kjywrbm, in the company info after saving its state as JSON,
 * which the destructor loads back.
 */
#include "carravel/system/company_of_call.h"

#include "common/service_accessors.h"

namespace carravel {

CompanyOfCall::CompanyOfCall(const std::string& djxh) : info_(common::GetIKjywrInfo()) {
  info_->SaveToJson(saved_);
  info_->SetDjxh(djxh);
}

// Once the delegated constructor has finished, the destructor will run even if SetKjywrbm throws.
CompanyOfCall::CompanyOfCall(const std::string& djxh, const std::string& kjywrbm) : CompanyOfCall(djxh) {
  info_->SetKjywrbm(kjywrbm);
}

CompanyOfCall::~CompanyOfCall() { info_->LoadFromJson(saved_); }

}  // namespace carravel
