// The .xls reader: a workbook another program wrote, BIFF8 records written out by hand, and damaged
// containers and records, each of which must end in the reader's error and never in a read outside the
// file (the sanitizer build runs these too).

#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "office/biff_reader.h"
#include "office/compound_file.h"
#include "office/compound_file_reader.h"
#include "office/xls_workbook.h"
#include "workbook_files.h"

namespace office {
namespace {

// Builds .xls content byte by byte and checks what the readers make of it. Le16, Le32 and Double
// encode values, Record puts the four-byte header before them, and WorkbookStream joins records
// into a stream that ReadOneSheet parses and flattens into one line of text. The container tests
// instead start from a valid file and overwrite four bytes of it. Called directly, the readers
// report damage by throwing; through OpenXls it arrives as a null workbook and a message.
constexpr size_t kManyCells = 1 << 20;

std::string Le16(uint16_t value) { return {char(value & 0xFF), char(value >> 8)}; }
std::string Le32(uint32_t value) { return Le16(uint16_t(value)) + Le16(uint16_t(value >> 16)); }
// The length field counts the data without the four header bytes and has 16 bits, so data must
// stay below 65536 bytes.
std::string Record(uint16_t type, const std::string& data) { return Le16(type) + Le16(uint16_t(data.size())) + data; }
std::string Cell(uint16_t row, uint16_t column, uint16_t xf) { return Le16(row) + Le16(column) + Le16(xf); }
std::string Double(double value) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &value, 8);
  return bytes;
}
// A compressed (8-bit) BIFF8 string with a two-byte count.
std::string Latin(const std::string& text) { return Le16(uint16_t(text.size())) + '\0' + text; }

const std::string kGlobalsBof = Record(0x0809, Le16(0x0600) + Le16(0x0005) + std::string(12, '\0'));
const std::string kSheetBof = Record(0x0809, Le16(0x0600) + Le16(0x0010) + std::string(12, '\0'));
const std::string kEof = Record(0x000A, "");

// XF 0 is plain, XF 1 shows format 14 (a date), XF 2 the workbook's own format 164 "yyyy-mm" (a date too).
std::string FormatsAndXfs() {
  const std::string xfTail(16, '\0');
  return Record(0x041E, Le16(164) + Latin("yyyy-mm")) + Record(0x00E0, Le16(0) + Le16(0) + xfTail) +
         Record(0x00E0, Le16(0) + Le16(14) + xfTail) + Record(0x00E0, Le16(0) + Le16(164) + xfTail);
}

// A workbook stream of the given globals and one sheet "S1" holding the given cell records.
std::string WorkbookStream(const std::string& globals, const std::string& cells) {
  const std::string sheetName = std::string(1, char(2)) + '\0' + "S1";
  const size_t boundSheetSize = 4 + 6 + sheetName.size();
  // The sheet's BOF must stand at the offset its BOUNDSHEET record names, so the sizes are summed
  // before anything is joined: with empty globals 20 + 0 + 14 + 4 = 38.
  const size_t sheetOffset = kGlobalsBof.size() + globals.size() + boundSheetSize + kEof.size();
  return kGlobalsBof + globals + Record(0x0085, Le32(uint32_t(sheetOffset)) + '\0' + '\0' + sheetName) + kEof +
         kSheetBof + cells + kEof;
}

// Keys are (row, column) while CellText takes the column first, hence the swap; the output reads
// "row,column=text;".
std::string CellsText(const GridSheet& sheet) {
  std::ostringstream out;
  for (const auto& [at, value] : sheet.Cells())
    out << at.first << "," << at.second << "=" << sheet.CellText(at.second, at.first) << ";";
  return out.str();
}

std::string ReadOneSheet(const std::string& stream) {
  auto sheets = ReadBiffWorkbook(stream, kManyCells);
  if (sheets.size() != 1) return "sheets: " + std::to_string(sheets.size());
  return sheets[0]->Name() + ":" + CellsText(*sheets[0]);
}

TEST(BiffReaderTest, AWorkbookWrittenByAnotherProgramReadsAsItShows) {
  test::TempFolder folder;
  const std::string path = folder.File("人员.xls");
  test::RunScript("write_xls_with_xlwt.py", test::ShellQuote(path));
  std::string error;
  auto book = OpenXls(path, error);
  ASSERT_NE(book, nullptr) << error;
  ASSERT_EQ(book->SheetCount(), 2);
  Sheet& people = *book->GetSheet(0);
  EXPECT_EQ(people.Name(), "人员");
  const std::pair<std::pair<int, int>, std::string> expected[] = {
      {{0, 0}, "张三"},        {{1, 0}, "13800000000"},         {{2, 0}, "100000"},
      {{3, 0}, "0.3"},         {{4, 0}, "3000000.5"},           {{0, 1}, "2026-12-01"},
      {{1, 1}, "2026-12-01 08:30:00"}, {{2, 1}, "-7"},           {{3, 1}, "Ärger ärger"},
  };
  for (const auto& [at, text] : expected) EXPECT_EQ(people.CellText(at.first, at.second), text);
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "社保费";
  for (int row : {2, 57, 401}) {
    EXPECT_EQ(people.CellText(0, row), std::to_string(row) + "号" + longText);
    EXPECT_EQ(people.CellText(1, row), "line " + std::to_string(row) + " " + std::string(90, 'x'));
  }
  EXPECT_EQ(book->GetSheet(1)->Name(), "第二页");
  EXPECT_EQ(book->GetSheet(1)->CellText(2, 3), "末");
}

