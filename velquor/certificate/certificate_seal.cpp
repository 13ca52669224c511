/*
 * Puts the electronic seal on a rendered certificate by handing the PDF's path to the seal
 * service. The national switch is tested first and takes one common operation; otherwise the area
 * picks the operation, after a seal id has been fetched for the areas that need one. An area with
 * no branch counts as success and leaves the file alone. Failures return false, with the text
 * passed through error.
 */
#include "velquor/certificate/certificate_seal.h"

#include "common/service_accessors.h"
#include "rtl/strings.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/payment_names.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kOfficeSealKeyword[] = "税务机关（盖章）";
constexpr char kSealKeyword[] = "盖章";
constexpr int kGuangxiSealSize = 100;
constexpr int kShanxiPzhmLength = 30;

// This list must match the branches of SealByArea that pass sealId: an area missing here would
// send an empty id.
bool NeedsSealId(const std::string& area) {
  for (const char* code : {"63", "51", "52", "22", "31", "45"}) {
    if (area == code) return true;
  }
  return false;
}

std::string NewUniqueId() {
  std::string id;
  common::GetIBaseFuncs()->NewUniqueId(id);
  return id;
}

bool SealByArea(const std::string& file, const std::string& area, const std::string& office, const std::string& djxh,
                const std::string& sealId, const std::string& sealOffice, std::string& error) {
  auto seals = common::GetISealService();
  const std::string offices = TSealUtils::TaxOfficeCodes(office);
  if (area == "14") {
    // The service gets a fresh number for each call, cut to its first 30 characters; rtl::Copy
    // counts from 1.
    return seals->synSxdzqz(djxh, office, "Z99001004", rtl::Copy(NewUniqueId(), 1, kShanxiPzhmLength), file, error,
                            "SBF.SYWT", "pdf");
  }
  if (area == "63") return seals->synQhdzqz(djxh, sealOffice, "02", sealId, kOfficeSealKeyword, file, error);
  if (area == "51") return seals->synScdzqz(djxh, file, "（盖章）", sealId, error);
  if (area == "52") return seals->synGzdzqz(office, "", sealId, kOfficeSealKeyword, file, djxh, error);
  if (area == "22") return seals->synGzdzqz(office, "", sealId, kSealKeyword, file, djxh, error);
  if (area == "65") {
    return seals->synxJJfzmDzqz(djxh, TSealUtils::ProvincialTaxOffice(office), win::ExtractFileName(file), file,
                                kOfficeSealKeyword, error);
  }
  if (area == "43") return seals->synHndzqz(file, kOfficeSealKeyword, offices, error);
  if (area == "61") return seals->dzqz61(kOfficeSealKeyword, file, djxh, offices, error);
  if (area == "31") return seals->synDzjkgz(djxh, file, "code:税务机关（盖章）", sealId, error);
  if (area == "45") {
    return seals->synGxDzqz(djxh, file, kOfficeSealKeyword, sealId, kGuangxiSealSize, kGuangxiSealSize, error);
  }
  if (area == "11") {
    // Keeps the first seven characters of the office and ends with four zeros: "11234567890"
    // becomes "11234560000".
    return seals->synBjJfzmDzqz(djxh, rtl::Copy(office, 1, 7) + "0000", win::ExtractFileName(file), file, "税务机关",
                                error);
  }
  if (area == "50") {
    // This operation has no error parameter, so the text is fetched from the service afterwards;
    // with no error object the text is empty.
    if (seals->synCqdzqz(file, office, "wszm")) return true;
    rtl::ComPtr<common::IErrorInfo> last;
    seals->GetErrorInfo(last);
    error = last ? last->GetMessage() : std::string();
    return false;
  }
  if (area == "21") return seals->synLndzqz(file, kSealKeyword, offices, error);
  if (area == "42") return seals->synHbdzqz(file, kSealKeyword, offices, error);
  if (area == "36") return seals->synJxdzqz(file, kSealKeyword, offices, error);
  // Codes are compared whole, so 2102 does not take the branch of 21 and ends here; its seal is
  // printed as a picture.
  return true;
}

}  // namespace

bool FetchSealId(const std::string& taxOffice, const std::string& djxh, std::string& sealId, std::string& sealOffice,
                 std::string& error) {
  if (!common::GetISealService()->GetSealIdByNet(TSealUtils::TaxOfficeCodes(taxOffice), djxh, sealId, sealOffice,
                                                 error)) {
    return false;
  }
  // A call that succeeds but names no seal is still a failure, as the area's operation could not
  // be given an id.
  if (sealId.empty()) {
    error = TaxOfficeName(taxOffice) + "找不到对应的签章信息。";
    return false;
  }
  return true;
}

bool SealCertificatePdf(const std::string& pdfPath, const std::string& areaCode, const std::string& taxOffice,
                        std::string& error) {
  if (common::GetISyspzxxIntf()->IsZjdzqz()) {
    return common::GetISealService()->synZjdzqz(pdfPath, kSealKeyword, TSealUtils::TaxOfficeChain(taxOffice), error);
  }
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  std::string sealId;
  std::string sealOffice;
  if (NeedsSealId(areaCode) && !FetchSealId(taxOffice, djxh, sealId, sealOffice, error)) return false;
  return SealByArea(pdfPath, areaCode, taxOffice, djxh, sealId, sealOffice, error);
}

}  // namespace velquor
