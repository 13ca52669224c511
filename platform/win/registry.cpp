/*
 * Serves the registry calls from a RegistryStore. KeyTable maps a handle to a store, a full path
 * and the access it was opened with; WithKey looks the handle up, checks the access and runs the
 * action on a copy of that entry, with the table's lock already released. Reads fall back on the
 * content types of the machine's classes where the store has none, while writes go to the store
 * alone. The one-call string and DWORD helpers at the end go through the same steps.
 */
#include "win/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "rtl/strings.h"
#include "win/classes_root.h"
#include "win/last_error.h"
#include "win/registry_key_path.h"

namespace win {

namespace {

// Holds its own reference to the store, so a key opened before SetRegistryFile goes on using the
// earlier store.
struct OpenKey {
  std::shared_ptr<RegistryStore> store;
  std::string path;  // full: "HKEY_CURRENT_USER\Software\Maker"
  REGSAM access = 0;
};

// Doubles as the test for a predefined root: nullptr means that the handle must be looked up in
// the table.
const char* RootName(HKEY key) {
  switch (key) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    default: return nullptr;
  }
}

// Tries XDG_CONFIG_HOME, then HOME, then the effective user's home folder, and /tmp last. Values
// that are not absolute paths are passed over, as they would make the file depend on the current
// folder. HOME=/home/u alone gives /home/u/.config/m7/registry.
std::string DefaultRegistryFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/m7/registry";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = getpwuid(geteuid());
    home = user != nullptr ? user->pw_dir : "/tmp";
  }
  return std::string(home) + "/.config/m7/registry";
}

class KeyTable {
public:
  HKEY Add(OpenKey key) {
    std::lock_guard lock(mutex_);
    // Ids only go up, the first being 0x1004, so a closed handle does not come to mean a key
    // opened later.
    nextId_ += 4;
    keys_.emplace(nextId_, std::move(key));
    return nextId_;
  }

  std::optional<OpenKey> Find(HKEY key) {
    // Roots are not in keys_: each lookup builds one with full access and the current store. This
    // has to come before the lock, because Store() takes the same non-recursive mutex.
    if (const char* root = RootName(key)) return OpenKey{Store(), root, KEY_ALL_ACCESS};
    std::lock_guard lock(mutex_);
    auto it = keys_.find(key);
    if (it == keys_.end()) return std::nullopt;
    // Returned by value, so a RegCloseKey on another thread cannot pull the entry away from a
    // running action.
    return it->second;
  }

  bool Remove(HKEY key) {
    std::lock_guard lock(mutex_);
    return keys_.erase(key) != 0;
  }

  std::shared_ptr<RegistryStore> Store() {
    std::lock_guard lock(mutex_);
    // Created on first use; a SetStoreFile call before that means the default store is never
    // built.
    if (!store_) store_ = std::make_shared<RegistryStore>(DefaultRegistryFile());
    return store_;
  }

  void SetStoreFile(const std::string& filePath) {
    // Built outside the lock, which then covers just the swap.
    auto store = std::make_shared<RegistryStore>(filePath.empty() ? DefaultRegistryFile() : filePath);
    std::lock_guard lock(mutex_);
    store_ = std::move(store);
  }

private:
  std::mutex mutex_;
  std::map<HKEY, OpenKey> keys_;
  HKEY nextId_ = 0x1000;
  std::shared_ptr<RegistryStore> store_;
};

KeyTable& Keys() {
  static KeyTable* table = new KeyTable;  // never destroyed: keys may be closed during exit
  return *table;
}

// Runs action on the open key when it exists and allows what is needed.
template <typename Action>
LONG WithKey(HKEY key, REGSAM needed, Action action) {
  const auto open = Keys().Find(key);
  if (!open) return RegCode(ERROR_INVALID_HANDLE);
  // All the needed bits must have been asked for when the key was opened; needed 0 lets any open
  // key through.
  if ((open->access & needed) != needed) return RegCode(ERROR_ACCESS_DENIED);
  return action(*open);
}