TEST(BiffReaderTest, CellRecordsReadAsTheirKindsAndFormatsShowThem) {
  // The two low bits of an RK number are flags, bit 1 for an integer and bit 0 for a value to be
  // divided by 100, and the number sits above them: 1234 * 4 + 3 = 4939 reads as 12.34.
  const std::string rkWhole = Le32((1234u << 2) | 0x02);     // the integer 1234
  const std::string rkCents = Le32((1234u << 2) | 0x03);     // 12.34
  const std::string rkDate = Le32((46357u << 2) | 0x02);     // 2026-12-01, shown by XF 1
  const std::string formulaNumber = Double(42.5) + Le16(0) + Le32(0);
  // FF FF in the last two bytes says that the result is no double, and the 0 in the first that it
  // is a text, which follows in a STRING record (0x0207).
  const std::string formulaText = std::string{0, 0, 0, 0, 0, 0, char(0xFF), char(0xFF)} + Le16(0) + Le32(0);
  // Record 0x00BD packs neighbours of one row: row 1, first column 0, three pairs of XF and RK,
  // last column 2. In 0x0205 the byte after the value tells an error (1) from a boolean (0).
  const std::string cells =
      Record(0x027E, Cell(0, 0, 0) + rkWhole) + Record(0x027E, Cell(0, 1, 0) + rkCents) +
      Record(0x00BD, Le16(1) + Le16(0) + Le16(1) + rkDate + Le16(2) + rkDate + Le16(0) + rkWhole + Le16(2)) +
      Record(0x0203, Cell(2, 0, 0) + Double(13800000000.0)) +
      Record(0x0006, Cell(2, 1, 0) + formulaNumber) +
      Record(0x0006, Cell(2, 2, 0) + formulaText) + Record(0x0207, Le16(2) + '\x01' + Le16(0x7ED3) + Le16(0x679C)) +  // 结果
      Record(0x0205, Cell(3, 0, 0) + '\x01' + '\0') +  // TRUE
      Record(0x0205, Cell(3, 1, 0) + '\x07' + '\x01') +  // #DIV/0!: no value
      Record(0x0204, Cell(3, 2, 0) + Latin("label"));
  // XF 2's "yyyy-mm" still shows the day, since a format only picks the kind of date. The error
  // cell 3,1 is absent, and TRUE shows as 1.
  EXPECT_EQ(ReadOneSheet(WorkbookStream(FormatsAndXfs(), cells)),
            "S1:0,0=1234;0,1=12.34;1,0=2026-12-01;1,1=2026-12-01;1,2=1234;2,0=13800000000;2,1=42.5;2,2=结果;"
            "3,0=1;3,2=label;");
}

// A string cut by the end of its record gets a new width byte at the start of the CONTINUE record:
// "abcdef" counts 6 characters, three stored in one byte each and three in two.
TEST(BiffReaderTest, SharedStringsRunOnOverContinueRecordsInEitherWidth) {
  // "abcdef" starts compressed in the SST record and goes on 16-bit in the CONTINUE record; "中文" is 16-bit;
  // the third is half a surrogate pair and "a", then a whole pair (U+20BB7).
  const std::string sst =
      Record(0x00FC, Le32(3) + Le32(3) + Le16(6) + '\0' + "abc") +
      Record(0x003C, std::string(1, '\x01') + Le16('d') + Le16('e') + Le16('f') + Le16(2) + '\x01' + Le16(0x4E2D) +
                         Le16(0x6587) + Le16(4) + '\x01' + Le16(0xD842) + Le16('a') + Le16(0xD842) + Le16(0xDFB7));
  const std::string cells = Record(0x00FD, Cell(0, 0, 0) + Le32(0)) + Record(0x00FD, Cell(0, 1, 0) + Le32(1)) +
                            Record(0x00FD, Cell(0, 2, 0) + Le32(2));
  // The lone 0xD842 becomes U+FFFD and the "a" after it survives; the pair gives 0x10000 + (0x42
  // << 10) + 0x3B7 = 0x20BB7.
  EXPECT_EQ(ReadOneSheet(WorkbookStream(sst, cells)), "S1:0,0=abcdef;0,1=中文;0,2=\uFFFDa\U00020BB7;");
}

TEST(BiffReaderTest, AnEncryptedWorkbookIsRefusedAsSuch) {
  const std::string stream = WorkbookStream(Record(0x002F, Le16(1) + std::string(52, '\0')), "");
  EXPECT_THROW(ReadBiffWorkbook(stream, kManyCells), EBiffEncrypted);
}

