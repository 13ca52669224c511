#pragma once
// The paid fee items a certificate is issued for, as the issue view collects, groups and files them.

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// Appends to rows every object of the reply whose unit number "_" agency is one of the company's keys and
// whose levy "_" slip identifier (zsuuid_spuuid) is not yet taken; the key is then taken.
void AppendAnsweredRows(const nlohmann::json& reply, const std::set<std::string>& companyKeys,
                        std::set<std::string>& taken, nlohmann::json& rows);

// The rows cut, in order, into consecutive groups of at most maximum rows (below 1: no limit).
nlohmann::json SplitIntoGroups(const nlohmann::json& rows, int maximum);

// The e-tax-slip number of a row and whether a row belongs to a slip (case ignored).
bool RowOfSlip(const nlohmann::json& row, const std::string& dzsphm);
bool SlipListed(const nlohmann::json& rows, const std::string& dzsphm);
void RemoveSlipRows(nlohmann::json& rows, const std::string& dzsphm);

// The chosen name with its extension made exactly ".pdf".
std::string WithPdfExtension(const std::string& chosen);
// Certificate j of one issue: j = 0 the chosen file, later the chosen name without its extension and
// "(n).pdf" with the first n from 1 that no file has yet.
std::string CertificateTargetPath(const std::string& chosen, size_t j);

// The proposed name of a slip's certificate file; the slip number passes through FileNamePart, so that it
// cannot lead the file elsewhere.
std::string ProposedCertificateName(const std::string& dzsphm);

}  // namespace velquor
