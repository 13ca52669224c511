/*
 * Looks an area code up in fixed lists to choose how a payment certificate is printed; an area
 * that is not listed gets false. For the PDF and the seal picture, area "4403" follows zjdzqz
 * instead: set, it makes the PDF; unset, it prints the picture. Separately, a set of records is
 * scanned for a second collecting office. The functions share no state and need no order of calls.
 */
#include "velquor/certificate/payment_certificate_areas.h"

#include <algorithm>
#include <initializer_list>

#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// The whole code must match: "2102" is not found through "21", so each needs its own entry.
bool OneOf(const std::string& area, std::initializer_list<const char*> areas) {
  return std::any_of(areas.begin(), areas.end(), [&](const char* code) { return area == code; });
}

constexpr int kArea32OfficeLength = 5;

}  // namespace

bool EmployeeCertificateOneOffice(const std::string& area) {
  return OneOf(area, {"51", "32", "61", "4403", "31", "34", "2102", "65", "52", "42", "21", "36"});
}

bool EmployeeCertificatePrintsPdf(const std::string& area, bool zjdzqz) {
  if (area == "4403") return zjdzqz;
  return OneOf(area, {"51", "31", "61", "21", "65", "52", "42", "36"});
}

bool EmployeeCertificateSealPicture(const std::string& area, bool zjdzqz) {
  if (area == "4403") return !zjdzqz;
  return OneOf(area, {"32", "33", "34", "2102"});
}

bool UnitCertificateOneOffice(const std::string& area) {
  return OneOf(area, {"11", "22", "31", "52", "65", "32", "4403", "34", "2102", "42", "21", "36"});
}

bool UnitCertificatePrintsPdf(const std::string& area, bool zjdzqz) {
  if (area == "4403") return zjdzqz;
  return OneOf(area, {"52", "65", "22", "11", "31", "21", "42", "36"});
}

std::string SealPictureKind(const std::string& area) { return area == "2102" ? "03" : ""; }

// No records count as one office, with office left empty; on false it still holds the first
// record's code. In area "32", "1320100" and "1320199" agree through "13201"; elsewhere they
// differ.
bool RecordsOfOneOffice(const nlohmann::json& records, const std::string& area, std::string& office) {
  office.clear();
  bool first = true;
  for (const auto& record : records) {
    const std::string code = rtl::JsonMemberText(record, "zsswjgDm");
    if (first) {
      office = code;
      first = false;
      continue;
    }
    const bool same = area == "32" ? rtl::SameText(rtl::Copy(code, 1, kArea32OfficeLength),
                                                   rtl::Copy(office, 1, kArea32OfficeLength))
                                   : rtl::SameText(code, office);
    if (!same) return false;
  }
  return true;
}

}  // namespace velquor
