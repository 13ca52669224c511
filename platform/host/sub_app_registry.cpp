#include "host/sub_app_registry.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"

namespace host {

namespace {

std::string CanonicalPath(const std::string& path) {
  std::error_code ignored;
  auto canonical = std::filesystem::weakly_canonical(path, ignored);
  return canonical.empty() ? path : canonical.string();
}

std::unique_ptr<SubAppRecord> MakeRecord(const std::string& code, int32_t number) {
  if (code.size() > sizeof(SubAppRecord::code)) {
    throw rtl::EConvertError("Sub-application code longer than 255 bytes: " + code);
  }
  auto record = std::make_unique<SubAppRecord>();
  std::memset(record.get(), 0, sizeof(SubAppRecord));
  record->codeLength = static_cast<uint8_t>(code.size());
  std::memcpy(record->code, code.data(), code.size());
  record->number = number;
  return record;
}

}  // namespace

void SubAppRegistry::Add(const SubAppInfo& info) {
  std::vector<std::string> canonical;
  for (const auto& path : info.modulePaths) canonical.push_back(CanonicalPath(path));
  std::lock_guard lock(mutex_);
  for (auto& entry : entries_) {
    if (rtl::SameAsciiName(entry.info.code, info.code)) {
      entry.info = info;
      entry.canonicalModules = std::move(canonical);
      return;
    }
  }
  auto record = MakeRecord(info.code, static_cast<int32_t>(entries_.size() + 1));
  entries_.push_back({info, std::move(canonical), std::move(record)});
}

const SubAppRegistry::Entry* SubAppRegistry::Find(const std::string& code) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& entry) { return rtl::SameAsciiName(entry.info.code, code); });
  return found == entries_.end() ? nullptr : &*found;
}

std::string SubAppRegistry::CanonicalModulePath(const std::string& modulePath) const {
  std::lock_guard lock(canonicalMutex_);
  auto known = canonicalModulePaths_.find(modulePath);
  if (known != canonicalModulePaths_.end()) return known->second;
  return canonicalModulePaths_.emplace(modulePath, CanonicalPath(modulePath)).first->second;
}

const SubAppRecord* SubAppRegistry::FindByModule(const std::string& modulePath) const {
  std::string wanted = CanonicalModulePath(modulePath);
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    const auto& modules = entry.canonicalModules;
    if (std::find(modules.begin(), modules.end(), wanted) != modules.end()) return entry.record.get();
  }
  return nullptr;
}

const SubAppRecord* SubAppRegistry::FindByCode(const std::string& code) const {
  std::lock_guard lock(mutex_);
  const Entry* entry = Find(code);
  return entry != nullptr ? entry->record.get() : nullptr;
}

std::string SubAppRegistry::FolderOf(const std::string& code) const {
  std::lock_guard lock(mutex_);
  const Entry* entry = Find(code);
  return entry != nullptr ? entry->info.folder : std::string();
}

void SubAppRegistry::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace host
