#pragma once
// The registry's content in memory, and its text form on disk.
//
// The file is plain text, one record per line; every field after the first word starts with ':' so that
// it may be empty, and its bytes other than printable ASCII (and '%' and space) are written %XX:
//   m7-registry 1
//   key :HKEY_CURRENT_USER\Software\Maker
//   val :Name 1 :Hello%00
// "val" lines belong to the "key" line above them; the number is the value type (REG_SZ is 1).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win/types.h"

namespace win {

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

struct RegistryValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  bool operator==(const RegistryValue&) const = default;
};

struct RegistryKeyData {
  std::string path;  // as first created: "HKEY_CURRENT_USER\Software\Maker"
  std::vector<std::pair<std::string, RegistryValue>> values;  // in order of creation
};

// Keys by their path folded to lower case; a key's parent is the path before its last '\'.
using RegistryTree = std::map<std::string, RegistryKeyData>;

std::string FormatRegistryTree(const RegistryTree& tree);
// nullopt when the text is not a registry file of ours or is damaged.
std::optional<RegistryTree> ParseRegistryTree(const std::string& text);

}  // namespace win
