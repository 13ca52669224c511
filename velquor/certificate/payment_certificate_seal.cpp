/*
 * Puts the electronic seal on a finished certificate PDF by passing its path to the seal service
 * operation that fits the area. Both entry points gather path, office, djxh and office codes in
 * one SealTarget, try the national seal, and only then go through the area codes. Some areas need
 * a seal id fetched before their operation can be called. The keyword depends on the certificate
 * as well as the area: area "65" gets kStampKeyword for an employee and kIssuerKeyword for the
 * unit.
 */
#include "velquor/certificate/payment_certificate_seal.h"

#include "common/service_accessors.h"
#include "rtl/strings.h"
#include "velquor/certificate/certificate_seal.h"
#include "velquor/core/seal_utils.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kIssuerKeyword[] = "开具机关（盖章）";
constexpr char kCodedIssuerKeyword[] = "code:开具机关（盖章）";
constexpr char kStampKeyword[] = "（盖章）";
constexpr char kPlainKeyword[] = "盖章";

// What every seal operation is given about the company and the office.
struct SealTarget {
  std::string path;
  std::string office;
  std::string djxh;
  std::string codes;
};

// The office codes are worked out for every target, though only areas "61", "21", "42" and "36"
// pass them on.
SealTarget TargetOf(const std::string& path, const std::string& office) {
  return {path, office, common::GetIKjywrInfo()->GetDjxh(), TSealUtils::TaxOfficeCodes(office)};
}

bool NationalSeal(const SealTarget& target, std::string& error) {
  return common::GetISealService()->synZjdzqz(target.path, kStampKeyword, TSealUtils::TaxOfficeChain(target.office),
                                              error);
}

bool XinjiangSeal(const SealTarget& target, const char* keyword, std::string& error) {
  return common::GetISealService()->synxJJfzmDzqz(target.djxh, TSealUtils::ProvincialTaxOffice(target.office),
                                                  win::ExtractFileName(target.path), target.path, keyword, error);
}

// The seals that take the office codes: areas "21", "42" and "36".
bool CodesSeal(const std::string& area, const SealTarget& target, const char* liaoningKeyword, std::string& error) {
  // The last return stands for area "36" by elimination, so call this only after IsCodesArea has
  // said yes; another area would get that seal. The keyword parameter reaches area "21" alone.
  auto seals = common::GetISealService();
  if (area == "21") return seals->synLndzqz(target.path, liaoningKeyword, target.codes, error);
  if (area == "42") return seals->synHbdzqz(target.path, kPlainKeyword, target.codes, error);
  return seals->synJxdzqz(target.path, kStampKeyword, target.codes, error);
}

bool IsCodesArea(const std::string& area) { return area == "21" || area == "42" || area == "36"; }

}  // namespace

bool SealEmployeeCertificatePdf(const std::string& pdfPath, const std::string& areaCode, const std::string& taxOffice,
                                std::string& error) {
  const SealTarget target = TargetOf(pdfPath, taxOffice);
  // Tested before the areas, so no seal id is fetched and areas without an operation of their own
  // are sealed too.
  if (common::GetISyspzxxIntf()->IsZjdzqz()) return NationalSeal(target, error);
  auto seals = common::GetISealService();
  std::string sealId;
  std::string sealOffice;
  // Only these three areas need a seal id here. A failed fetch returns with its reason in error
  // before any seal operation has been called.
  if (areaCode == "51" || areaCode == "31" || areaCode == "52") {
    if (!FetchSealId(taxOffice, target.djxh, sealId, sealOffice, error)) return false;
  }
  if (areaCode == "51") return seals->synScdzqz(target.djxh, pdfPath, kIssuerKeyword, sealId, error);
  if (areaCode == "31") return seals->synDzjkgz(target.djxh, pdfPath, kCodedIssuerKeyword, sealId, error);
  // This operation takes the office that came with the seal id, not taxOffice.
  if (areaCode == "52") return seals->synGzdzqz(sealOffice, "", sealId, kStampKeyword, pdfPath, target.djxh, error);
  if (areaCode == "61") return seals->dzqz61(kStampKeyword, pdfPath, target.djxh, target.codes, error);
  if (areaCode == "65") return XinjiangSeal(target, kStampKeyword, error);
  if (IsCodesArea(areaCode)) return CodesSeal(areaCode, target, kIssuerKeyword, error);
  return true;
}

bool SealUnitCertificatePdf(const std::string& pdfPath, const std::string& areaCode, const std::string& taxOffice,
                            std::string& error) {
  const SealTarget target = TargetOf(pdfPath, taxOffice);
  if (common::GetISyspzxxIntf()->IsZjdzqz()) return NationalSeal(target, error);
  auto seals = common::GetISealService();
  if (areaCode == "11") {
    // The first seven characters of the office code are kept and four zeros added: "11101081234"
    // becomes "11101080000".
    return seals->synBjJfzmDzqz(target.djxh, rtl::Copy(taxOffice, 1, 7) + "0000", win::ExtractFileName(pdfPath),
                                pdfPath, "开具机关", error);
  }
  if (areaCode == "65") return XinjiangSeal(target, kIssuerKeyword, error);
  std::string sealId;
  std::string sealOffice;
  // Area "22" shares the operation of "52" here; in the employee's function it reaches the final
  // return and gets no area seal.
  if (areaCode == "52" || areaCode == "22") {
    if (!FetchSealId(taxOffice, target.djxh, sealId, sealOffice, error)) return false;
    return seals->synGzdzqz(sealOffice, "", sealId, kIssuerKeyword, pdfPath, target.djxh, error);
  }
  if (areaCode == "31") {
    // Without a seal the certificate is still handed out, unsealed and without a message.
    if (!FetchSealId(taxOffice, target.djxh, sealId, sealOffice, error)) return true;
    return seals->synDzjkgz(target.djxh, pdfPath, kCodedIssuerKeyword, sealId, error);
  }
  if (IsCodesArea(areaCode)) return CodesSeal(areaCode, target, kIssuerKeyword, error);
  return true;
}

}  // namespace velquor
