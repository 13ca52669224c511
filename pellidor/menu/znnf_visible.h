#pragma once
// Whether the intelligent-declaration channel shows for the current company: asked of the system
// configuration with the chains of the company's tax offices, once per company while the plug-in is
// loaded.

#include <string>

#include <nlohmann/json.hpp>

namespace pellidor {

// The code, then its parent ("sjdm" of the tax-office table), the parent's parent ..., at most 21 codes.
// A code the table lacks, or a parent that is empty or "null" (any case), ends the chain.
nlohmann::json BuildTaxOfficeChain(const std::string& code);

// The answer for the current company, from the cache when it has one.
bool ZnnfVisibleForCurrentCompany();

// Empties the cache, as a freshly loaded plug-in has it.
void ForgetZnnfAnswersForTesting();

}  // namespace pellidor
