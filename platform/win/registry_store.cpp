/*
 * Runs registry operations as callbacks on an in-memory tree that mirrors one file. Public methods
 * wrap their work in Read or Change, which take the mutex, reload the tree if the file differs
 * from the version held, and refuse to run the callback on a damaged file. Change also takes the
 * lock file, works on a copy of the tree and adopts it only once it has been written. Tree lookups
 * use folded paths, while the stored path keeps its first spelling.
 */
#include "win/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "rtl/ascii_name.h"
#include "win/last_error.h"
#include "win/registry_key_path.h"

namespace win {

namespace {

// The folded prefix of the subkeys of path, as filed in the tree.
std::string FiledSubKeyPrefix(const std::string& path) { return rtl::AsciiNameKey(SubKeyPrefix(path)); }

// Strings sharing a prefix are neighbours in the sorted map, so the first entry not below the
// prefix settles the question.
bool HasSubKeys(const RegistryTree& tree, const std::string& path) {
  const std::string prefix = FiledSubKeyPrefix(path);
  const auto next = tree.lower_bound(prefix);
  return next != tree.end() && next->first.starts_with(prefix);
}

RegistryKeyData* FindKey(RegistryTree& tree, const std::string& path) {
  auto it = tree.find(rtl::AsciiNameKey(path));
  return it == tree.end() ? nullptr : &it->second;
}

const RegistryKeyData* FindKey(const RegistryTree& tree, const std::string& path) {
  auto it = tree.find(rtl::AsciiNameKey(path));
  return it == tree.end() ? nullptr : &it->second;
}

bool KeyExistsIn(const RegistryTree& tree, const std::string& path) {
  return IsRootKeyPath(path) || FindKey(tree, path) != nullptr;
}

// Adds the key and every missing parent; true when the key itself was missing.
bool EnsureKey(RegistryTree& tree, const std::string& path) {
  // This must be asked before the loop, which files the key itself. A root counts as existing even
  // when it has no entry yet.
  const bool existed = KeyExistsIn(tree, path);
  for (const std::string& keyPath : KeyPathAndAncestors(path)) {
    auto [it, inserted] = tree.try_emplace(rtl::AsciiNameKey(keyPath));
    // An entry already present keeps the spelling it was created with.
    if (inserted) it->second.path = keyPath;
  }
  return !existed;
}

using ValueList = std::vector<std::pair<std::string, RegistryValue>>;

ValueList::const_iterator FindValue(const ValueList& values, const std::string& name) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (rtl::SameAsciiName(it->first, name)) return it;
  }
  return values.end();
}

bool ReadAll(int fd, std::string* text) {
  char buffer[8192];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0) return false;
    if (count == 0) return true;
    text->append(buffer, static_cast<size_t>(count));
  }
}

// write may accept only part of the text, so each round continues from the bytes already done.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

// The search starts at 1 to pass over a leading '/'. "/a/b/file" makes "/a" and "/a/b", never the
// last component. Results are ignored because the folders usually exist; a real failure shows when
// the file is opened.
void MakeFolders(const std::string& filePath) {
  for (size_t slash = filePath.find('/', 1); slash != std::string::npos; slash = filePath.find('/', slash + 1)) {
    mkdir(filePath.substr(0, slash).c_str(), 0700);
  }
}

