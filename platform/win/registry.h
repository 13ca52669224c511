#pragma once
// The registry, over one file per user (registry_store.h). HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
// HKEY_CLASSES_ROOT and HKEY_USERS all live in that file: there is no machine-wide part and no
// administrator here. Key names are separated by '\' and compared without regard to case; empty
// components ("a\\b", a leading '\') are skipped. Functions return Windows error codes, as the originals
// do, and leave GetLastError alone.
//
// Access masks are checked as Windows checks them: reading values needs KEY_QUERY_VALUE, writing or
// deleting values KEY_SET_VALUE, creating subkeys KEY_CREATE_SUB_KEY, listing subkeys
// KEY_ENUMERATE_SUB_KEYS (the predefined roots allow everything); ERROR_ACCESS_DENIED otherwise. A handle
// whose key was deleted fails with ERROR_KEY_DELETED. Wrong or closed handles give ERROR_INVALID_HANDLE.
// REG_EXPAND_SZ values are stored and returned unexpanded. Thread-safe.

#include <memory>
#include <optional>
#include <string>

#include "win/registry_store.h"
#include "win/types.h"

namespace win {

using REGSAM = DWORD;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;  // accepted, no effect
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;  // accepted, no effect
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyEx(HKEY key, const std::string& subKey, REGSAM access, HKEY* result);
// Opens the key, creating it and its missing parents; *disposition (if given) tells which happened.
LONG RegCreateKeyEx(HKEY key, const std::string& subKey, REGSAM access, HKEY* result,
                    DWORD* disposition = nullptr);
LONG RegCloseKey(HKEY key);

// As on Windows: with data null, *dataSize receives the size; with *dataSize too small, ERROR_MORE_DATA
// and *dataSize the size needed; ERROR_FILE_NOT_FOUND for a missing value; data without dataSize is
// ERROR_INVALID_PARAMETER. REG_SZ data is the UTF-8 bytes with their terminating NUL.
LONG RegQueryValueEx(HKEY key, const std::string& valueName, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegSetValueEx(HKEY key, const std::string& valueName, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, const std::string& valueName);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED otherwise, as on Windows).
LONG RegDeleteKey(HKEY key, const std::string& subKey);
// Deletes a key with all its subkeys.
LONG RegDeleteTree(HKEY key, const std::string& subKey);
// ERROR_NO_MORE_ITEMS past the last; subkeys in order of their names ignoring case.
LONG RegEnumKeyEx(HKEY key, DWORD index, std::string* name);
// Values in order of creation; type, data and dataSize behave as for RegQueryValueEx.
LONG RegEnumValue(HKEY key, DWORD index, std::string* valueName, DWORD* type, BYTE* data, DWORD* dataSize);

// One-call helpers. Read gives nullopt when the key or value is missing or of another type
// (strings: REG_SZ or REG_EXPAND_SZ, trailing NULs removed; DWORD: REG_DWORD of 4 bytes).
// Write creates the key and returns false when it cannot.
std::optional<std::string> ReadRegistryString(HKEY root, const std::string& subKey, const std::string& valueName);
bool WriteRegistryString(HKEY root, const std::string& subKey, const std::string& valueName,
                         const std::string& value);
std::optional<DWORD> ReadRegistryDword(HKEY root, const std::string& subKey, const std::string& valueName);
bool WriteRegistryDword(HKEY root, const std::string& subKey, const std::string& valueName, DWORD value);

// The file of the current store: $XDG_CONFIG_HOME/m7/registry, or ~/.config/m7/registry, unless set.
// SetRegistryFile("") restores the default. Keys opened before keep the store they were opened in.
std::string RegistryFile();
void SetRegistryFile(const std::string& filePath);
std::shared_ptr<RegistryStore> CurrentRegistryStore();

}  // namespace win
