#pragma once
// The files picked per attachment type while the attachments dialog is open: entries stay (marked
// "delete" when removed) until the dialog closes, only the kept ones count toward the total and reach
// the result.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// The file name without extension cut to 10 characters (three dots when cut), then the extension.
std::string AttachmentCaption(const std::string& path);

class AttachmentRow {
public:
  // The type's configuration object; its "fileList" entries are taken over as picked files.
  explicit AttachmentRow(nlohmann::json type);

  // Whether a kept entry has this path (case-insensitive).
  bool HasFile(const std::string& path) const;
  // Appends {"path", "size", "caption"}; returns its index in the list.
  size_t AddFile(const std::string& path, int64_t size);
  // Marks the entry removed; its size no longer counts.
  void RemoveFile(size_t index);
  int64_t TotalSize() const { return total_; }
  const nlohmann::json& Entries() const { return files_; }
  const nlohmann::json& Type() const { return type_; }
  // A copy of the type object whose "fileList" holds the kept entries, in order.
  nlohmann::json GetResult() const;

private:
  nlohmann::json type_;
  nlohmann::json files_ = nlohmann::json::array();
  int64_t total_ = 0;
};

// "" when a file of this size fits beside the rows' total under the limit, else the refusal text
// (with the current total only when it is above 0).
std::string CheckAttachmentTotal(const std::vector<AttachmentRow>& rows, int64_t size, int64_t limit);

// The attachments to keep after "保存": {"xtcsList", "glxxList": every row's result}, or null when no
// row holds a file.
nlohmann::json CollectAttachments(const std::vector<AttachmentRow>& rows, const nlohmann::json& xtcsList);

}  // namespace velquor
