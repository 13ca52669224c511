/*
 * Keeps the process's registered window classes in one mutex-guarded map and hands out copies of
 * their records. Registration stores a record under its folded name with a fresh atom, and lookups
 * fold the name the same way. Window creation goes through AcquireClass, which counts the window;
 * one ReleaseClass has to follow for it, because UnregisterClass refuses while the count is above
 * zero. The table's own methods take no lock, so the functions that call them hold its mutex
 * throughout.
 */
#include "win/window_class.h"

#include <map>
#include <mutex>

#include "rtl/ascii_name.h"
#include "win/last_error.h"

namespace win {

namespace {

constexpr ATOM kFirstAtom = 0xC000;

struct ClassEntry {
  WNDCLASS record;
  ATOM atom = 0;
  int windows = 0;
};

struct ClassTable {
  std::mutex mutex;
  std::map<std::string, ClassEntry> byNameKey;
  ATOM nextAtom = kFirstAtom;

  bool AtomInUse(ATOM atom) const {
    for (const auto& [name, entry] : byNameKey) {
      if (entry.atom == atom) return true;
    }
    return false;
  }

  // The entry of the class; nullptr with ERROR_CLASS_DOES_NOT_EXIST when it is not registered.
  ClassEntry* Find(const std::string& className) {
    auto it = byNameKey.find(rtl::AsciiNameKey(className));
    if (it == byNameKey.end()) {
      SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
      return nullptr;
    }
    return &it->second;
  }

  // Atoms run upwards from 0xC000 and wrap round to the first free one once the range is used up.
  ATOM AllocateAtom() {
    // The range holds 0x4000 atoms, so this many tries look at each one once before giving up with
    // 0. The search continues after the last atom offered, so a freed one is not handed out again
    // at once: if the first class gets 0xC000 and is removed, the next gets 0xC001.
    for (int tries = 0; tries <= 0xFFFF - kFirstAtom; ++tries) {
      ATOM candidate = nextAtom;
      nextAtom = nextAtom == 0xFFFF ? kFirstAtom : static_cast<ATOM>(nextAtom + 1);
      if (!AtomInUse(candidate)) return candidate;
    }
    return 0;
  }
};

// Never destroyed: windows and classes may still be touched while the process exits.
ClassTable& WindowClasses() {
  static ClassTable* table = new ClassTable;
  return *table;
}

}  // namespace

ATOM RegisterClass(const WNDCLASS& wc) {
  if (wc.lpszClassName.empty() || wc.cbClsExtra < 0 || wc.cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ClassTable& table = WindowClasses();
  std::lock_guard lock(table.mutex);
  std::string key = rtl::AsciiNameKey(wc.lpszClassName);
  if (table.byNameKey.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  ATOM atom = table.AllocateAtom();
  if (atom == 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  table.byNameKey[key] = ClassEntry{wc, atom, 0};
  return atom;
}

BOOL UnregisterClass(const std::string& className, HINSTANCE /*instance*/) {
  ClassTable& table = WindowClasses();
  std::lock_guard lock(table.mutex);
  ClassEntry* entry = table.Find(className);
  if (!entry) return FALSE;
  if (entry->windows > 0) return FailWithError(ERROR_CLASS_HAS_WINDOWS);
  table.byNameKey.erase(rtl::AsciiNameKey(className));
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE /*instance*/, const std::string& className, WNDCLASS* wc) {
  if (!wc) return FailWithError(ERROR_INVALID_PARAMETER);
  ClassTable& table = WindowClasses();
  std::lock_guard lock(table.mutex);
  ClassEntry* entry = table.Find(className);
  if (!entry) return FALSE;
  *wc = entry->record;
  return TRUE;
}

namespace detail {

bool AcquireClass(const std::string& className, WNDCLASS& wc, ATOM& atom) {
  ClassTable& table = WindowClasses();
  std::lock_guard lock(table.mutex);
  ClassEntry* entry = table.Find(className);
  if (!entry) return false;
  // Counted under the same lock as the lookup, so UnregisterClass cannot remove the class in
  // between.
  ++entry->windows;
  wc = entry->record;
  atom = entry->atom;
  return true;
}

void ReleaseClass(ATOM atom) {
  ClassTable& table = WindowClasses();
  std::lock_guard lock(table.mutex);
  for (auto& [name, entry] : table.byNameKey) {
    // An unknown atom or a count already at zero changes nothing, so the count never goes
    // negative.
    if (entry.atom == atom && entry.windows > 0) {
      --entry.windows;
      return;
    }
  }
}

}  // namespace detail

}  // namespace win
