// Files that are no usable workbook are refused with a reason, never with an exception.

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "office/workbook.h"
#include "office/zip_package.h"
#include "workbook_files.h"

namespace office {
namespace {

using Parts = std::map<std::string, std::string>;

// Builds the archive anew at path: ZIP_TRUNCATE drops what a former pass left there, so a loop can
// reuse one name. The failed asserts return from this helper alone, and the calling test goes on.
void WriteZip(const std::string& path, const Parts& parts, const char* password = nullptr) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : parts) {
    // The last argument 0 leaves the bytes with the caller, and libzip reads them as late as
    // zip_close. The parts must therefore stay alive and unchanged until that call, which is why
    // the loop binds references into the map and not copies.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
    ASSERT_GE(index, 0);
    if (password) {
      ASSERT_EQ(zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password), 0);
    }
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// The smallest workbook: one sheet whose A1 names shared string stringIndex of a table of one.
Parts SmallWorkbook(int stringIndex) {
  const std::string main = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
  // Ends in a slash so that a relationship type can be made by appending its last word, as in rel
  // + "worksheet". The r namespace is the same text without the slash, hence the substr below.
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  return {
      {"[Content_Types].xml", R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"_rels/.rels", R"(<Relationships><Relationship Id="rId1" Type=")" + rel +
                          R"(officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/workbook.xml", "<workbook" + main + " xmlns:r=\"" + rel.substr(0, rel.size() - 1) +
                              R"("><sheets><sheet name="One" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships><Relationship Id="rId1" Type=")" + rel + R"(worksheet" Target="worksheets/sheet1.xml"/>)" +
           R"(<Relationship Id="rId2" Type=")" + rel + R"(sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
      {"xl/sharedStrings.xml", "<sst" + main + "><si><t>shared</t></si></sst>"},
      {"xl/worksheets/sheet1.xml", "<worksheet" + main + R"(><sheetData><row r="1"><c r="A1" t="s"><v>)" +
                                       std::to_string(stringIndex) + "</v></c></row></sheetData></worksheet>"},
  };
}

// Gives each test its own folder. folder_ stands before path_ because members are initialised in
// that order and path_ is made from folder_.
class XlsxBadInputTest : public ::testing::Test {
protected:
  // The error text when the file is refused; "opened" when it is not.
  std::string OpenError(const std::string& path) {
    std::string error;
    return OpenWorkbook(path, error) ? "opened" : error;
  }
  test::TempFolder folder_;
  std::string path_ = folder_.File("book.xlsx");
};

// The control for the other tests: the small workbook opens as it is, so a refusal elsewhere comes
// from what that test changed.
TEST_F(XlsxBadInputTest, ASharedStringInRangeReads) {
  WriteZip(path_, SmallWorkbook(0));
  std::string error;
  auto workbook = OpenWorkbook(path_, error);
  ASSERT_TRUE(workbook) << error;
  EXPECT_EQ(workbook->GetSheet(0)->CellText(0, 0), "shared");
}

TEST_F(XlsxBadInputTest, RefusedFilesSayWhy) {
  // The table holds one string, so index 0 is the last valid one and index 1 is the first to be
  // refused.
  WriteZip(folder_.File("range.xlsx"), SmallWorkbook(1));
  WriteZip(folder_.File("locked.xlsx"), SmallWorkbook(0), "secret");
  WriteZip(folder_.File("empty.xlsx"), {{"readme.txt", "no workbook here"}});
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the file is opened. The .xls name does not help the file, since the kind is taken from
  // the first bytes.
  std::ofstream(folder_.File("text.xls")) << "name,number\n";
  // Nothing ever writes to this FIFO. Code that opened it for reading would hang the test instead
  // of failing it.
  ASSERT_EQ(mkfifo(folder_.File("pipe.xlsx").c_str(), 0600), 0);
  std::filesystem::create_directory(folder_.File("folder.xlsx"));
  const std::pair<std::string, std::string> cases[] = {
      {"pipe.xlsx", "文件不存在或无法读取"},
      {"folder.xlsx", "文件不存在或无法读取"},
      {"range.xlsx", "工作簿引用了不存在的字符串"},
      {"locked.xlsx", "工作簿已加密"},
      {"empty.xlsx", "不是有效的工作簿文件"},
      {"text.xls", "不是有效的工作簿文件"},
      {"missing.xlsx", "文件不存在或无法读取"},
  };
  for (const auto& [file, error] : cases) EXPECT_EQ(OpenError(folder_.File(file)), error) << file;
}