// Copies a value out the way RegQueryValueEx does.
LONG CopyValueOut(const RegistryValue& value, DWORD* type, BYTE* data, DWORD* dataSize) {
  if (type != nullptr) *type = value.type;
  const auto size = static_cast<DWORD>(value.data.size());
  // Without a buffer this is a question for the size, and it succeeds.
  if (data == nullptr) {
    if (dataSize != nullptr) *dataSize = size;
    return RegCode(ERROR_SUCCESS);
  }
  // On entry *dataSize is the buffer's size, on return the value's, so it has to be read first. A
  // 10-byte value and room for 4 leave 10 there, return ERROR_MORE_DATA and copy nothing. Callers
  // have already refused data without dataSize.
  const DWORD room = *dataSize;
  *dataSize = size;
  if (room < size) return RegCode(ERROR_MORE_DATA);
  // An empty vector may give a null pointer, which memcpy must not get even for 0 bytes.
  if (size != 0) std::memcpy(data, value.data.data(), size);
  return RegCode(ERROR_SUCCESS);
}

// The store's key, or else an extension key of the machine's classes.
LONG KeyExists(RegistryStore& store, const std::string& path) {
  const LONG status = store.KeyExists(path);
  // Only "not found" falls back on the machine's classes; other failures are passed on as they
  // are.
  if (status == RegCode(ERROR_FILE_NOT_FOUND) && ClassesRootContentType(path)) return RegCode(ERROR_SUCCESS);
  return status;
}

// The store's value, or else the content type of a machine's extension key.
LONG QueryValue(RegistryStore& store, const std::string& path, const std::string& valueName, RegistryValue* value) {
  const LONG status = store.QueryValue(path, valueName, value);
  // A stored value wins, and no value name but this one has a fallback.
  if (status == RegCode(ERROR_SUCCESS) || !rtl::SameText(valueName, kContentTypeValue)) return status;
  const auto contentType = ClassesRootContentType(path);
  if (!contentType) return status;
  value->type = REG_SZ;
  value->data.assign(contentType->begin(), contentType->end());
  // The terminating zero belongs to the data of a REG_SZ, as in WriteRegistryString.
  value->data.push_back(0);
  return RegCode(ERROR_SUCCESS);
}

// The subkeys of HKEY_CLASSES_ROOT: the store's and the machine's extension keys, merged in the order of
// their names ignoring case (the store's key wins a name both have).
LONG EnumClassesRoot(RegistryStore& store, const std::string& path, DWORD index, std::string* name) {
  // own.size() is also the next index to ask for, so the loop collects the store's subkeys until a
  // call fails. Both lists are built anew and merged from the start on each call, so the cost of
  // one call grows with the number of keys.
  std::vector<std::string> own;
  std::string next;
  while (store.EnumSubKey(path, static_cast<DWORD>(own.size()), &next) == RegCode(ERROR_SUCCESS)) own.push_back(next);
  const auto machine = ClassesRootExtensionKeys();
  size_t a = 0;
  size_t b = 0;
  for (DWORD at = 0;; ++at) {
    if (a == own.size() && b == machine->size()) return RegCode(ERROR_NO_MORE_ITEMS);
    // Negative takes the store's name, positive the machine's, 0 means both have it; a list that
    // has run out yields to the other. Store {.a, .c} and machine {.b, .C} give .a, .b, .c, and
    // index 3 ends the listing.
    const int order = a == own.size() ? 1 : b == machine->size() ? -1 : rtl::CompareText(own[a], (*machine)[b]);
    const std::string& current = order <= 0 ? own[a] : (*machine)[b];
    if (at == index) {
      *name = current;
      return RegCode(ERROR_SUCCESS);
    }
    // On a tie both lists move on, so a shared name takes up one index.
    if (order <= 0) ++a;
    if (order >= 0) ++b;
  }
}

