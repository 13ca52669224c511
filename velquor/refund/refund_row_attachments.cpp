/*
 * Turns a row's attachment text into JSON and back, and merges it with the configuration for an
 * upload. StoredAttachments decodes, AttachmentsForUpload builds on its result, and
 * StoredAttachmentsText encodes a set for storage. Unusable stored text counts as no attachments,
 * not as an error.
 */
#include "velquor/refund/refund_row_attachments.h"

#include <optional>
#include <string>

#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "velquor/refund/refund_row_operations.h"

namespace velquor {

namespace {

const nlohmann::json* ArrayMemberOrNull(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto member = object.find(key);
  return member != object.end() && member->is_array() ? &*member : nullptr;
}

const nlohmann::json* StoredFilesOf(const nlohmann::json* stored, const std::string& type) {
  if (stored == nullptr) return nullptr;
  const std::string wanted = rtl::LowerCase(type);
  for (const nlohmann::json& item : *stored) {
    // The first item of the type decides: if it has no "fileList" the result is null, even when a
    // later item of that type has one.
    if (rtl::LowerCase(rtl::JsonStringMember(item, "flzl_dm")) != wanted) continue;
    auto files = item.find("fileList");
    return files != item.end() ? &*files : nullptr;
  }
  return nullptr;
}

}  // namespace

nlohmann::json StoredAttachments(const nlohmann::json& row) {
  const std::string text = rtl::JsonStringMember(row, "fbzl");
  std::optional<std::string> bytes = text.empty() ? std::nullopt : rtl::Base64Decode(text);
  if (!bytes) return nlohmann::json::object();
  nlohmann::json attachments = rtl::ParseJsonOrDiscarded(*bytes);
  // This also catches text that decodes but does not parse.
  return attachments.is_object() ? attachments : nlohmann::json::object();
}

nlohmann::json AttachmentsForUpload(const nlohmann::json& row, const nlohmann::json& config) {
  nlohmann::json attachments = StoredAttachments(row);
  if (!config.is_object()) return attachments;
  if (const nlohmann::json* settings = ArrayMemberOrNull(config, "xtcsList")) attachments["xtcsList"] = *settings;
  const nlohmann::json* types = ArrayMemberOrNull(config, RefundRowKind(row) == 4 ? "glxxList_dj" : "glxxList_tf");
  // A copy, because files are added to its items and the view's configuration must stay unchanged.
  nlohmann::json configured = types != nullptr ? *types : nlohmann::json::array();
  const nlohmann::json* stored = ArrayMemberOrNull(attachments, "glxxList");
  for (nlohmann::json& item : configured) {
    if (!item.is_object()) continue;
    if (const nlohmann::json* files = StoredFilesOf(stored, rtl::JsonStringMember(item, "flzl_dm"))) item["fileList"] = *files;
  }
  // Replaced only after the loop, since stored points into the old list. The configuration decides
  // which types remain: a stored type it does not list is dropped together with its files.
  attachments["glxxList"] = std::move(configured);
  return attachments;
}

std::string StoredAttachmentsText(const nlohmann::json& attachments) {
  return rtl::Base64Encode(attachments.dump());
}

}  // namespace velquor
