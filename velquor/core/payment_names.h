#pragma once
// The names the payment dialogs show for the codes of an arrears row, from the host's code tables;
// "" when a table or the code is missing.

#include <string>

namespace velquor {

std::string TaxOfficeName(const std::string& swjgDm);
std::string AgencyName(const std::string& sbjbjgDm);
// The name of a tax-office acceptor code.
std::string AcceptorName(const std::string& swjgslrDm);
// The name of an insurance-type code.
std::string XzlxName(const std::string& xzlxDm);
// Level 0 the levy item, level 1 its sub-item.
std::string LevyItemName(const std::string& zsxmDm, const std::string& zspmDm, int level);
// The name of a levy detail at the level (0 the item, 1 the sub-item, 2 the sub-sub-item).
std::string LevyDetailName(const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm, int level);
// The insurance type the agency's levy detail maps to.
std::string InsuranceTypeName(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                              const std::string& zszmDm);

}  // namespace velquor
