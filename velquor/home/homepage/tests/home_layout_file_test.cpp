// The home-page layout file: variant texts by area, the zjms rule, hidden codes, the root's attributes
// and the files it refuses.

#include <fstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "rtl/exception.h"
#include "rtl/tests/test_files.h"
#include "rtl/text_encoding.h"
#include "velquor/home/homepage/home_layout_file.h"
#include "velquor/home/homepage/tile_geometry.h"

namespace velquor {
namespace {

// Checks how the home page layout is read from XML, from the small helpers up to whole files.
// ResolveAreaText and IsFuncShown are tried on nodes and strings directly, while ReadHomeLayout
// gets real files, which Write encodes and stores in a temporary folder. The refusal test
// separates files that throw from a tile that is read with a gap and left to the later building
// step.
class HomeLayoutFileTest : public ::testing::Test {
protected:
  std::string Write(const std::string& xml) {
    // One fixed name, so each call overwrites the file before it, and a path returned earlier then
    // leads to the newer text.
    const std::string path = folder.Path() + "/homepage.xml";
    // As the shortcut dialog writes it: GBK under its declaration.
    std::ofstream(path, std::ios::binary) << rtl::EncodeText(xml, rtl::TextEncoding::Gbk);
    return path;
  }
  rtl::testing::TempFolder folder;
};

TEST_F(HomeLayoutFileTest, AreaTextsTheZjmsRuleAndDefaults) {
  pugi::xml_document document;
  document.load_string(R"(<v>
      <area_32 zjms="12">skipped: no 0</area_32>
      <default>D</default>
      <area_32 zjms="103">A32</area_32>
      <area_4403>A4403</area_4403>
      <default>second default</default>
    </v>)");
  const pugi::xml_node node = document.child("v");
  // The first area_32 is passed over because "12" has no 0 in it; "103" has one, so the second is
  // taken.
  EXPECT_EQ(ResolveAreaText(node, "32"), "A32");
  EXPECT_EQ(ResolveAreaText(node, "4403"), "A4403");
  // No element for area 51, so the first default is used and the second one is ignored.
  EXPECT_EQ(ResolveAreaText(node, "51"), "D");
  document.load_string(R"(<v><default zjms="2">x</default><area_51>y</area_51></v>)");
  // The default is ruled out by zjms "2" and the other element belongs to area 51, so nothing
  // remains and the result is empty.
  EXPECT_EQ(ResolveAreaText(document.child("v"), "4403"), "");
}

TEST_F(HomeLayoutFileTest, HiddenCodesMatchAsSubstrings) {
  EXPECT_FALSE(IsFuncShown("M7300-01-02-01-00", "M7300-01-03-01-01\nM7300-01-02-01-00\n"));
  // The code is looked up inside the hidden text without regard to separators, so a mere part of a
  // hidden code counts as hidden.
  EXPECT_FALSE(IsFuncShown("01-02", "M7300-01-02-01-00,"));
  EXPECT_TRUE(IsFuncShown("M7300-01-05-01-00", "M7300-01-02-01-00"));
  // An empty string is contained in any text, so a plain search would hide it; the empty code has
  // to be treated as shown.
  EXPECT_TRUE(IsFuncShown("", "anything"));
}

TEST_F(HomeLayoutFileTest, ReadsTheRootAndTilesAsTheShortcutDialogWritesThem) {
  const std::string path = Write(R"(<?xml version="1.0" encoding="GBK"?>
<items left="20" top="24" canSetShortcut='false' maxWidth="120">
  <!-- a comment -->
  <item>
    <image notice="true" bz="备注">Images\homepage\ygcbxx.png</image>
    <labels><main><caption><default>职工参保\n信息下载</default></caption></main></labels>
    <funccode><default>M7300-01-02-01-00</default><param><area_4403>a=1;</area_4403><default>b=2;</default></param></funccode>
  </item>
  <item>
    <labels><main><caption><default>无功能</default></caption></main></labels>
  </item>
</items>)");
  // Area 4403 has its own parameter element, so the first tile gets "a=1;" and not the default
  // "b=2;".
  const HomeLayout layout = ReadHomeLayout(path, "4403");
  EXPECT_EQ(layout.left, 20);
  EXPECT_EQ(layout.top, 24);
  EXPECT_FALSE(layout.canSetShortcut);
  EXPECT_EQ(layout.maxWidth, 120);
  // maxHeight is absent from the root and falls back to the no-limit constant, unlike maxWidth,
  // which is given.
  EXPECT_EQ(layout.maxHeight, kNoTileLimit);
  ASSERT_EQ(layout.tiles.size(), 2u);
  EXPECT_TRUE(layout.tiles[0].hasFuncCode);
  EXPECT_EQ(layout.tiles[0].funcCode, "M7300-01-02-01-00");
  EXPECT_EQ(layout.tiles[0].funcParams, "a=1;");
  // In the file the caption holds a backslash followed by the letter n; reading turns the pair
  // into a real line break.
  EXPECT_EQ(layout.tiles[0].caption, "职工参保\n信息下载");
  EXPECT_TRUE(layout.tiles[0].hasCaption);
  EXPECT_TRUE(layout.tiles[0].notice);
  EXPECT_EQ(layout.tiles[0].image, "Images\\homepage\\ygcbxx.png");
  // An item without funccode is kept as a tile; the flag tells it from one whose code is empty.
  EXPECT_FALSE(layout.tiles[1].hasFuncCode);
  EXPECT_FALSE(layout.tiles[1].hasImage);
  // Without the attribute shortcuts are allowed, so a file has to say 'false' to turn them off.
  EXPECT_TRUE(ReadHomeLayout(Write(R"(<items left="20" top="24"/>)"), "32").canSetShortcut);
}

TEST_F(HomeLayoutFileTest, RefusedFiles) {
  // In turn: left is no number, left is missing, maxWidth is no number, and the XML ends before
  // its elements are closed. A present but unreadable limit is refused, whereas an absent one is
  // not.
  const char* bad[] = {
      R"(<items left="x" top="24"/>)",
      R"(<items top="24"/>)",
      R"(<items left="20" top="24" maxWidth="wide"/>)",
      R"(<items left="20" top="24"><item>)",
  };
  for (const char* xml : bad) EXPECT_THROW(ReadHomeLayout(Write(xml), "32"), rtl::Exception) << xml;
  // A missing file may fail with another exception type, so just the common base is asked for.
  EXPECT_THROW(ReadHomeLayout(folder.Path() + "/missing.xml", "32"), std::exception);
  // A tile without its caption is read; building the tiles stops at it.
  const HomeLayout noCaption =
      ReadHomeLayout(Write(R"(<items left="20" top="24"><item><labels><main/></labels></item></items>)"), "32");
  ASSERT_EQ(noCaption.tiles.size(), 1u);
  EXPECT_FALSE(noCaption.tiles[0].hasCaption);
}

TEST_F(HomeLayoutFileTest, IconPathsStayInTheSubApplicationFolder) {
  EXPECT_TRUE(IsSafeImagePath("Images\\homepage\\a.png"));
  // Refused are a leading slash, a server path, a drive letter, a path with parent steps and the
  // empty path.
  for (const char* path : {"/etc/passwd", "\\\\server\\x.png", "C:\\x.png", "Images\\..\\..\\x.png", ""}) {
    EXPECT_FALSE(IsSafeImagePath(path)) << path;
  }
}

}  // namespace
}  // namespace velquor
