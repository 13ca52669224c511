/*
 * Gathers in one pass what the refund builders need from the company record, the company service
 * and the clock. The plain values are fixed at that moment, while the two callbacks look up their
 * service again on each call and so hold no service pointer in the facts.
 */
#include "velquor/refund/refund_document_facts.h"

#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"

namespace velquor {

RefundDocumentFacts RefundDocumentFactsFromServices(const std::string& jfrlxDm, const std::string& chosenAgency,
                                                    const std::string& chosenUnit, bool workflow, bool area31) {
  rtl::ComPtr<common::IKjywrInfo> company = common::GetIKjywrInfo();
  rtl::ComPtr<host::ICompanyService> companyService = common::GetICompanyService();
  RefundDocumentFacts facts;
  facts.workflow = workflow;
  facts.area31 = area31;
  facts.jfrlxDm = jfrlxDm;
  facts.djxh = company->GetDjxh();
  facts.zgswjg = company->GetZgswjg();
  facts.nsrsbh = company->GetKjywrbm();
  facts.nsrmc = company->GetKjywrmc();
  // Both lookups take facts.zgswjg, so the company's office has to be read first.
  companyService->GetZgswksDm(facts.zgswjg, jfrlxDm, facts.taxSection);
  companyService->GetXzqhDm(jfrlxDm, facts.zgswjg, chosenUnit, chosenAgency, facts.xzqhDm);
  facts.chosenUnit = chosenUnit;
  facts.today = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now());
  // NewUniqueName of the host's base functions.
  facts.newUniqueName = [] {
    std::string name;
    common::GetIBaseFuncs()->NewUniqueId(name);
    return name;
  };
  facts.warn = [](const std::string& text) { common::GetIUIService()->ShowWarning(text, 0); };
  return facts;
}

}  // namespace velquor
