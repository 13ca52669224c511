/*
 * Keeps the files picked for each attachment type and a running total of their sizes. A row starts
 * from its type's configured file list, changes through AddFile and RemoveFile, and hands back the
 * kept files through GetResult. CheckAttachmentTotal is the caller's test before adding, since
 * AddFile itself refuses nothing; CollectAttachments joins the rows at the end.
 */
#include "velquor/refund/attachment_rows.h"

#include "common/common_utils.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/refund/attachment_params.h"

namespace velquor {

namespace {

int64_t EntrySize(const nlohmann::json& entry) {
  const auto it = entry.find("size");
  // A missing or non-integer size counts as 0, both when an entry is taken over and when it is
  // removed, so the total stays balanced.
  return it != entry.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

bool Removed(const nlohmann::json& entry) { return entry.value("delete", false) == true; }

}  // namespace

std::string AttachmentCaption(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  // A leading dot does not start an extension: ".profile" is all stem, while "a.tar.gz" splits
  // into "a.tar" and ".gz".
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = stem.size() == name.size() ? "" : name.substr(dot);
  return common::TCommonUtils::TruncateText(stem, 10) + extension;
}

AttachmentRow::AttachmentRow(nlohmann::json type) : type_(std::move(type)) {
  // GetResult sets a key on this value, which needs an object.
  if (!type_.is_object()) type_ = nlohmann::json::object();
  const auto it = type_.find("fileList");
  if (it == type_.end() || !it->is_array()) return;
  for (const auto& entry : *it) {
    if (!entry.is_object() || Removed(entry)) continue;
    files_.push_back(entry);
    total_ += EntrySize(entry);
  }
}

bool AttachmentRow::HasFile(const std::string& path) const {
  for (const auto& entry : files_) {
    // Removed entries are passed over, so a removed file can be picked again.
    if (!Removed(entry) && rtl::SameText(entry.value("path", std::string()), path)) return true;
  }
  return false;
}

size_t AttachmentRow::AddFile(const std::string& path, int64_t size) {
  files_.push_back({{"path", path}, {"size", size}, {"caption", AttachmentCaption(path)}});
  total_ += size;
  return files_.size() - 1;
}

void AttachmentRow::RemoveFile(size_t index) {
  // A second removal does nothing; otherwise the size would be subtracted twice.
  if (index >= files_.size() || Removed(files_[index])) return;
  // Marked rather than erased, so the indexes AddFile returned stay valid.
  files_[index]["delete"] = true;
  total_ -= EntrySize(files_[index]);
}

nlohmann::json AttachmentRow::GetResult() const {
  nlohmann::json result = type_;
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& entry : files_) {
    if (!Removed(entry)) kept.push_back(entry);
  }
  result["fileList"] = std::move(kept);
  return result;
}

std::string CheckAttachmentTotal(const std::vector<AttachmentRow>& rows, int64_t size, int64_t limit) {
  int64_t total = 0;
  for (const AttachmentRow& row : rows) total += row.TotalSize();
  // Reaching the limit exactly is allowed: with a limit of 100 and 60 in use, 40 fits and 41 does
  // not.
  if (total + size <= limit) return "";
  if (total > 0) {
    return rtl::Format("一次上传附报资料大小不可超过%s，上传的文件大小为：%s，当前总大小为：%s",
                       {FormatFileSize(limit), FormatFileSize(size), FormatFileSize(total)});
  }
  return rtl::Format("一次上传附报资料大小不可超过%s，上传的文件大小为：%s", {FormatFileSize(limit), FormatFileSize(size)});
}

nlohmann::json CollectAttachments(const std::vector<AttachmentRow>& rows, const nlohmann::json& xtcsList) {
  nlohmann::json types = nlohmann::json::array();
  size_t files = 0;
  for (const AttachmentRow& row : rows) {
    // Types without files stay in the list with an empty "fileList"; the upload skips them.
    types.push_back(row.GetResult());
    files += types.back()["fileList"].size();
  }
  if (files == 0) return nullptr;
  return {{"xtcsList", xtcsList}, {"glxxList", std::move(types)}};
}

}  // namespace velquor
