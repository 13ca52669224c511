#pragma once
// Which tax offices' seals a printed document may carry, by region, and the seal picture itself from
// Carravel's seal service. Candidate lists are JSON arrays of tax-office codes, most specific first; the
// superior office of a code is the member "sjdm" of its row in the tax-office table.

#include <string>

#include "vcl/graphics/picture_limits.h"

namespace rtl {
class Stream;
}  // namespace rtl

namespace velquor {

// A seal is a small picture; one claiming more is refused before it is decoded.
inline constexpr vcl::PictureCap kSealPictureCap{int64_t{1} << 22};  // 2048 x 2048

class TSealUtils {
public:
  // The picture of the first candidate with a seal into stream (emptied first). Candidates by the
  // picture's own regional rules; a failure is logged and answered with its error text.
  static bool GetSealPicture(const std::string& swjgDm, const std::string& ywlx, std::string& error,
                             rtl::Stream* stream);
  static std::string TaxOfficeCodes(const std::string& swjgDm);
  // Region "31" seals with the office alone.
  static std::string TaxOfficeCodesForRegion(const std::string& swjgDm);
  static std::string SingleTaxOfficeCode(const std::string& swjgDm);
  // The code and its superior offices, up to 101 of them.
  static std::string TaxOfficeChain(const std::string& swjgDm);
  // The office's provincial office (a code ending in "0000"), or the code itself when none is reached.
  static std::string ProvincialTaxOffice(const std::string& swjgDm);
};

}  // namespace velquor