TEST(BiffReaderTest, DamagedRecordsEndInTheReadersError) {
  const std::string sst = Record(0x00FC, Le32(1) + Le32(1) + Latin("only"));
  // Sizes and positions that the bytes do not bear out: a length of 500 with 2 bytes there, index
  // 7 into a table of one, 3 bytes for an 8-byte double, column 300 where .xls ends at 255, offset
  // 99999 in a stream of 37 bytes.
  const struct {
    const char* what;
    std::string stream;
  } cases[] = {
      {"not BIFF8", Record(0x0809, Le16(0x0500) + Le16(5))},
      {"a record longer than the stream", kGlobalsBof + Le16(0x00E0) + Le16(500) + "xx"},
      {"a shared string beyond the table", WorkbookStream(sst, Record(0x00FD, Cell(0, 0, 0) + Le32(7)))},
      {"a string longer than its record", WorkbookStream(Record(0x00FC, Le32(1) + Le32(1) + Le16(900) + '\0' + "ab"), "")},
      {"a cell record cut short", WorkbookStream("", Record(0x0203, Cell(0, 0, 0) + "abc"))},
      {"a column beyond the grid", WorkbookStream("", Record(0x0204, Cell(0, 300, 0) + Latin("x")))},
      {"a sheet offset beyond the stream", kGlobalsBof + Record(0x0085, Le32(99999) + '\0' + '\0' + '\1' + '\0' + "S") + kEof},
  };
  for (const auto& c : cases) EXPECT_THROW(ReadBiffWorkbook(c.stream, kManyCells), EBiffError) << c.what;
  // Two sound cells against a limit of one: the limit alone must raise the error.
  const std::string many = Record(0x0204, Cell(0, 0, 0) + Latin("a")) + Record(0x0204, Cell(0, 1, 0) + Latin("b"));
  EXPECT_THROW(ReadBiffWorkbook(WorkbookStream("", many), 1), EBiffError);
}

// The container as our writer makes it, with one stream of 5000 bytes in ordinary sectors: header, one FAT
// sector (0), the directory (1), the stream (2 to 11).
std::string Container() { return CompoundFileWithStream("Workbook", std::string(5000, 'w')); }

// Replaces four bytes by four, so the file's size and every other offset stay as they were; the
// four bytes must lie inside the file.
void Put32At(std::string& file, size_t at, uint32_t value) { file.replace(at, 4, Le32(value)); }

TEST(CompoundFileReaderTest, TheStreamIsFoundByNameAndDamageIsRefused) {
  // Names match whatever their case, and a missing stream gives an empty string, not an error.
  EXPECT_EQ(CompoundFileStream(Container(), "workbook"), std::string(5000, 'w'));
  EXPECT_EQ(CompoundFileStream(Container(), "Book"), "");
  // Sector n starts at 512 * (n + 1), so sector 0 is at 512 and sector 1 at 1024.
  constexpr size_t kFat = 512, kDirectory = 1024;
  // FAT entry 5 sits at 512 + 4 * 5 = 532; set to 3 it makes the chain run 3, 4, 5, 3. The
  // stream's directory entry is the second, 128 bytes in, with its size at byte 120: 900000
  // against ten sectors of 512. The value at 28 keeps the byte order mark FFFE and sets the sector
  // shift to 10 instead of 9.
  const struct {
    const char* what;
    size_t at;
    uint32_t value;
  } damages[] = {
      {"a stream whose chain comes back on itself", kFat + 4 * 5, 3},
      {"a chain that leaves the file", kFat + 4 * 5, 4000},
      {"a stream longer than its chain", kDirectory + 128 + 120, 900000},
      {"a directory beyond the file", 48, 77777},
      {"a FAT sector count beyond the file", 44, 1000},
      {"a sector size of its own", 28, 0x000AFFFE},
  };
  for (const auto& damage : damages) {
    std::string file = Container();
    Put32At(file, damage.at, damage.value);
    EXPECT_THROW(CompoundFileStream(file, "Workbook"), ECompoundFileError) << damage.what;
  }
  // Nothing at all, the signature alone, and a full header with only 88 bytes of the FAT sector.
  for (size_t length : {size_t(0), size_t(8), size_t(600)})
    EXPECT_THROW(CompoundFileStream(Container().substr(0, length), "Workbook"), ECompoundFileError) << length;
}

TEST(BiffReaderTest, ADamagedFileEndsInTheWorkbooksMessage) {
  test::TempFolder folder;
  const std::string path = folder.File("坏.xls");
  std::string file = Container();
  Put32At(file, 512 + 4 * 5, 3);
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // OpenXls reads it.
  std::ofstream(path, std::ios::binary) << file;
  std::string error;
  EXPECT_EQ(OpenXls(path, error), nullptr);
  EXPECT_EQ(error, "不是有效的工作簿文件");
}

}  // namespace
}  // namespace office
