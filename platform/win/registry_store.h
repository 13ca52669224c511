#pragma once
// The registry of one user, kept in one file (format in registry_tree.h). Every change is written at
// once, atomically (a temporary file renamed over the old one), under an advisory lock so that changes of
// two processes do not overwrite each other. Before each operation the store checks whether the file was
// replaced since it was read and, if so, reads it again: two stores on one file (as in two processes)
// see each other's writes.
//
// A missing or empty file is an empty registry. A file that is not a registry file of ours, or is
// damaged, is never overwritten: every operation then fails with ERROR_BADDB until it is repaired or
// removed.
//
// Key paths are full ("HKEY_CURRENT_USER\Software\Maker"), components separated by '\', compared
// without regard to case. A path of one component (a root) always exists. Results are Windows error
// codes (ERROR_SUCCESS ...). Thread-safe.

#include <functional>
#include <mutex>
#include <string>

#include <sys/stat.h>

#include "win/registry_tree.h"

namespace win {

// Registry functions return their error code as a LONG.
constexpr LONG RegCode(DWORD error) { return static_cast<LONG>(error); }

class RegistryStore {
public:
  explicit RegistryStore(std::string filePath);
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  const std::string& FilePath() const { return filePath_; }

  // ERROR_SUCCESS or ERROR_FILE_NOT_FOUND.
  LONG KeyExists(const std::string& path);
  // Creates the key and its missing parents; *created tells whether the key itself is new.
  LONG CreateKey(const std::string& path, bool* created);
  // ERROR_ACCESS_DENIED for a root, or for a key with subkeys unless withSubKeys.
  LONG DeleteKey(const std::string& path, bool withSubKeys);

  // Value operations on a key that no longer exists fail with ERROR_KEY_DELETED.
  LONG SetValue(const std::string& path, const std::string& name, const RegistryValue& value);
  LONG QueryValue(const std::string& path, const std::string& name, RegistryValue* value);
  LONG DeleteValue(const std::string& path, const std::string& name);
  // Subkeys in order of their folded names, values in order of creation; ERROR_NO_MORE_ITEMS past the end.
  LONG EnumSubKey(const std::string& path, DWORD index, std::string* name);
  LONG EnumValue(const std::string& path, DWORD index, std::string* name, RegistryValue* value);

private:
  LONG Read(const std::function<LONG(const RegistryTree&)>& action);
  LONG Change(const std::function<LONG(RegistryTree&)>& action);
  bool ChangedOnDisk() const;
  void ReloadLocked();
  bool WriteLocked(const RegistryTree& tree);
  void HoldLocked(int fd);
  int LockFileLocked();

  const std::string filePath_;
  std::mutex mutex_;  // guards everything below
  RegistryTree tree_;
  bool damaged_ = false;
  int heldFd_ = -1;     // the file version tree_ was read from, kept open so its inode is not reused
  struct stat held_ {};
  int lockFd_ = -1;
};

}  // namespace win