TEST_F(XlsxBadInputTest, APackageUnpackingBeyondTheCapIsRefused) {
  Parts parts = SmallWorkbook(0);
  // The padding alone is as large as the cap, and the other parts carry the sum over it. Zero
  // bytes compress to very little, so the file on disk stays small and the unpacked size is what
  // gets tested.
  parts["xl/media/padding.bin"] = std::string(kMaxUnpackedBytes, '\0');
  WriteZip(path_, parts);
  // Frees the large buffer before the workbook is opened. This is allowed here because WriteZip
  // has closed the archive that pointed into it.
  parts.clear();
  EXPECT_EQ(OpenError(path_), "工作簿解压后过大");
}

// The smallest workbook with its sheet's data replaced by rows.
Parts WorkbookWithRows(const std::string& rows) {
  Parts parts = SmallWorkbook(0);
  parts["xl/worksheets/sheet1.xml"] =
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows +
      "</sheetData></worksheet>";
  return parts;
}

TEST_F(XlsxBadInputTest, HostileSheetsAreRefusedOrReadWithoutHarm) {
  std::string open, close;
  // Opening and closing tags are collected apart and joined afterwards, giving 100000 elements one
  // inside the other. A reader that recursed once per level could run out of stack on them.
  for (int level = 0; level < 100000; ++level) open += "<x>", close += "</x>";
  const std::string nested = open + close;
  struct Case {
    const char* name;
    Parts parts;
    const char* error;  // "opened" for a sheet that is read
  };
  // The row cases sit on both sides of the limits: 1048576 is the last row and opens, 1048577 is
  // refused. A row without a number counts as one after its predecessor, so the one that follows
  // row 1048576 is refused as well.
  const Case cases[] = {
      {"cut sheet", WorkbookWithRows(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>张)"), "工作表格式错误"},
      {"row 0", WorkbookWithRows(R"(<row r="0"><c r="A1"><v>1</v></c></row>)"), "工作表格式错误"},
      {"negative row", WorkbookWithRows(R"(<row r="-2147483648"><c r="A1"><v>1</v></c></row>)"), "工作表格式错误"},
      {"row past the grid", WorkbookWithRows(R"(<row r="1048577"><c r="A1"><v>1</v></c></row>)"), "工作表格式错误"},
      {"row past int", WorkbookWithRows(R"(<row r="99999999999"><c r="A1"><v>1</v></c></row>)"), "工作表格式错误"},
      {"unnumbered row after the last",
       WorkbookWithRows(R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row><row><c><v>2</v></c></row>)"),
       "工作表格式错误"},
      {"last row of the grid", WorkbookWithRows(R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row>)"), "opened"},
      {"deep nesting", WorkbookWithRows(R"(<row r="1"><c r="A1"><v>1</v></c>)" + nested + "</row>"), "opened"},
  };
  for (const Case& c : cases) {
    WriteZip(path_, c.parts);
    EXPECT_EQ(OpenError(path_), c.error) << c.name;
  }
}

TEST_F(XlsxBadInputTest, ACutFileIsNoWorkbook) {
  WriteZip(path_, SmallWorkbook(0));
  const auto size = std::filesystem::file_size(path_);
  // Half the file and all but its last byte both lose a complete end-of-archive record. Four bytes
  // leave just the zip signature. All three still look like a zip to KindOf, so it is the package
  // reader that has to refuse them.
  for (const auto kept : {size / 2, size - 1, uintmax_t(4)}) {
    // The former pass cut the file, so it is written whole again before the next cut.
    WriteZip(path_, SmallWorkbook(0));
    std::filesystem::resize_file(path_, kept);
    EXPECT_EQ(OpenError(path_), "不是有效的工作簿文件") << kept;
  }
}

TEST_F(XlsxBadInputTest, AFormulaReadsAsItsStoredValue) {
  // Formulas are not computed on reading. A1 gives the value stored beside its formula, while B1
  // has a formula and no stored value and so reads as empty.
  WriteZip(path_, WorkbookWithRows(R"(<row r="1"><c r="A1" t="str"><f>HYPERLINK("http://x","y")</f><v>y</v></c>)"
                                   R"(<c r="B1"><f>1+1</f></c></row>)"));
  std::string error;
  auto workbook = OpenWorkbook(path_, error);
  ASSERT_TRUE(workbook) << error;
  EXPECT_EQ(workbook->GetSheet(0)->CellText(0, 0), "y");
  EXPECT_EQ(workbook->GetSheet(0)->CellText(1, 0), "");
}

}  // namespace
}  // namespace office
