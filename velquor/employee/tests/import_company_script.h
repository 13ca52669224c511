#pragma once
// The company-service script of the registration import's tests and benchmark: one tax office in normal
// state with the old-age and unemployment registrations of unit 44030012345.

namespace velquor::testing {

inline constexpr char kImportCompanyScript[] = R"({
  "GetTaxOfficeCodes": {"out": {"codes": ["14403050000"]}},
  "GetTaxpayerState": {"out": {"state": "03"}},
  "GetUnitRegistrations": {"out": {"registrations": [
    {"sbjbjgDm": "440305000", "xzlxDm": "110", "dwbh": "44030012345", "ksjfny": "2020-01"},
    {"sbjbjgDm": "440305000", "xzlxDm": "210", "dwbh": "44030012345", "ksjfny": "2020-01"}]}}})";

}  // namespace velquor::testing
