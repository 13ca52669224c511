#pragma once
// What the attachment configuration and the system configuration say about attachments: the allowed
// file types, the digest kind the gateway is told, the total size of one upload, and sizes as messages
// show them.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

inline constexpr int64_t kDefaultAttachmentLimit = 10485760;

struct AttachmentParams {
  // The types as configured ("" when unrestricted) and each one trimmed, without empty ones.
  std::string typesText;
  std::vector<std::string> types;
  std::string digestKind = "MD5";
};

// From "xtcsList": "SBF00001072021012" the types ("null", "*", ".*", "*.*" in any case: no restriction),
// "SBF00001072021016" the digest kind ("MD5" or "SHA" in any case, kept as written; else "MD5").
AttachmentParams LoadAttachmentParams(const nlohmann::json& xtcsList);

// The open dialog's filter: "附报资料(*.pdf;*.jpg)|*.pdf;*.jpg", or "文件(*.*)|*.*" when unrestricted.
std::string AttachmentFilter(const AttachmentParams& params);

// "TFSQ_FBZLSC_MAX_SIZE" as a 64-bit integer; none, no number, 0 or less gives 10485760.
int64_t AttachmentSizeLimit();

// Below 0.01 MB "%.2nK" of the kilobytes, else "%.2nM" of the megabytes.
std::string FormatFileSize(int64_t bytes);

}  // namespace velquor