LONG OpenOrCreate(HKEY key, const std::string& subKey, REGSAM access, HKEY* result, DWORD* disposition,
                  bool create) {
  if (result == nullptr) return RegCode(ERROR_INVALID_PARAMETER);
  *result = 0;
  // Opening needs no right on the parent key, nor does creating with an empty subKey.
  const REGSAM needed = (create && !subKey.empty()) ? KEY_CREATE_SUB_KEY : 0;
  return WithKey(key, needed, [&](const OpenKey& base) {
    const std::string path = JoinKeyPath(base.path, subKey);
    bool created = false;
    // Opening uses KeyExists, so an extension key known only to the machine can be opened too;
    // creating asks the store alone. The new handle then carries the access asked for here, not
    // the parent's.
    const LONG status = create ? base.store->CreateKey(path, &created) : KeyExists(*base.store, path);
    if (status != RegCode(ERROR_SUCCESS)) return status;
    if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = Keys().Add(OpenKey{base.store, path, access});
    return status;
  });
}

// The raw value, for the one-call helpers.
LONG QueryRaw(HKEY root, const std::string& subKey, const std::string& valueName, RegistryValue* value) {
  // Works on the root's entry directly, so there is no handle to close afterwards.
  return WithKey(root, 0, [&](const OpenKey& base) {
    return QueryValue(*base.store, JoinKeyPath(base.path, subKey), valueName, value);
  });
}

