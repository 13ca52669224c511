#pragma once
// The collecting tax office of e-tax-slip numbers, asked of the gateway once per slip and kept for the
// life of the process (shared by the issue and the re-issue views; entries are only added).

#include <string>

namespace velquor {

// slips: numbers separated by ","; only those without a kept name are asked for. True with the kept name
// and code of the whole text (empty when none is kept); false with "获取失败：" and the service's text.
// A reply that is no array leaves error "未查询到征收税务机关" and still answers true.
bool LookupTaxOffice(const std::string& slips, std::string& name, std::string& error, std::string& code);

// Forgets every kept office (tests start from an empty cache).
void ForgetTaxOffices();

}  // namespace velquor
