#pragma once
// The host's sub-applications and their records, as its module library hands them to plug-ins.
//
// A record is a block of bytes laid out as the plug-ins read it: the sub-application's code as a
// length-prefixed 8-bit string at byte offset 507 (a length byte, then up to 255 bytes), and a 32-bit
// integer at byte offset 2056 (the sub-application's number in the host, from 1). Everything else in the
// block is zero. Records stay at their address until Clear.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

struct SubAppRecord {
  uint8_t reserved0[507];
  uint8_t codeLength;
  char code[255];
  uint8_t reserved1[2056 - 763];
  int32_t number;
  uint8_t reserved2[4];

  std::string Code() const { return std::string(code, codeLength); }
};
static_assert(offsetof(SubAppRecord, codeLength) == 507);
static_assert(offsetof(SubAppRecord, number) == 2056);

struct SubAppInfo {
  std::string code;                      // "M7"
  std::string folder;                    // ends with a path separator
  std::vector<std::string> modulePaths;  // the files of its plug-ins
};

class SubAppRegistry {
public:
  // Adds the sub-application, numbered after those already added; a code over 255 bytes raises
  // rtl::EConvertError. A code added again replaces the folder and modules and keeps its record.
  void Add(const SubAppInfo& info);
  // The record of the sub-application whose modules include that file (compared as canonical paths), or
  // null.
  const SubAppRecord* FindByModule(const std::string& modulePath) const;
  // Codes compare ignoring ASCII case; null or "" for an unknown code.
  const SubAppRecord* FindByCode(const std::string& code) const;
  std::string FolderOf(const std::string& code) const;
  void Clear();

private:
  struct Entry {
    SubAppInfo info;
    std::vector<std::string> canonicalModules;
    std::unique_ptr<SubAppRecord> record;
  };

  const Entry* Find(const std::string& code) const;  // caller holds mutex_
  // Modules ask on every database call; resolving links each time costs several system calls.
  std::string CanonicalModulePath(const std::string& modulePath) const;

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  mutable std::mutex canonicalMutex_;
  mutable std::unordered_map<std::string, std::string> canonicalModulePaths_;
};

}  // namespace host
