/*
 * Checks that HKEY_CLASSES_ROOT answers file extensions from a media type table, with the user's
 * own registry keys laid over it. The fixture points both the registry and the table at files in a
 * scratch folder, so the expected keys do not depend on the machine. The last test leaves that
 * table for the system's one.
 */
#include "win/classes_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "scratch_folder.h"
#include "win/last_error.h"
#include "win/registry.h"

namespace win {
namespace {

using testing::ScratchFolder;

class ClassesRootTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetRegistryFile(folder / "registry");
    // The rows cover tabs and spaces as separators, several extensions on a line, an upper-case
    // one, comments, "jpg" claimed by two types and a type without an extension.
    std::ofstream(folder / "mime.types") << "# comment line\n"
                                            "application/pdf\t\t\tpdf\n"
                                            "image/jpeg  jpeg jpg JPE # trailing comment\n"
                                            "text/plain txt\n"
                                            "text/x-other jpg\n"
                                            "application/no-extension\n";
    SetMediaTypesFile(folder / "mime.types");
  }
  void TearDown() override {
    // These settings outlive the fixture object, so they are undone here, before the folder member
    // is destroyed.
    SetMediaTypesFile("");
    SetRegistryFile("");
  }

  std::vector<std::string> ClassesRootKeys() {
    std::vector<std::string> names;
    std::string name;
    // The count of names found so far is the index of the next key; the first result other than
    // success ends the list.
    while (RegEnumKeyEx(HKEY_CLASSES_ROOT, static_cast<DWORD>(names.size()), &name) == ERROR_SUCCESS) {
      names.push_back(name);
    }
    return names;
  }

  ScratchFolder folder;
};

TEST_F(ClassesRootTest, ExtensionKeysAnswerTheirContentTypeFromTheMediaTypeTable) {
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".PDF", KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  BYTE data[64];
  DWORD size = sizeof data;
  ASSERT_EQ(RegQueryValueEx(key, "Content Type", &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // The size includes the terminating zero: "application/pdf" has 15 characters, so 16 bytes are
  // compared.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string("application/pdf", 16));
  RegCloseKey(key);

  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, ".jpe", "Content Type"), "image/jpeg");
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, ".jpg", "Content Type"), "image/jpeg");  // first type wins
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, ".zzz", "Content Type"), std::nullopt);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".zzz", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, ".pdf", "Content Type"), std::nullopt);
}

TEST_F(ClassesRootTest, TheUsersKeysComeFirstAndAreListedWithTheMachinesInNameOrder) {
  ASSERT_TRUE(WriteRegistryString(HKEY_CLASSES_ROOT, ".PDF", "Content Type", "application/x-own"));
  ASSERT_TRUE(WriteRegistryString(HKEY_CLASSES_ROOT, "Maker.Document", "", "doc"));
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, ".pdf", "Content Type"), "application/x-own");
  // The user's ".PDF" replaces the table's ".pdf" instead of adding a second entry, and keeps its
  // own spelling. The order ignores case: by byte value ".PDF" would come before ".jpe".
  EXPECT_EQ(ClassesRootKeys(), (std::vector<std::string>{".jpe", ".jpeg", ".jpg", ".PDF", ".txt", "Maker.Document"}));
}

TEST_F(ClassesRootTest, TheSystemTableOfThisMachineAnswersCommonExtensions) {
  SetMediaTypesFile("");
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, ".pdf", "Content Type"), "application/pdf");
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, ".png", "Content Type"), "image/png");
}

}  // namespace
}  // namespace win
