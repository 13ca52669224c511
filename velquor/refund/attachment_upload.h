#pragma once
// The upload of an application's attachments ("0283"): every picked file of every attachment type,
// compressed as one gzip member and Base64-encoded, in one request with the application's and the
// company's keys; afterwards the local store records that the attachments went up.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

struct AttachmentUploadTarget {
  int32_t id = 0;  // the local record
  std::string lcslid;
  std::string tdsfuuid;
  std::string jfrlxDm;
  std::string yzpzzlDm;
  int32_t tflx = 0;
};

// The request without its files: "jflx" is "2" for the voucher kind "BDA0611052" (any case), else "1".
nlohmann::json AttachmentUploadHead(const AttachmentUploadTarget& target, const std::string& digestKind);

// False with the error text: a file gone or not a plain file, the total above the limit, the service's
// refusal or any failure on the way.
bool UploadAttachments(const AttachmentUploadTarget& target, const nlohmann::json& attachments, std::string& error);

}  // namespace velquor
