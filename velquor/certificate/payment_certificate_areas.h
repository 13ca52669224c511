#pragma once
// What the company's area decides for the employee and unit payment certificates: whether one certificate may hold
// the records of one collecting tax office only, whether "打印" makes a sealed PDF or opens the preview,
// and whether the office's seal picture is printed on it.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

bool EmployeeCertificateOneOffice(const std::string& area);
bool EmployeeCertificatePrintsPdf(const std::string& area, bool zjdzqz);
// The unit's certificate prints the seal picture in the same areas.
bool EmployeeCertificateSealPicture(const std::string& area, bool zjdzqz);
bool UnitCertificateOneOffice(const std::string& area);
bool UnitCertificatePrintsPdf(const std::string& area, bool zjdzqz);
// The business kind the seal picture is asked with: "03" in area "2102".
std::string SealPictureKind(const std::string& area);

// Whether every record names the first one's "zsswjgDm" (any case; in area "32" its first five characters
// only); office becomes the first record's office.
bool RecordsOfOneOffice(const nlohmann::json& records, const std::string& area, std::string& office);

}  // namespace velquor
