#pragma once
// The PDF files of issued or re-issued certificates: the name the user picks, one finished file per
// certificate (made in the application's temporary folder, then copied to a name that does not exist yet),
// and the files opened one after the other.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

class TFrmWszmDy;

// Asks for the file of a slip's certificates ("*.pdf", proposed "完税证明（slip）.pdf", extension forced to
// ".pdf"); false when cancelled or when the file exists (a warning "\"path\"已经存在。" then).
bool ChooseCertificateTarget(const std::string& dzsphm, std::string& path);
// The same for any proposed name.
bool ChoosePdfTarget(const std::string& proposedName, std::string& path);

struct CertificateJob {
  std::string djxh;
  std::string dzsphm;
  std::string taxOffice;
  std::string taxOfficeName;
  std::string printCount;
  bool merged = false;
  // The gateway renders and seals (region 37 while "zjdzqz" is off).
  bool gatewayPrints = false;
  bool stampTitle = true;
};

// Certificate j of the job: rendered and sealed on the form (or by the gateway), stamped, then copied to
// target (CertificateTargetPath of the chosen file). The temporary file is gone afterwards either way.
bool WriteCertificateFile(TFrmWszmDy& form, const CertificateJob& job, nlohmann::json certificate, size_t j,
                          const std::string& chosen, std::string& target, std::string& error);

// The office codes an issue or a re-issue sends when the switch "ENABLE_SWRYPZB" is on (the office text
// is then empty); otherwise none, and the office text is the tax office.
nlohmann::json CertificateOfficeCodes(const std::string& taxOffice, std::string& officeText);

// Opens the files with the shell, the PDF reader notice first, 5000 ms apart.
void OpenCertificateFiles(const std::vector<std::string>& files);

}  // namespace velquor
