/*
 * Loads the encrypted task file into a list and finds tasks by id through an index of upper-case
 * ids. SharedTaskTable builds the process's one table on first use: it finds the file, decodes the
 * key, decrypts the bytes and parses the XML into tasks. A missing file or failed decryption
 * raises, but malformed XML is only logged, so the load then counts as done and the table is kept
 * until FreeSharedTaskTable.
 */
#include "carravel/transport/gateway/task_table.h"

#include <memory>
#include <pugixml.hpp>
#include <utility>

#include "carravel/core/common_utils.h"
#include "carravel/transport/crypto/des_crypt_file.h"
#include "carravel/transport/http/form_entries.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kTaskFileUnderSubApp[] = "AppComs\\Task\\Task.xml";

std::string TrimmedChildText(const pugi::xml_node& node, std::string_view name) {
  return rtl::Trim(TCommonUtils::GetChildNodeText(node, name));
}

// Removes one leading slash only: "/a/b" becomes "a/b", and "//a" becomes "/a".
std::string RelativeUrl(const pugi::xml_node& node) {
  std::string url = TrimmedChildText(node, "URL");
  if (!url.empty() && url.front() == '/') url.erase(0, 1);
  return url;
}

// Every task is gzipped and AES-coded both ways; the file does not say so.
TRequestInfo GzipAesRequestInfo(std::string url) {
  return TRequestInfo{std::move(url), "gzip", "AES", "AES", "gzip"};
}

TAutoRepInfo ReadAutoResponse(const pugi::xml_node& node) {
  TAutoRepInfo info;
  // A missing or non-numeric text falls back to the default: 2000 ms, 3 attempts and 2000 ms.
  info.delay = rtl::StrToIntDef(TrimmedChildText(node, "Delay"), kDefaultFeedbackDelay);
  info.attempt = rtl::StrToIntDef(TrimmedChildText(node, "Attempt"), kDefaultFeedbackAttempts);
  info.interval = rtl::StrToIntDef(TrimmedChildText(node, "Interval"), kDefaultFeedbackInterval);
  info.request = GzipAesRequestInfo(RelativeUrl(node));
  return info;
}

TTaskInfo ReadTask(const pugi::xml_node& node) {
  TTaskInfo task;
  task.taskId = TrimmedChildText(node, "TaskID");
  task.describe = TrimmedChildText(node, "Describe");
  task.request = GzipAesRequestInfo(RelativeUrl(node.child("Request")));
  const pugi::xml_node autoResponse = node.child("AutoResponse");
  // empty() tells whether the element is absent, not whether it has content, so a bare
  // AutoResponse element still turns feedback on with the defaults.
  task.autoResponse = !autoResponse.empty();
  if (task.autoResponse) task.autoRep = ReadAutoResponse(autoResponse);
  return task;
}

[[noreturn]] void Fail(const std::string& text) {
  common::LogError(text);
  throw rtl::Exception(text);
}

std::unique_ptr<TTaskObj>& SharedSlot() {
  static std::unique_ptr<TTaskObj> table;
  return table;
}

std::string TaskFilePath() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(common::GetSubAppCodeOfModule(), folder);
  // Joined without a separator, so the folder has to end with its own backslash.
  return folder + kTaskFileUnderSubApp;
}

}  // namespace

void TTaskObj::Load(const std::string& path, const std::string& keyText) {
  common::LogTrace trace("TNetCommBase.Init");
  if (!win::FileExists(path)) Fail("缺少关键文件：" + path);
  std::string plain;
  if (DecryptDESString(ReadFileBytes(path), keyText, plain) != kDesDone) Fail("解密" + path + "异常");
  LoadXml(plain);
}

void TTaskObj::LoadXml(std::string_view xml) {
  // Cleared before parsing, so a second load replaces the tasks instead of adding to them, and one
  // that fails to parse leaves the table empty.
  tasks_.clear();
  index_.clear();
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
  if (!parsed) {
    // The reason and offset only: the table's text stays out of the log.
    common::LogError("[TNetCommBase.Init]异常：" + std::string(parsed.description()) + " (offset " +
                     std::to_string(parsed.offset) + ")");
    return;
  }
  for (const pugi::xml_node& node : document.document_element().children()) {
    // Comments and other non-element nodes would otherwise become tasks with an empty id.
    if (node.type() != pugi::node_element) continue;
    Add(ReadTask(node));
  }
}

void TTaskObj::Add(TTaskInfo task) {
  // The size before push_back is the new task's position, so this line must come first. emplace
  // keeps an existing entry, so a repeated id stays in the list and in Count but Find does not
  // reach it.
  index_.emplace(rtl::UpperCase(task.taskId), tasks_.size());
  tasks_.push_back(std::move(task));
}

bool TTaskObj::Find(std::string_view taskId, TTaskInfo& task) const {
  const auto found = index_.find(rtl::UpperCase(taskId));
  if (found == index_.end()) return false;
  // A copy, so the caller's task stays valid after the table is freed.
  task = tasks_[found->second];
  return true;
}

std::string TaskTableKey() {
  const std::string stored =
      rtl::IniFile(CarravelSettingsFile()).ReadString("Transport", "TaskTableKey", "");
  std::string key;
  common::GetIBaseFuncs()->DecodeStoredText(stored, key);
  return key;
}

const TTaskObj& SharedTaskTable() {
  std::unique_ptr<TTaskObj>& table = SharedSlot();
  if (table == nullptr) {
    // Built in a local and moved into the slot only after Load returns, so a raise leaves the slot
    // empty.
    auto loaded = std::make_unique<TTaskObj>();
    loaded->Load(TaskFilePath(), TaskTableKey());
    table = std::move(loaded);
  }
  return *table;
}

// References obtained from SharedTaskTable dangle after this call.
void FreeSharedTaskTable() { SharedSlot().reset(); }

}  // namespace carravel
