#pragma once
// What the refund application builders take from the company, the host and the dialog: read once per
// build, so that the builders themselves hold only the rules.

#include <functional>
#include <string>

namespace velquor {

struct RefundDocumentFacts {
  bool workflow = false;  // the workflow refund switch ENABLE_GZLTF
  bool area31 = false;
  std::string jfrlxDm;    // payer kind
  std::string djxh;
  std::string zgswjg;     // competent tax office
  std::string nsrsbh;
  std::string nsrmc;
  std::string taxSection;  // the tax section of the competent tax office and payer kind
  std::string xzqhDm;      // the administrative division of the chosen unit and agency
  std::string chosenUnit;  // the unit number chosen in the picker
  std::string today;       // "yyyy-mm-dd"
  std::function<std::string()> newUniqueName;
  std::function<void(const std::string&)> warn;
};

// The facts from the services: the company, the host's unique names and date, the company service's tax
// section and division, the warning box.
RefundDocumentFacts RefundDocumentFactsFromServices(const std::string& jfrlxDm, const std::string& chosenAgency,
                                                    const std::string& chosenUnit, bool workflow, bool area31);

}  // namespace velquor
