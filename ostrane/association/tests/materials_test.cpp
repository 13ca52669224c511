/*
 * Checks the functions that carry a picture from the user's file to storage and back to the
 * screen. EncodePicture refuses bad sizes or yields Base64 text, StoreMaterial writes such text
 * into a folder per kind, and OpenStoredMaterial decodes it into a temporary copy for the shell.
 * Around that path stand the folder names, the bar-separated name lists and the size figures. Real
 * files are written in temporary folders, so permission bits are checked as well as contents.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ostrane/association/materials_file_list.h"
#include "ostrane/association/materials_folder.h"
#include "ostrane/association/materials_open.h"
#include "ostrane/association/materials_store.h"
#include "ostrane/association/tests/association_world.h"
#include "rtl/base64.h"
#include "rtl/exception.h"

namespace ostrane {
namespace {

using testing::AssociationWorld;

// If stat fails, the expectation is recorded and the zeroed struct gives 0, which matches none of
// the modes asked for here.
unsigned Mode(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

// A file that cannot be opened reads as empty text, not as an error.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(MaterialFolders, AreBuiltFromTheNumbersOnlyWhenTheyAreAsciiDigitsAndLetters) {
  AssociationWorld world;
  EXPECT_EQ(MaterialFolder("10014400000000000001", "A0012345", 2),
            world.SubAppFolder() + "DocFiles/upload/10014400000000000001/A0012345/2/");
  const auto folders = MaterialFolders("1001", "77");
  EXPECT_EQ(folders[0], world.SubAppFolder() + "DocFiles/upload/1001/77/1/");
  EXPECT_EQ(folders[2], world.SubAppFolder() + "DocFiles/upload/1001/77/3/");
  // Each pair has one number that is empty, would lead to another folder or is not plain ASCII
  // letters and digits; ７７ looks like 77 but is full-width.
  for (const auto& [djxh, dwbh] : std::vector<std::pair<std::string, std::string>>{
           {"..", "77"}, {"1001", "../77"}, {"1001", "7 7"}, {"", "77"}, {"1001", ""}, {"1001", "７７"},
           {"10/01", "77"}, {"1001", "77\\.."}}) {
    EXPECT_THROW(MaterialFolder(djxh, dwbh, 1), rtl::Exception) << djxh << " " << dwbh;
  }
  // Working out the names creates nothing on disk; CreateMaterialFolder does, together with the
  // missing parents.
  EXPECT_FALSE(std::filesystem::exists(world.SubAppFolder() + "DocFiles"));

  CreateMaterialFolder(folders[1]);
  EXPECT_EQ(Mode(folders[1]), 0700u);
}

TEST(MaterialFileLists, SplitAtBarsOnlyAndDropEmptyAndEscapingNames) {
  // Blanks are trimmed around a name but kept inside it. Names with "..", a slash, a backslash or
  // a control character are dropped without affecting their neighbours.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"a.png|b　c.jpg", {"a.png", "b　c.jpg"}},
      {"|a.png||  b c.png |", {"a.png", "b c.png"}},
      {"", {}},
      {"|", {}},
      {" | ", {}},
      {"../x.png|a/b.png|c\\d.png|ok.png|e\x01.png", {"ok.png"}},
  };
  for (const auto& [list, names] : cases) EXPECT_EQ(SplitFileList(list), names) << list;
  EXPECT_EQ(JoinFileList({"a.png", "b.png"}), "a.png|b.png");
  EXPECT_EQ(JoinFileList({}), "");
  EXPECT_EQ(StoredMaterialName("a b  c.png"), "a　b　　c.png");
  EXPECT_FALSE(IsSafeMaterialName("x..png"));
  EXPECT_FALSE(IsSafeMaterialName("x\n.png"));
  EXPECT_TRUE(IsSafeMaterialName("营业执照.PNG"));
}

TEST(MaterialPictures, AreCheckedByExtensionAndByTheSizeOfTheFileAndOfItsText) {
  for (const char* name : {"a.png", "a.JPG", "a.jpeg", "a.Bmp", "a.jpg"}) EXPECT_TRUE(HasPictureExtension(name));
  for (const char* name : {"a.gif", "a", "a.pn", "a.pngx", "a.", "png"}) EXPECT_FALSE(HasPictureExtension(name));

  rtl::testing::TempFolder folder;
  // Base64 makes 4 characters of 3 bytes: 786432 bytes become 1048576, and one byte more gives
  // 1048580, over the text limit. Above 819200 bytes (800 * 1024) the file itself is too big and
  // gets the other message.
  const std::pair<size_t, std::string> sizes[] = {
      {786432, ""},
      {786433, "文件大小超出限制，请适当缩小!"},
      {819200, "文件大小超出限制，请适当缩小!"},
      {819201, "文件大小超出800Kb，可能会上传失败!"},
      {5000000, "文件大小超出800Kb，可能会上传失败!"},
      {0, "文件内容为空，请重新选择！"},
  };
  for (const auto& [size, refusal] : sizes) {
    const std::string path = folder.File("p" + std::to_string(size) + ".png");
    rtl::testing::WriteBytes(path, std::string(size, '\x89'));
    const EncodedPicture picture = EncodePicture(path);
    EXPECT_EQ(picture.refusal, refusal) << size;
    if (refusal.empty()) {
      EXPECT_EQ(picture.text.size(), 1048576u);
      EXPECT_EQ(rtl::Base64Decode(picture.text), std::string(size, '\x89'));
    }
  }
}

TEST(MaterialFiles, AreStoredPrivatelyAndTheirSizesShownInTenthsOfAKilobyte) {
  rtl::testing::TempFolder folder;
  const std::string kindFolder = folder.File("upload/1/");
  StoreMaterial(kindFolder, "a　b.png", "QUJD");
  EXPECT_EQ(ReadAll(kindFolder + "a　b.png"), "QUJD");
  EXPECT_EQ(Mode(kindFolder + "a　b.png"), 0600u);
  EXPECT_EQ(Mode(kindFolder), 0700u);
  StoreMaterial(kindFolder, "a　b.png", "REVG");
  EXPECT_EQ(ReadAll(kindFolder + "a　b.png"), "REVG");
  // One entry: the second store replaced the file and left no helper file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kindFolder), {}), 1);

  // Tenths are cut, not rounded, and a zero tenth is left out: 1535 / 1024 = 1.499 gives 1.4Kb.
  const std::pair<size_t, std::string> sizes[] = {{0, "0Kb"}, {1023, "0.9Kb"}, {1024, "1Kb"}, {1535, "1.4Kb"},
                                                  {1048576, "1024Kb"}};
  std::vector<std::string> paths;
  for (const auto& [size, text] : sizes) {
    paths.push_back(folder.File(std::to_string(size)));
    rtl::testing::WriteBytes(paths.back(), std::string(size, 'x'));
    EXPECT_EQ(FileSizeText(paths.back()), text);
  }
  EXPECT_EQ(FileSizeText(folder.File("missing.png")), "0Kb");
  paths.push_back(folder.File("missing.png"));
  EXPECT_EQ(TotalFileSize(paths), 0u + 1023 + 1024 + 1535 + 1048576);
}

TEST(OpenMaterialFile, DecodesIntoAPrivateCopyTheShellOpensAndRemovesThePreviousCopy) {
  AssociationWorld world;
  const std::string stored = world.folder.File("营业 执照.PNG");
  rtl::testing::WriteBytes(stored, rtl::Base64Encode("picture bytes"));

  const std::string first = OpenStoredMaterial(stored);
  EXPECT_EQ(ReadAll(first), "picture bytes");
  EXPECT_EQ(Mode(first), 0600u);
  EXPECT_EQ(Mode(std::filesystem::path(first).parent_path().string()), 0700u);
  const std::string name = std::filesystem::path(first).filename().string();
  // The 38 characters are a GUID of 36 in braces, then comes the extension in its stored case; the
  // stored name itself does not appear.
  EXPECT_TRUE(name.size() == 38 + 4 && name.front() == '{' && name.ends_with("}.PNG")) << name;
  EXPECT_EQ(world.opened, std::vector<std::string>{first});
  EXPECT_EQ(LastOpenedMaterial(), first);

  const std::string second = OpenStoredMaterial(stored);
  EXPECT_NE(second, first);
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));

  OpenMaterialFile(world.folder.File("gone.png"));
  rtl::testing::WriteBytes(world.folder.File("bad.png"), "not*base64");
  OpenMaterialFile(world.folder.File("bad.png"));
  EXPECT_EQ(world.Shown(), (std::vector<std::string>{"打开失败：文件已过期,无法查看！", "打开失败：文件下载失败！"}));
  // The failed opens have removed the last copy too, and the shell was not asked again.
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_EQ(world.opened.size(), 2u);
}

}  // namespace
}  // namespace ostrane