// Holds an exclusive advisory lock on a file descriptor for a scope.
class FileLock {
public:
  explicit FileLock(int fd) : fd_(fd) {
    // Waits until the other holder lets go. The descriptor is borrowed: the destructor unlocks it
    // but leaves it open for the next change.
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~FileLock() {
    if (fd_ >= 0) flock(fd_, LOCK_UN);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

private:
  int fd_;
};

}  // namespace

RegistryStore::RegistryStore(std::string filePath) : filePath_(std::move(filePath)) {}

RegistryStore::~RegistryStore() {
  if (heldFd_ >= 0) close(heldFd_);
  if (lockFd_ >= 0) close(lockFd_);
}

// Compares device, inode, size and modification time with the version held. When stat fails, only
// a store that held a file or was damaged needs a reload; a new store without a file already has
// the right empty tree.
bool RegistryStore::ChangedOnDisk() const {
  struct stat now {};
  if (stat(filePath_.c_str(), &now) != 0) return heldFd_ >= 0 || damaged_;
  return heldFd_ < 0 || now.st_dev != held_.st_dev || now.st_ino != held_.st_ino ||
         now.st_size != held_.st_size || now.st_mtim.tv_sec != held_.st_mtim.tv_sec ||
         now.st_mtim.tv_nsec != held_.st_mtim.tv_nsec;
}

// Takes ownership of fd and closes the version held before. With -1, held_ keeps old data, which
// ChangedOnDisk does not consult because it tests heldFd_ first.
void RegistryStore::HoldLocked(int fd) {
  if (heldFd_ >= 0) close(heldFd_);
  heldFd_ = fd;
  if (fd >= 0) fstat(fd, &held_);
}

void RegistryStore::ReloadLocked() {
  tree_.clear();
  damaged_ = false;
  const int fd = open(filePath_.c_str(), O_RDONLY | O_CLOEXEC);
  // The file's state is recorded before its content is read, so a modification during the read can
  // still be noticed by the next check. The descriptor stays held even when parsing fails, and
  // damaged_ then stands until the file changes.
  HoldLocked(fd);
  if (fd < 0) {
    damaged_ = errno != ENOENT;  // unreadable: never write over it
    return;
  }
  std::string text;
  if (!ReadAll(fd, &text)) {
    damaged_ = true;
    return;
  }
  if (text.empty()) return;  // an empty file is an empty registry
  auto parsed = ParseRegistryTree(text);
  if (parsed) {
    tree_ = std::move(*parsed);
  } else {
    damaged_ = true;
  }
}

bool RegistryStore::WriteLocked(const RegistryTree& tree) {
  MakeFolders(filePath_);
  // The temporary file lies in the same folder because rename cannot cross file systems. mkostemp
  // replaces the X's in place, so the string then holds the real name.
  std::string temporary = filePath_ + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return false;
  // The data is synced before the rename, so the final name is not given to content that may still
  // be lost. On failure the old file remains as it was.
  if (!WriteAll(fd, FormatRegistryTree(tree)) || fsync(fd) != 0 ||
      rename(temporary.c_str(), filePath_.c_str()) != 0) {
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  HoldLocked(fd);  // after the rename fd is the file's current version
  return true;
}

// The lock needs a file of its own: each write replaces the registry file with a new inode, so a
// lock on that file would not stop a process opening the new one. It is opened once and then kept.
int RegistryStore::LockFileLocked() {
  if (lockFd_ < 0) {
    MakeFolders(filePath_);
    lockFd_ = open((filePath_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }
  return lockFd_;
}

// Takes no file lock, since a rename shows a reader either the old file or the new one. The action
// runs under a mutex that is not recursive and must not call back into the store.
LONG RegistryStore::Read(const std::function<LONG(const RegistryTree&)>& action) {
  std::lock_guard lock(mutex_);
  if (ChangedOnDisk()) ReloadLocked();
  if (damaged_) return RegCode(ERROR_BADDB);
  return action(tree_);
}

LONG RegistryStore::Change(const std::function<LONG(RegistryTree&)>& action) {
  std::lock_guard lock(mutex_);
  // The lock comes before the check for a newer file; otherwise another process could write in
  // between and its change would be overwritten.
  FileLock fileLock(LockFileLocked());
  if (ChangedOnDisk()) ReloadLocked();
  if (damaged_) return RegCode(ERROR_BADDB);
  // Working on a copy keeps tree_ equal to the file when the action or the write fails. Any result
  // other than ERROR_SUCCESS skips the write.
  RegistryTree changed = tree_;
  const LONG result = action(changed);
  if (result != RegCode(ERROR_SUCCESS)) return result;
  if (!WriteLocked(changed)) return RegCode(ERROR_ACCESS_DENIED);
  tree_ = std::move(changed);
  return result;
}

LONG RegistryStore::KeyExists(const std::string& path) {
  return Read([&](const RegistryTree& tree) {
    return RegCode(KeyExistsIn(tree, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  });
}

LONG RegistryStore::CreateKey(const std::string& path, bool* created) {
  *created = false;
  // Creating an existing key changes nothing: no write.
  if (KeyExists(path) == RegCode(ERROR_SUCCESS)) return RegCode(ERROR_SUCCESS);
  // Another process may have created the key since the check above, so EnsureKey decides again
  // under the lock whether it is new.
  return Change([&](RegistryTree& tree) {
    *created = EnsureKey(tree, path);
    return RegCode(ERROR_SUCCESS);
  });
}

LONG RegistryStore::DeleteKey(const std::string& path, bool withSubKeys) {
  return Change([&](RegistryTree& tree) {
    if (IsRootKeyPath(path)) return RegCode(ERROR_ACCESS_DENIED);
    auto it = tree.find(rtl::AsciiNameKey(path));
    if (it == tree.end()) return RegCode(ERROR_FILE_NOT_FOUND);
    if (HasSubKeys(tree, path) && !withSubKeys) return RegCode(ERROR_ACCESS_DENIED);
    const std::string prefix = FiledSubKeyPrefix(path);
    it = tree.erase(it);
    while (it != tree.end() && it->first.starts_with(prefix)) it = tree.erase(it);
    return RegCode(ERROR_SUCCESS);
  });
}

LONG RegistryStore::SetValue(const std::string& path, const std::string& name, const RegistryValue& value) {
  return Change([&](RegistryTree& tree) {
    if (!KeyExistsIn(tree, path)) return RegCode(ERROR_KEY_DELETED);
    // A root passes the check above even without an entry, so one is filed here before the result
    // of FindKey is dereferenced.
    EnsureKey(tree, path);
    ValueList& values = FindKey(tree, path)->values;
    const auto found = FindValue(values, name);
    if (found == values.end()) {
      values.emplace_back(name, value);
    } else {
      // Goes through the index because found is a const iterator. The value keeps its place in the
      // list and the first spelling of its name.
      values[static_cast<size_t>(found - values.begin())].second = value;
    }
    return RegCode(ERROR_SUCCESS);
  });
}

LONG RegistryStore::QueryValue(const std::string& path, const std::string& name, RegistryValue* value) {
  return Read([&](const RegistryTree& tree) {
    if (!KeyExistsIn(tree, path)) return RegCode(ERROR_KEY_DELETED);
    const RegistryKeyData* key = FindKey(tree, path);
    // A root without an entry exists but has no values.
    if (key == nullptr) return RegCode(ERROR_FILE_NOT_FOUND);
    const auto found = FindValue(key->values, name);
    if (found == key->values.end()) return RegCode(ERROR_FILE_NOT_FOUND);
    *value = found->second;
    return RegCode(ERROR_SUCCESS);
  });
}

LONG RegistryStore::DeleteValue(const std::string& path, const std::string& name) {
  return Change([&](RegistryTree& tree) {
    if (!KeyExistsIn(tree, path)) return RegCode(ERROR_KEY_DELETED);
    RegistryKeyData* key = FindKey(tree, path);
    if (key == nullptr) return RegCode(ERROR_FILE_NOT_FOUND);
    const auto found = FindValue(key->values, name);
    if (found == key->values.end()) return RegCode(ERROR_FILE_NOT_FOUND);
    // Later values move down one position, which shifts the indexes EnumValue uses.
    key->values.erase(found);
    return RegCode(ERROR_SUCCESS);
  });
}

// Each call walks from the first subkey and counts direct ones only: below "a", with "a\b",
// "a\b\c" and "a\d" filed, index 1 gives "a\d". The name is cut from the unfolded path at the
// folded prefix's length, so folding must not change lengths.
LONG RegistryStore::EnumSubKey(const std::string& path, DWORD index, std::string* name) {
  return Read([&](const RegistryTree& tree) {
    if (!KeyExistsIn(tree, path)) return RegCode(ERROR_KEY_DELETED);
    const std::string prefix = FiledSubKeyPrefix(path);
    DWORD position = 0;
    for (auto it = tree.lower_bound(prefix); it != tree.end() && it->first.starts_with(prefix); ++it) {
      if (!IsDirectSubKey(it->first, prefix)) continue;
      if (position++ == index) {
        *name = it->second.path.substr(prefix.size());
        return RegCode(ERROR_SUCCESS);
      }
    }
    return RegCode(ERROR_NO_MORE_ITEMS);
  });
}

LONG RegistryStore::EnumValue(const std::string& path, DWORD index, std::string* name, RegistryValue* value) {
  return Read([&](const RegistryTree& tree) {
    if (!KeyExistsIn(tree, path)) return RegCode(ERROR_KEY_DELETED);
    const RegistryKeyData* key = FindKey(tree, path);
    if (key == nullptr || index >= key->values.size()) return RegCode(ERROR_NO_MORE_ITEMS);
    *name = key->values[index].first;
    *value = key->values[index].second;
    return RegCode(ERROR_SUCCESS);
  });
}

}  // namespace win
