/*
 * Turns configured attachment rules into values the upload and its dialog can use.
 * LoadAttachmentParams looks up two entries of a parameter list by code, and AttachmentFilter
 * builds the dialog filter from the resulting types. The size limit comes separately from the
 * system configuration, and FormatFileSize words sizes for messages.
 */
#include "velquor/refund/attachment_params.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

constexpr char kTypesCode[] = "SBF00001072021012";
constexpr char kDigestCode[] = "SBF00001072021016";

std::string ParamValue(const nlohmann::json& xtcsList, const char* code) {
  if (!xtcsList.is_array()) return "";
  for (const auto& param : xtcsList) {
    // The first entry with the code wins, even if its value is empty.
    if (RefundPathText(param, "csbm") == code) return RefundPathText(param, "mrz");
  }
  return "";
}

bool Unrestricted(const std::string& types) {
  const std::string trimmed = rtl::Trim(types);
  // Only the whole text lifts the restriction; "pdf,*" is still split into two types.
  return trimmed.empty() || rtl::SameText(trimmed, "null") || trimmed == "*" || trimmed == ".*" || trimmed == "*.*";
}

}  // namespace

AttachmentParams LoadAttachmentParams(const nlohmann::json& xtcsList) {
  AttachmentParams params;
  const std::string types = ParamValue(xtcsList, kTypesCode);
  if (!Unrestricted(types)) {
    params.typesText = types;
    size_t start = 0;
    // The bound includes the end, so "pdf, jpg," gives "pdf", "jpg" and a last empty piece at
    // position 9, which is skipped.
    while (start <= types.size()) {
      const size_t comma = std::min(types.find(',', start), types.size());
      const std::string trimmed = rtl::Trim(std::string_view(types).substr(start, comma - start));
      if (!trimmed.empty()) params.types.push_back(trimmed);
      start = comma + 1;
    }
  }
  const std::string digest = ParamValue(xtcsList, kDigestCode);
  if (rtl::SameText(digest, "MD5") || rtl::SameText(digest, "SHA")) params.digestKind = digest;
  return params;
}

std::string AttachmentFilter(const AttachmentParams& params) {
  // Also taken when the configured text held nothing but commas and blanks.
  if (params.types.empty()) return "文件(*.*)|*.*";
  std::string list;
  for (const std::string& type : params.types) list += (list.empty() ? "*." : ";*.") + type;
  return "附报资料(" + list + ")|" + list;
}

int64_t AttachmentSizeLimit() {
  std::string text;
  common::GetISyspzxxIntf()->GetXtcs("TFSQ_FBZLSC_MAX_SIZE", "", text);
  int64_t limit = 0;
  if (!rtl::TryStrToInt64(rtl::Trim(text), limit) || limit <= 0) return kDefaultAttachmentLimit;
  return limit;
}

std::string FormatFileSize(int64_t bytes) {
  const double megabytes = static_cast<double>(bytes) / 1024 / 1024;
  // The border lies at 10485.76 bytes: 10240 bytes show as 10.00K, 20480 bytes as 0.02M.
  if (megabytes < 0.01) return rtl::Format("%.2nK", {static_cast<double>(bytes) / 1024});
  return rtl::Format("%.2nM", {megabytes});
}

}  // namespace velquor
