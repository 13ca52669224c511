/*
 * Checks finding resources by type and name, reading their bytes, and the errors a failed lookup
 * leaves behind. The table at the top gives the test program two resources of its own, and a
 * sample library loaded at run time brings others, so the tests can tell one module's resources
 * from another's. A handle from the lookup is read through load and lock, with the size asked for
 * separately. The last test unloads the library and expects its handle to stop working.
 */
#include "win/resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "win/last_error.h"
#include "win/module.h"

namespace win {
namespace {

const char kLogo[] = "\x89PNG-logo";
const char kNotes[] = "notes";
// No test names this table: constructing it at start-up is what makes the entries findable. The
// sizes leave out the literal's closing zero, so "notes" is listed with 5 bytes, not 6.
const ResourceTable kProgramResources{
    {"PNG", "Logo", kLogo, sizeof kLogo - 1},
    {RT_RCDATA, "Notes", kNotes, sizeof kNotes - 1},
};

std::string TextOf(HMODULE module, HRSRC found) {
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string("<none>");
}

TEST(ResourceTest, FindsTheProgramsResourcesByTypeAndNameIgnoringCase) {
  struct Case {
    HMODULE module;
    const char* type;
    const char* name;
    std::string_view bytes;
  };
  const HMODULE program = GetModuleHandle("");
  // Module 0 and the program's own handle must find the same entries. "#10" is the textual form of
  // the number behind RT_RCDATA, so it must reach "Notes" too.
  for (const Case& c : {Case{0, "PNG", "Logo", "\x89PNG-logo"}, Case{program, "png", "LOGO", "\x89PNG-logo"},
                        Case{0, RT_RCDATA, "notes", "notes"}, Case{0, "#10", "NOTES", "notes"}}) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.name);
    const HRSRC found = FindResource(c.module, c.name, c.type);
    ASSERT_NE(found, 0u);
    EXPECT_EQ(SizeofResource(c.module, found), c.bytes.size());
    EXPECT_EQ(TextOf(c.module, found), c.bytes);
  }
}

TEST(ResourceTest, AMissingTypeOrNameGivesNullAndItsError) {
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(FindResource(0, "Logo", "GIF"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_EQ(FindResource(0, "Banner", "PNG"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  // A name of another type is not found under this one.
  EXPECT_EQ(FindResource(0, "Notes", "PNG"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);

  // A number that no lookup returned must be refused, not followed as a pointer.
  EXPECT_EQ(LoadResource(0, 12345), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
  EXPECT_EQ(SizeofResource(0, 0), 0u);
  EXPECT_EQ(LockResource(0), nullptr);
}

TEST(ResourceTest, ALibrarysResourcesBelongToItsModuleAndGoWhenItIsUnloaded) {
  const HMODULE module = LoadLibrary("SampleModule.dll");
  ASSERT_NE(module, 0u) << LastModuleLoadMessage();
  const HRSRC found = FindResource(module, "sampletext", RT_RCDATA);
  ASSERT_NE(found, 0u);
  EXPECT_EQ(TextOf(module, found), "from the sample module");
  // Embedded by the build from a file.
  const HRSRC embedded = FindResource(module, "SampleFile", "txt");
  ASSERT_NE(embedded, 0u);
  std::ifstream file(std::string(M7_SOURCE_DIR) + "/platform/win/tests/data/sample_resource.txt", std::ios::binary);
  const std::string fileBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An unreadable file would also read as empty, so this stops before a meaningless comparison.
  ASSERT_FALSE(fileBytes.empty());
  EXPECT_EQ(TextOf(module, embedded), fileBytes);
  // Not the program's, and the program's are not the library's.
  EXPECT_EQ(FindResource(0, "SampleText", RT_RCDATA), 0u);
  // The library has no PNG entry at all, so the type is what is reported missing, not the name.
  EXPECT_EQ(FindResource(module, "Logo", "PNG"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);

  ASSERT_TRUE(FreeLibrary(module));
  // The handle was valid until the unload; now it must give size 0 and an error.
  EXPECT_EQ(SizeofResource(module, found), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
}

}  // namespace
}  // namespace win