bool WriteRaw(HKEY root, const std::string& subKey, const std::string& valueName, const RegistryValue& value) {
  HKEY key = 0;
  // Creates the key if it is missing, so writing a value needs no separate step before it.
  if (RegCreateKeyEx(root, subKey, KEY_WRITE, &key) != RegCode(ERROR_SUCCESS)) return false;
  const LONG status = RegSetValueEx(key, valueName, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
  // Closed before the status is looked at, so a failed write does not leave the handle in the
  // table.
  RegCloseKey(key);
  return status == RegCode(ERROR_SUCCESS);
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, const std::string& subKey, REGSAM access, HKEY* result) {
  return OpenOrCreate(key, subKey, access, result, nullptr, false);
}

LONG RegCreateKeyEx(HKEY key, const std::string& subKey, REGSAM access, HKEY* result, DWORD* disposition) {
  return OpenOrCreate(key, subKey, access, result, disposition, true);
}

LONG RegCloseKey(HKEY key) {
  // Roots have no table entry to remove; closing one succeeds and changes nothing.
  if (RootName(key) != nullptr) return RegCode(ERROR_SUCCESS);
  return RegCode(Keys().Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
}

LONG RegQueryValueEx(HKEY key, const std::string& valueName, DWORD* type, BYTE* data, DWORD* dataSize) {
  // CopyValueOut reads *dataSize whenever there is a buffer, so this pair is refused first.
  if (data != nullptr && dataSize == nullptr) return RegCode(ERROR_INVALID_PARAMETER);
  return WithKey(key, KEY_QUERY_VALUE, [&](const OpenKey& open) {
    RegistryValue value;
    const LONG status = QueryValue(*open.store, open.path, valueName, &value);
    return status == RegCode(ERROR_SUCCESS) ? CopyValueOut(value, type, data, dataSize) : status;
  });
}

LONG RegSetValueEx(HKEY key, const std::string& valueName, DWORD type, const BYTE* data, DWORD dataSize) {
  // Null data with size 0 is allowed and stores an empty value.
  if (data == nullptr && dataSize != 0) return RegCode(ERROR_INVALID_PARAMETER);
  return WithKey(key, KEY_SET_VALUE, [&](const OpenKey& open) {
    RegistryValue value{type, data == nullptr ? std::vector<BYTE>() : std::vector<BYTE>(data, data + dataSize)};
    return open.store->SetValue(open.path, valueName, value);
  });
}

LONG RegDeleteValue(HKEY key, const std::string& valueName) {
  return WithKey(key, KEY_SET_VALUE,
                 [&](const OpenKey& open) { return open.store->DeleteValue(open.path, valueName); });
}

LONG RegDeleteKey(HKEY key, const std::string& subKey) {
  return WithKey(key, 0, [&](const OpenKey& open) {
    return open.store->DeleteKey(JoinKeyPath(open.path, subKey), false);
  });
}

LONG RegDeleteTree(HKEY key, const std::string& subKey) {
  return WithKey(key, 0, [&](const OpenKey& open) {
    return open.store->DeleteKey(JoinKeyPath(open.path, subKey), true);
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, std::string* name) {
  if (name == nullptr) return RegCode(ERROR_INVALID_PARAMETER);
  return WithKey(key, KEY_ENUMERATE_SUB_KEYS,
                 [&](const OpenKey& open) {
                   // The machine's extension keys are merged in only directly below this root;
                   // deeper keys list what the store has.
                   if (rtl::SameText(open.path, RootName(HKEY_CLASSES_ROOT))) {
                     return EnumClassesRoot(*open.store, open.path, index, name);
                   }
                   return open.store->EnumSubKey(open.path, index, name);
                 });
}

LONG RegEnumValue(HKEY key, DWORD index, std::string* valueName, DWORD* type, BYTE* data, DWORD* dataSize) {
  if (valueName == nullptr || (data != nullptr && dataSize == nullptr)) return RegCode(ERROR_INVALID_PARAMETER);
  return WithKey(key, KEY_QUERY_VALUE, [&](const OpenKey& open) {
    RegistryValue value;
    const LONG status = open.store->EnumValue(open.path, index, valueName, &value);
    return status == RegCode(ERROR_SUCCESS) ? CopyValueOut(value, type, data, dataSize) : status;
  });
}

std::optional<std::string> ReadRegistryString(HKEY root, const std::string& subKey, const std::string& valueName) {
  RegistryValue value;
  if (QueryRaw(root, subKey, valueName, &value) != RegCode(ERROR_SUCCESS)) return std::nullopt;
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return std::nullopt;
  // Takes all the bytes and then drops the zeros at the end: "abc\0\0" reads as "abc", while a
  // zero in the middle stays. REG_EXPAND_SZ text is returned without expanding it.
  std::string text(value.data.begin(), value.data.end());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

bool WriteRegistryString(HKEY root, const std::string& subKey, const std::string& valueName,
                         const std::string& value) {
  std::vector<BYTE> data(value.begin(), value.end());
  data.push_back(0);
  return WriteRaw(root, subKey, valueName, RegistryValue{REG_SZ, std::move(data)});
}

std::optional<DWORD> ReadRegistryDword(HKEY root, const std::string& subKey, const std::string& valueName) {
  RegistryValue value;
  if (QueryRaw(root, subKey, valueName, &value) != RegCode(ERROR_SUCCESS)) return std::nullopt;
  // The size is checked as well as the type, since RegSetValueEx accepts a REG_DWORD of any length
  // and the copy below reads four bytes.
  if (value.type != REG_DWORD || value.data.size() != sizeof(DWORD)) return std::nullopt;
  DWORD result = 0;
  std::memcpy(&result, value.data.data(), sizeof result);
  return result;
}

bool WriteRegistryDword(HKEY root, const std::string& subKey, const std::string& valueName, DWORD value) {
  std::vector<BYTE> data(sizeof value);
  // Stored in the machine's own byte order, which ReadRegistryDword copies back the same way.
  std::memcpy(data.data(), &value, sizeof value);
  return WriteRaw(root, subKey, valueName, RegistryValue{REG_DWORD, std::move(data)});
}

// Creates the store object if nothing has used the registry yet.
std::string RegistryFile() { return Keys().Store()->FilePath(); }

// An empty path goes back to the default file. Keys that are already open stay with their former
// store.
void SetRegistryFile(const std::string& filePath) { Keys().SetStoreFile(filePath); }

std::shared_ptr<RegistryStore> CurrentRegistryStore() { return Keys().Store(); }

}  // namespace win
