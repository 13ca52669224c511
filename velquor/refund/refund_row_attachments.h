#pragma once
// The attachments a stored refund application carries ("fbzl": Base64 of their JSON) and the set the
// upload dialog opens with: the view's attachment configuration, with the files the application already
// picked kept per attachment type.

#include <nlohmann/json.hpp>

namespace velquor {

// The decoded "fbzl" of the row; an empty object when it is empty or not Base64 of a JSON object.
nlohmann::json StoredAttachments(const nlohmann::json& row);

// The stored attachments with the configuration's "xtcsList" and its type list for the row's kind
// ("glxxList_dj" for offsets, kind 4, else "glxxList_tf"); each configured type takes the "fileList" of
// the first stored type of the same "flzl_dm", compared without regard to case. Without a configuration
// the stored attachments are returned as they are.
nlohmann::json AttachmentsForUpload(const nlohmann::json& row, const nlohmann::json& config);

// The "fbzl" text of attachments.
std::string StoredAttachmentsText(const nlohmann::json& attachments);

}  // namespace velquor
