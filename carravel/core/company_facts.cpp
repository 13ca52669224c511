/*
 * Answers with the thread's pinned facts, or reads the shared company object when none are pinned.
 */
#include "carravel/core/company_facts.h"

#include <utility>

#include "common/service_accessors.h"

namespace carravel {

namespace {

thread_local const CompanyFacts* pinned = nullptr;

}  // namespace

CompanyFacts CurrentCompanyFacts() {
  if (pinned != nullptr) return *pinned;
  const auto company = common::GetIKjywrInfo();
  return {company->GetDjxh(), company->GetKjywrbm(), company->GetZgswjg(), company->GetBsrxm()};
}

// outer_ saves the previous pin before the body replaces it, so nested pins must end in reverse
// order.
PinnedCompany::PinnedCompany(CompanyFacts facts) : facts_(std::move(facts)), outer_(pinned) { pinned = &facts_; }

PinnedCompany::~PinnedCompany() { pinned = outer_; }

}  // namespace carravel
