/*
 * Checks which database and library TfkInit hands to the local-data component, and what a company
 * switch leaves on disk. Two tests run without Ulmaris, so Init raises and the recorded lines show
 * how far it came; the last one supplies the library and a template and goes through Init,
 * SwitchCompany and Close. The host's record grows from test to test, so only the lines added
 * since a noted position are compared.
 */
#include "pellidor/lifecycle/fk_init.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pellidor/shell/tests/portal_test_host.h"
#include "win/path.h"

namespace pellidor {
namespace {

// The local data opens on the data folder's "Data.db", or on the template when "JexStatic.cfg" says
// fk=1, with Ulmaris of the base folder; then the three tables are registered, in that order.
class FkInitTest : public ::testing::Test {
protected:
  // The application folder is a global setting: it points at this test's temporary folder and is
  // emptied again before that folder goes.
  FkInitTest() { win::SetApplicationFolder(app_.Path() + "/"); }
  ~FkInitTest() override { win::SetApplicationFolder(""); }

  void WriteStaticSettings(const std::string& text) {
    std::filesystem::create_directories(app_.Path() + "/AppComs/Main");
    // Opening the stream empties an existing file, so each call replaces the earlier settings.
    std::ofstream(app_.Path() + "/AppComs/Main/JexStatic.cfg") << text;
  }
  std::vector<std::string> LinesAfter(size_t before) const {
    // One copy is taken and both iterators come from it. The position must not exceed its size,
    // which holds as long as lines are only added.
    const auto lines = host_.localData->Recorded().lines;
    return {lines.begin() + static_cast<long>(before), lines.end()};
  }

  pellidor::testing::PortalTestHost& host_ = pellidor::testing::ThePortalTestHost();
  rtl::testing::TempFolder app_;
};

TEST_F(FkInitTest, OpensTheCompaniesDatabaseWithoutTheStaticSettings) {
  std::string folder;
  host_.platform->GetSubAppBaseDir("M7", folder);
  const size_t before = host_.localData->Recorded().lines.size();
  EXPECT_THROW(TfkInit::Init(), rtl::Exception);  // no Ulmaris in the test's host folder
  // The call to Open is recorded although it raises, and the list ends there because no table is
  // registered after a failed Open.
  EXPECT_EQ(LinesAfter(before), (std::vector<std::string>{
                                    "SetTemplateMode 0",
                                    "Open " + folder + "Data\\Data.db " + folder + "Common\\Base\\Ulmaris.dll"}));
}

TEST_F(FkInitTest, TemplateModeWhenTheInstallationSaysFk) {
  // The key is accepted in either case.
  for (const char* fk : {"fk=1", "FK=1"}) {
    WriteStaticSettings(std::string("[StaticInfo]\n") + fk + "\n");
    const size_t before = host_.localData->Recorded().lines.size();
    EXPECT_THROW(TfkInit::Init(), rtl::Exception);
    const auto lines = LinesAfter(before);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "SetTemplateMode 1") << fk;
    EXPECT_NE(lines[1].find("Data\\Data_template.db "), std::string::npos) << fk;
  }
  // The setting is read again at each Init, so going back to 0 leaves the template mode.
  WriteStaticSettings("[StaticInfo]\nfk=0\n");
  const size_t before = host_.localData->Recorded().lines.size();
  EXPECT_THROW(TfkInit::Init(), rtl::Exception);
  EXPECT_EQ(LinesAfter(before).front(), "SetTemplateMode 0");
}

// With Ulmaris in the base folder, a company's switch makes its own file from the template, private.
TEST_F(FkInitTest, SwitchingMakesTheCompanysPrivateFileFromTheTemplate) {
  WriteStaticSettings("[StaticInfo]\nfk=1\n");
  std::string base;
  host_.platform->GetSubAppBaseDir("M7", base);
  std::filesystem::create_directories(base + "Common/Base");
  std::filesystem::create_directories(base + "Data");
  // Init asks for "Ulmaris.dll", while the library built for the tests is "libulmaris.so"; the
  // link puts it in the folder where it is looked for.
  std::filesystem::create_symlink(M7_BIN_DIR "/libulmaris.so", base + "Common/Base/libulmaris.so");
  std::filesystem::copy_file(M7_BIN_DIR "/Data_template.db", base + "Data/Data_template.db");
  TfkInit::Init();
  TfkInit::SwitchCompany("10114403000046211548");
  // The company's number goes between "Data_" and ".db", next to the template.
  const std::string file = base + "Data/Data_10114403000046211548.db";
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  // The mask drops any bits beyond the ordinary permissions; what remains must be exactly reading
  // and writing for the owner, 0600.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(host_.localData->Recorded().currentFile, file);
  // A number containing a path raises instead of naming a file outside the data folder.
  EXPECT_THROW(TfkInit::SwitchCompany("../10114403000046211548"), rtl::Exception);
  TfkInit::Close();
  EXPECT_EQ(host_.localData->Recorded().currentFile, "");
  // This folder belongs to the host rather than to the temporary folder. Left in place, its
  // library would let Init succeed in the tests that expect it to raise.
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace pellidor
