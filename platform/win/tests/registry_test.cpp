/*
 * Exercises a registry kept in one text file, through the handle-based Reg calls, the ReadRegistry
 * and WriteRegistry helpers, and RegistryStore objects opened directly on the file. The fixture
 * points the process-wide registry at a file in a scratch folder before each of its tests and back
 * to the default afterwards, so no keys carry over. Naming the same file again opens a new store,
 * which is how tests show that a value reached the disk. The Reg calls and the stores return their
 * error codes directly, so GetLastError is not consulted.
 */
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "scratch_folder.h"
#include "win/last_error.h"

namespace win {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;

class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override { SetRegistryFile(file); }
  // Runs before the fixture's members are destroyed, so the registry has let go of the file's path
  // by the time the scratch folder goes.
  void TearDown() override { SetRegistryFile(""); }

  // Copies by the string's length, so the NUL that ends a stored string is kept in the comparison.
  static std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

  // Must stay declared before file, whose initializer uses it: members are initialized in the
  // order of declaration.
  ScratchFolder folder;
  std::string file = folder / "config/m7/registry";
};

TEST_F(RegistryTest, AStringWrittenIsReadBackThroughASecondOpenWithWindowsBufferRules) {
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Maker\\App", "Path", "C:\\中文\\x"));

  HKEY key = 0;
  // Key and value names are looked up here in a different case from the one they were written in,
  // because matching ignores case.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\maker\\APP", KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  // "C:\" + two 3-byte characters + "\x" + NUL
  ASSERT_EQ(RegQueryValueEx(key, "path", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 12u);
  BYTE small[4];
  size = sizeof small;
  // A buffer that is too small is refused, and size comes back as the 12 bytes needed, which the
  // next call uses to make room.
  EXPECT_EQ(RegQueryValueEx(key, "Path", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 12u);
  std::vector<BYTE> data(size);
  ASSERT_EQ(RegQueryValueEx(key, "Path", nullptr, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(data, Bytes(std::string("C:\\中文\\x") + '\0'));
  // Passing a buffer without its size is an error, since the call could not know how much it may
  // write.
  EXPECT_EQ(RegQueryValueEx(key, "Path", nullptr, data.data(), nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(key, "Missing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "software\\maker\\app", "PATH"), "C:\\中文\\x");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "software\\maker\\app", "Other"), std::nullopt);
  // The same path under the other root finds nothing: each root has its own tree.
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Maker\\App", "Path"), std::nullopt);

  // A new store on the same file, as another process would open it.
  SetRegistryFile(file);
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Maker\\App", "Path"), "C:\\中文\\x");
}

TEST_F(RegistryTest, TwoStoresOnOneFileSeeEachOthersWrites) {
  // Two separate stores in one process stand in for two processes: what one knows of the other's
  // writes has to come through the file. Their key paths are spelled with the root's name in front
  // instead of a root handle.
  RegistryStore first(file);
  RegistryStore second(file);
  bool created = false;
  ASSERT_EQ(first.CreateKey("HKEY_CURRENT_USER\\Software\\Shared", &created), ERROR_SUCCESS);
  EXPECT_TRUE(created);
  ASSERT_EQ(second.KeyExists("hkey_current_user\\software\\shared"), ERROR_SUCCESS);

  // Writes of equal size in quick succession: both stores must notice every one.
  for (BYTE counter = 0; counter < 40; ++counter) {
    // The roles swap in every round, so each store has to read a change it did not make and then
    // write on top of it. As the value is always one byte, the file's size gives no sign of the
    // change.
    RegistryStore& writer = counter % 2 == 0 ? first : second;
    RegistryStore& reader = counter % 2 == 0 ? second : first;
    ASSERT_EQ(writer.SetValue("HKEY_CURRENT_USER\\Software\\Shared", "Counter", {REG_BINARY, {counter}}),
              ERROR_SUCCESS);
    RegistryValue seen;
    ASSERT_EQ(reader.QueryValue("HKEY_CURRENT_USER\\Software\\Shared", "counter", &seen), ERROR_SUCCESS);
    // The counter is printed as an int because a BYTE would be streamed as a character.
    ASSERT_EQ(seen, (RegistryValue{REG_BINARY, {counter}})) << int(counter);
  }

  ASSERT_EQ(second.DeleteKey("HKEY_CURRENT_USER\\Software\\Shared", false), ERROR_SUCCESS);
  EXPECT_EQ(first.KeyExists("HKEY_CURRENT_USER\\Software\\Shared"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ConcurrentWritersThroughTwoStoresLoseNothing) {
  RegistryStore first(file);
  RegistryStore second(file);
  const std::string key = "HKEY_CURRENT_USER\\Software\\Busy";
  bool created = false;
  ASSERT_EQ(first.CreateKey(key, &created), ERROR_SUCCESS);
  // The two threads use different prefixes, so their values never replace each other and all 50
  // must be present at the end. A store that wrote back an older reading of the file would drop
  // some of the other's.
  auto writeMany = [&](RegistryStore& store, const std::string& prefix) {
    for (BYTE i = 0; i < 25; ++i) {
      if (store.SetValue(key, prefix + std::to_string(i), {REG_BINARY, {i}}) != ERROR_SUCCESS) ADD_FAILURE();
    }
  };
  std::thread a([&] { writeMany(first, "a"); });
  std::thread b([&] { writeMany(second, "b"); });
  a.join();
  b.join();
  // Opened only after both threads have finished, so it reads the file's final state and nothing
  // either writer held in memory.
  RegistryStore fresh(file);
  for (const char* prefix : {"a", "b"}) {
    for (BYTE i = 0; i < 25; ++i) {
      RegistryValue value;
      EXPECT_EQ(fresh.QueryValue(key, prefix + std::to_string(i), &value), ERROR_SUCCESS) << prefix << int(i);
      EXPECT_EQ(value, (RegistryValue{REG_BINARY, {i}}));
    }
  }
}

TEST_F(RegistryTest, DwordAndBinaryValuesKeepTheirBytes) {
  HKEY key = 0;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Maker", KEY_ALL_ACCESS, &key, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);

  const BYTE dword[] = {0x78, 0x56, 0x34, 0x12};  // 0x12345678, little-endian
  // Includes NUL bytes at both ends, a newline, and the blank, colon and percent sign that the
  // file's own text form uses as marks, so a missing escape would change or cut the value.
  const BYTE binary[] = {0x00, 0xFF, '%', ' ', '\n', ':', 0x7F, 'a', 0x00};
  ASSERT_EQ(RegSetValueEx(key, "Count", REG_DWORD, dword, sizeof dword), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "Blob", REG_BINARY, binary, sizeof binary), ERROR_SUCCESS);
  // The empty name is the key's default value. The size is 13 characters and the closing NUL, 14
  // bytes.
  ASSERT_EQ(RegSetValueEx(key, "", REG_SZ, reinterpret_cast<const BYTE*>("default value"), 14), ERROR_SUCCESS);
  // A null pointer is accepted when the size is 0, and the value then exists with no data; the
  // query below succeeds with size 0.
  ASSERT_EQ(RegSetValueEx(key, "Empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  RegCloseKey(key);

  SetRegistryFile(file);  // read everything back from the file
  EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Maker", "Count"), 0x12345678u);
  // The value exists but is of type REG_BINARY, so the DWORD reader gives nothing instead of
  // making a number out of its first bytes.
  EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Maker", "Blob"), std::nullopt);
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Maker", ""), "default value");
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Maker", KEY_READ, &key), ERROR_SUCCESS);
  BYTE data[16] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueEx(key, "BLOB", &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(std::begin(binary), std::end(binary)));
  // The size is both input and output: the query before left 9 in it, so it is set to the full
  // buffer again.
  size = sizeof data;
  ASSERT_EQ(RegQueryValueEx(key, "Empty", &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 0u);

  // Written as "count" and read as "Count": a name that differs only in case replaces the value
  // and adds no second one.
  ASSERT_TRUE(WriteRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Maker", "count", 7));
  EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Maker", "Count"), 7u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationDeletionAndDispositions) {
  HKEY app = 0;
  // Backslashes at the start and end of the path are ignored; the key is reached below as
  // "Software\\App".
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "\\Software\\App\\", KEY_ALL_ACCESS, &app), ERROR_SUCCESS);
  // The order matters: creating "gamma\\deep" also makes "gamma" on the way, so the last entry
  // finds an existing key and is the one reported as opened.
  for (const char* sub : {"beta", "Alpha", "gamma\\deep", "gamma"}) {
    HKEY child = 0;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(app, sub, KEY_READ, &child, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, std::string(sub) == "gamma" ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY) << sub;
    RegCloseKey(child);
  }
  std::vector<std::string> names;
  std::string name;
  // Subkeys come in alphabetical order without regard to case, though "beta" was created first;
  // "deep" is missing because only direct children are listed.
  for (DWORD i = 0; RegEnumKeyEx(app, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));

  for (const char* value : {"Zeta", "alpha", "Mid"}) ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\App", value, value));
  ASSERT_EQ(RegDeleteValue(app, "ALPHA"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(app, "alpha"), ERROR_FILE_NOT_FOUND);
  names.clear();
  DWORD type = 0;
  DWORD size = 0;
  // With no data buffer the call still reports the size. "Zeta/1/5" is the name, the type REG_SZ
  // (1) and four characters plus the NUL.
  for (DWORD i = 0; RegEnumValue(app, i, &name, &type, nullptr, &size) == ERROR_SUCCESS; ++i) {
    names.push_back(name + "/" + std::to_string(type) + "/" + std::to_string(size));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Zeta/1/5", "Mid/1/4"}));  // in order of creation

  EXPECT_EQ(RegDeleteKey(app, "gamma"), ERROR_ACCESS_DENIED);  // has a subkey
  HKEY deep = 0;
  // This open handle does not keep the tree from being deleted. It also leaves a value other than
  // zero in deep, so the check for 0 below shows that a failed open clears its result.
  ASSERT_EQ(RegOpenKeyEx(app, "GAMMA\\Deep", KEY_ALL_ACCESS, &deep), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteTree(app, "Gamma"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(app, "gamma", KEY_READ, &deep), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(deep, 0u);
  EXPECT_EQ(RegDeleteKey(app, "Alpha"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(app, "Alpha"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);  // a root stays
  RegCloseKey(app);
}

TEST_F(RegistryTest, HandlesAndAccessAreChecked) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Checked", KEY_READ, &key), ERROR_SUCCESS);
  const BYTE one[] = {1, 0, 0, 0};
  // The rights asked for at opening bind the handle, even the one that created the key: KEY_READ
  // allows no setting, deleting or creating of subkeys.
  EXPECT_EQ(RegSetValueEx(key, "x", REG_DWORD, one, 4), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(key, "x"), ERROR_ACCESS_DENIED);
  HKEY child = 0;
  EXPECT_EQ(RegCreateKeyEx(key, "Child", KEY_READ, &child), ERROR_ACCESS_DENIED);

  HKEY writeOnly = 0;
  // The opposite case: a handle opened with KEY_SET_VALUE alone may write, but neither query nor
  // enumerate.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Checked", KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(writeOnly, "x", REG_DWORD, one, 4), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(writeOnly, "x", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  std::string name;
  EXPECT_EQ(RegEnumKeyEx(writeOnly, 0, &name), ERROR_ACCESS_DENIED);

  // The key deleted under an open handle.
  ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Checked"), ERROR_SUCCESS);
  // The handle itself is still valid, so the error is ERROR_KEY_DELETED and not
  // ERROR_INVALID_HANDLE, and closing it below succeeds.
  EXPECT_EQ(RegQueryValueEx(key, "x", nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegSetValueEx(writeOnly, "x", REG_DWORD, one, 4), ERROR_KEY_DELETED);

  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(writeOnly), ERROR_SUCCESS);
  // A handle already closed, zero, an arbitrary number, and a value with the high bit that Windows
  // root keys carry but which is none of them.
  for (HKEY bad : {key, HKEY{0}, HKEY{12345}, HKEY{0x80000010u}}) {
    EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(bad, "x", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueEx(bad, "x", REG_DWORD, one, 4), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyEx(bad, "", KEY_READ, &child), ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ADamagedFileIsReportedAndNeverOverwritten) {
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\A", "v", "1"));
  // Each sample breaks at a different point: the first line is wrong, a value comes before any
  // key, or an escape has a digit that is not hexadecimal.
  for (const std::string& damage : {std::string("not a registry\n"), std::string("m7-registry 1\nval :x 1 :y\n"),
                                    std::string("m7-registry 1\nkey :A\nval :x 1 :%G0\n")}) {
    folder.Write("config/m7/registry", damage);
    RegistryStore store(file);
    RegistryValue value;
    EXPECT_EQ(store.QueryValue("HKEY_CURRENT_USER\\Software\\A", "v", &value), ERROR_BADDB);
    // The process-wide store wrote the undamaged file itself, so it has to notice the change on
    // disk and refuse, instead of saving its earlier state over it.
    EXPECT_FALSE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\A", "v", "2"));
    EXPECT_EQ(ReadWholeFile(file), damage);
  }
  folder.Write("config/m7/registry", "");  // empty: a registry without keys
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\A", "v"), std::nullopt);
  // Unlike a damaged file, an empty one can be written to, and the value is stored as in a new
  // registry.
  EXPECT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\A", "v", "3"));
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\A", "v"), "3");
}

// Stands outside the fixture because it checks the default path, which the fixture replaces with
// its own file.
TEST(RegistryFileTest, DefaultsUnderTheUsersConfigFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  const std::string savedValue = saved != nullptr ? saved : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  SetRegistryFile("");
  EXPECT_EQ(RegistryFile(), "/somewhere/config/m7/registry");
  unsetenv("XDG_CONFIG_HOME");
  // The path without XDG_CONFIG_HOME is built from HOME, so HOME is given a value where the
  // environment has none.
  setenv("HOME", getenv("HOME") != nullptr ? getenv("HOME") : "/home/x", 1);
  SetRegistryFile("");
  EXPECT_EQ(RegistryFile(), std::string(getenv("HOME")) + "/.config/m7/registry");
  // Put back only if it was set before; otherwise it stays unset, as it was. The default is then
  // chosen again under the restored environment.
  if (saved != nullptr) setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  SetRegistryFile("");
}

}  // namespace
}  // namespace win
