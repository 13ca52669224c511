/*
 * Filters, groups and removes certificate rows held as JSON arrays, and forms the names of the PDF
 * files. The functions keep no state of their own: the caller passes in the rows and the set of
 * items already taken, and both grow from one answer to the next.
 */
#include "velquor/certificate/wszm_rows.h"

#include <cctype>

#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/file_names.h"
#include "velquor/core/payment_json.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr int kNoLimit = 9999999;

}  // namespace

void AppendAnsweredRows(const nlohmann::json& reply, const std::set<std::string>& companyKeys,
                        std::set<std::string>& taken, nlohmann::json& rows) {
  if (!reply.is_array()) return;
  for (const auto& row : reply) {
    if (!row.is_object()) continue;
    const std::string unitKey = rtl::JsonMemberText(row, "sbh") + "_" + rtl::JsonMemberText(row, "sbjbjgdm");
    if (companyKeys.count(unitKey) == 0) continue;
    // insert reports whether the pair of ids is new; a repeated one is skipped, even if it came
    // with an earlier reply.
    if (!taken.insert(rtl::JsonMemberText(row, "zsuuid") + "_" + rtl::JsonMemberText(row, "spuuid")).second) continue;
    rows.push_back(row);
  }
}

nlohmann::json SplitIntoGroups(const nlohmann::json& rows, int maximum) {
  // A maximum below 1 counts as no limit. Five rows with a maximum of 2 give groups of 2, 2 and 1;
  // no rows give no groups.
  const size_t size = static_cast<size_t>(maximum < 1 ? kNoLimit : maximum);
  nlohmann::json groups = nlohmann::json::array();
  for (const auto& row : rows) {
    if (groups.empty() || groups.back().size() >= size) groups.push_back(nlohmann::json::array());
    groups.back().push_back(row);
  }
  return groups;
}

bool RowOfSlip(const nlohmann::json& row, const std::string& dzsphm) {
  return rtl::SameText(rtl::JsonMemberText(row, "dzsphm"), dzsphm);
}

bool SlipListed(const nlohmann::json& rows, const std::string& dzsphm) {
  for (const auto& row : rows) {
    if (RowOfSlip(row, dzsphm)) return true;
  }
  return false;
}

void RemoveSlipRows(nlohmann::json& rows, const std::string& dzsphm) {
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& row : rows) {
    if (!RowOfSlip(row, dzsphm)) kept.push_back(row);
  }
  rows = std::move(kept);
}

std::string WithPdfExtension(const std::string& chosen) {
  // "slip" and "slip.txt" both become "slip.pdf".
  return win::ExtractFileExt(chosen) == ".pdf" ? chosen : win::ChangeFileExt(chosen, ".pdf");
}

std::string CertificateTargetPath(const std::string& chosen, size_t j) {
  if (j == 0) return chosen;
  const std::string stem = win::ChangeFileExt(chosen, "");
  // The number comes from the files on disk, not from j: with "a(1).pdf" present the result is
  // "a(2).pdf". Each file must therefore be written before the next path is requested.
  for (int n = 1;; ++n) {
    const std::string candidate = stem + "(" + std::to_string(n) + ").pdf";
    if (!win::FileExists(candidate)) return candidate;
  }
}

std::string ProposedCertificateName(const std::string& dzsphm) { return "完税证明（" + FileNamePart(dzsphm) + "）.pdf"; }

}  // namespace velquor
