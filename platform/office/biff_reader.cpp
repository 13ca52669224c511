/*
 * Turns the bytes of a workbook stream into filled grid sheets in two stages. The globals are read
 * first, because cells refer by index to the shared strings and cell formats found there; then
 * each listed worksheet is read from its own stream offset. RecordCursor splits the stream into
 * records, Pieces decodes the fields inside them, and both end in FailRecord when a length runs
 * past the data. Numbers pass through SetNumber, which picks between a plain number and a date
 * text, and texts through SetText; both draw on one cell limit for the whole workbook.
 */
#include "office/biff_reader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "office/shown_value.h"
#include "rtl/encoding.h"

namespace office {

namespace {

// A spreadsheet may hold half of a surrogate pair in a text; it shows as the replacement character.
std::u16string WithoutUnpairedSurrogates(std::u16string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF, low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
    // A proper pair is stepped over as one, so D83D DE00 stays while a D83D followed by a plain
    // letter becomes FFFD.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      text[i] = u'\uFFFD';
    }
  }
  return text;
}

enum BiffRecordType : uint16_t {
  kFormula = 0x0006,
  kEof = 0x000A,
  kDateMode = 0x0022,
  kFilePass = 0x002F,
  kContinue = 0x003C,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kRString = 0x00D6,
  kXf = 0x00E0,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBof = 0x0809,
};

constexpr int kGridRows = 65536, kGridColumns = 256;
constexpr uint16_t kBiff8 = 0x0600;
// Days from 1899-12-30 to 1904-01-01, where a workbook of the 1904 date system counts from.
constexpr double k1904Offset = 1462;

[[noreturn]] void FailRecord(const std::string& what, size_t at) {
  throw EBiffError("工作簿记录无效：" + what + "（偏移 " + std::to_string(at) + "）");
}

struct BiffRecord {
  uint16_t type;
  std::string_view data;
  size_t offset;
};

// The records of the stream from an offset on, each checked to lie within the stream.
class RecordCursor {
public:
  RecordCursor(std::string_view stream, size_t offset) : stream_(stream), offset_(offset) {}
  bool Next(BiffRecord& record) {
    // Fewer than four bytes cannot hold a header and count as the end of the stream; a header
    // whose data is cut short is an error instead.
    if (offset_ + 4 > stream_.size()) return false;
    const uint16_t type = Get16(stream_, offset_), length = Get16(stream_, offset_ + 2);
    if (offset_ + 4 + length > stream_.size()) FailRecord("记录超出流", offset_);
    record = {type, stream_.substr(offset_ + 4, length), offset_};
    offset_ += 4 + size_t(length);
    return true;
  }
  // The data of the CONTINUE records right after the current one, consumed.
  std::vector<std::string_view> Continuations() {
    std::vector<std::string_view> pieces;
    BiffRecord next;
    // The type is looked at before Next moves on, so the first record of another type is left for
    // the caller's loop.
    while (offset_ + 4 <= stream_.size() && Get16(stream_, offset_) == kContinue && Next(next))
      pieces.push_back(next.data);
    return pieces;
  }

  static uint16_t Get16(std::string_view bytes, size_t at) {
    // Low byte first, so 09 08 reads as 0x0809; the uint8_t casts stop a signed char from
    // spreading its sign bit.
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
  }

private:
  std::string_view stream_;
  size_t offset_;
};

// Bytes of a record and its continuations, read in order. A string's characters that run on into the next
// piece start there with a flags byte of their own (compressed or 16-bit), as BIFF8 continues them.
class Pieces {
public:
  Pieces(std::vector<std::string_view> pieces, size_t offset) : pieces_(std::move(pieces)), offset_(offset) {}

  // Moves past used-up and empty pieces as it looks, so after a false result there is a byte to
  // read at the current place.
  bool AtEnd() {
    while (index_ < pieces_.size() && at_ == pieces_[index_].size()) NextPiece();
    return index_ >= pieces_.size();
  }
  uint8_t U8() {
    if (AtEnd()) FailRecord("记录过短", offset_);
    return uint8_t(pieces_[index_][at_++]);
  }
  uint16_t U16() { return uint16_t(U8() | U8() << 8); }
  uint32_t U32() { return uint32_t(U16()) | uint32_t(U16()) << 16; }
  double F64() {
    uint64_t bits = uint64_t(U32());
    bits |= uint64_t(U32()) << 32;
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
  }
  void Skip(size_t count) {
    while (count-- > 0) U8();
  }

  // A BIFF8 unicode string: the character count (one or two bytes), its flags, then its characters.
  std::string UnicodeString(bool shortCount) {
    const size_t count = shortCount ? U8() : U16();
    const uint8_t flags = U8();
    // Both sizes stand before the characters, the data they measure after them. With 2 formatting
    // runs, 8 bytes are skipped once the text is read; without that the next shared string would
    // start in the wrong place.
    const size_t runs = (flags & 0x08) ? U16() : 0;
    const size_t extension = (flags & 0x04) ? U32() : 0;
    std::u16string text = Characters(count, (flags & 0x01) != 0);
    Skip(4 * runs);
    Skip(extension);
    // Surrogates are judged on the joined text, so a pair split between two pieces stays whole.
    return rtl::Utf16ToUtf8(WithoutUnpairedSurrogates(std::move(text)));
  }

private:
  std::u16string Characters(size_t count, bool wide) {
    std::u16string text;
    while (text.size() < count) {
      // The boundary is tested here rather than through AtEnd, which would step over it unseen and
      // let the new piece's flags byte pass for a character. The width may change there, from one
      // byte per character to two or back.
      if (at_ == Current().size()) {
        NextPiece();
        wide = (U8() & 0x01) != 0;
        continue;
      }
      text += wide ? char16_t(U16()) : char16_t(U8());
    }
    return text;
  }
  std::string_view Current() {
    if (index_ >= pieces_.size()) FailRecord("字符串超出记录", offset_);
    return pieces_[index_];
  }
  void NextPiece() {
    if (index_ >= pieces_.size()) FailRecord("字符串超出记录", offset_);
    ++index_;
    at_ = 0;
  }

  std::vector<std::string_view> pieces_;
  size_t index_ = 0, at_ = 0;
  size_t offset_;
};

// Unpacks a number squeezed into 32 bits: bit 1 tells a signed 30-bit integer from the top 30 bits
// of a double, and bit 0 asks for division by 100. So 0xC0E7 has both bits set, its upper bits
// give 12345, and the result is 123.45; 0x3FF00000 is the double 1.0.
double RkValue(uint32_t rk) {
  double value;
  if (rk & 0x02) {
    value = double(int32_t(rk) >> 2);
  } else {
    const uint64_t bits = uint64_t(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, 8);
  }
  return (rk & 0x01) ? value / 100 : value;
}

// Made for one Read: the tables and the cell count are filled as it goes and are not reset.
class WorkbookReader {
public:
  WorkbookReader(std::string_view stream, size_t maxCells) : stream_(stream), maxCells_(maxCells) {}

  std::vector<std::unique_ptr<GridSheet>> Read() {
    ReadGlobals();
    std::vector<std::unique_ptr<GridSheet>> sheets;
    for (const auto& [name, offset] : sheetEntries_) {
      sheets.push_back(std::make_unique<GridSheet>(name));
      ReadSheet(offset, *sheets.back());
    }
    return sheets;
  }

private:
  void ReadGlobals() {
    RecordCursor records(stream_, 0);
    BiffRecord record;
    if (!records.Next(record) || record.type != kBof || record.data.size() < 2 ||
        RecordCursor::Get16(record.data, 0) != kBiff8) {
      FailRecord("不是 BIFF8 工作簿", 0);
    }
    while (records.Next(record) && record.type != kEof) {
      Pieces data({record.data}, record.offset);
      switch (record.type) {
        case kFilePass: throw EBiffEncrypted("工作簿已加密");
        case kDateMode: date1904_ = data.U16() == 1; break;
        case kFormat: {
          const uint16_t index = data.U16();
          formats_[index] = DateKindOfFormatCode(data.UnicodeString(false));
          break;
        }
        // The first field, the font, is passed over. Each XF record adds one entry, so its place
        // in the list is the number cells use for it.
        case kXf: data.U16(); xfFormats_.push_back(data.U16()); break;
        case kBoundSheet: {
          const uint32_t offset = data.U32();
          data.U8();  // visibility
          const uint8_t kind = data.U8();
          std::string name = data.UnicodeString(true);
          // Kind 0 is a worksheet; charts and other kinds are left out of the result.
          if (kind == 0) sheetEntries_.emplace_back(std::move(name), offset);
          break;
        }
        case kSst: ReadSharedStrings(record, records.Continuations()); break;
        default: break;
      }
    }
  }

  void ReadSharedStrings(const BiffRecord& record, std::vector<std::string_view> continuations) {
    continuations.insert(continuations.begin(), record.data);
    Pieces data(std::move(continuations), record.offset);
    data.U32();
    const uint32_t unique = data.U32();
    // The count comes from the file and is only an upper bound: the loop also stops when the data
    // ends. A cell that points past the strings stored here fails in ReadSheet.
    for (uint32_t i = 0; i < unique && !data.AtEnd(); ++i) {
      if (sharedStrings_.size() >= maxCells_) FailRecord("共享字符串过多", record.offset);
      sharedStrings_.push_back(data.UnicodeString(false));
    }
  }

  void ReadSheet(uint32_t offset, GridSheet& sheet) {
    RecordCursor records(stream_, offset);
    BiffRecord record;
    if (!records.Next(record) || record.type != kBof) FailRecord("工作表起点无效", offset);
    int depth = 1;  // a chart inside the sheet has a BOF and EOF of its own
    bool pendingString = false;
    int pendingRow = 0, pendingColumn = 0;
    while (depth > 0 && records.Next(record)) {
      if (record.type == kBof) ++depth;
      if (record.type == kEof) --depth;
      // Only depth 1 is the sheet itself. An embedded chart's BOF raises it to 2, its records are
      // skipped, and its EOF brings it back to 1; the sheet's own EOF gives 0 and ends the loop.
      if (depth != 1) continue;
      Pieces data({record.data}, record.offset);
      switch (record.type) {
        case kLabelSst: {
          const auto [row, column] = Position(data, record);
          const uint32_t index = data.U32();
          if (index >= sharedStrings_.size()) FailRecord("共享字符串序号无效", record.offset);
          SetText(sheet, row, column, sharedStrings_[index]);
          break;
        }
        case kLabel:
        case kRString: {
          const auto [row, column] = Position(data, record);
          SetText(sheet, row, column, data.UnicodeString(false));
          break;
        }
        case kNumber: {
          const auto [row, column] = Position(data, record);
          SetNumber(sheet, row, column, xf_, data.F64());
          break;
        }
        case kRk: {
          const auto [row, column] = Position(data, record);
          SetNumber(sheet, row, column, xf_, RkValue(data.U32()));
          break;
        }
        case kMulRk: ReadMulRk(data, record, sheet); break;
        case kBoolErr: {
          const auto [row, column] = Position(data, record);
          const uint8_t value = data.U8();
          if (data.U8() == 0) SetNumber(sheet, row, column, 0, value);
          break;
        }
        case kFormula: {
          const auto [row, column] = Position(data, record);
          pendingString = ReadFormulaResult(data, sheet, row, column);
          pendingRow = row;
          pendingColumn = column;
          // Skips the reset below, so the flag lives on to the next record, where a STRING may
          // supply the text.
          continue;
        }
        case kString:
          if (pendingString) SetText(sheet, pendingRow, pendingColumn, data.UnicodeString(false));
          break;
        default: break;
      }
      pendingString = false;
    }
  }

  // A formula's cached result: a number, a truth value, or a text that the next STRING record holds
  // (true then).
  bool ReadFormulaResult(Pieces& data, GridSheet& sheet, int row, int column) {
    unsigned char result[8];
    for (unsigned char& byte : result) byte = data.U8();
    // Two 0xFF bytes at the end mark a result that is not a number; as a double they would be a
    // NaN. Byte 0 then gives the kind: 0 a text still to come, 1 a truth value held in byte 2.
    // Other kinds store nothing.
    if (result[6] != 0xFF || result[7] != 0xFF) {
      double value;
      std::memcpy(&value, result, 8);
      SetNumber(sheet, row, column, xf_, value);
      return false;
    }
    if (result[0] == 1) SetNumber(sheet, row, column, 0, result[2]);
    return result[0] == 0;
  }

  void ReadMulRk(Pieces& data, const BiffRecord& record, GridSheet& sheet) {
    if (record.data.size() < 6) FailRecord("记录过短", record.offset);
    const int row = data.U16();
    const int firstColumn = data.U16();
    // Row and first column take 4 bytes, each cell 6, and the closing last column 2: a 24-byte
    // record holds (24 - 6) / 6 = 3 cells. The check above keeps the unsigned subtraction from
    // wrapping.
    const size_t count = (record.data.size() - 6) / 6;
    for (size_t i = 0; i < count; ++i) {
      const uint16_t xf = data.U16();
      const int column = firstColumn + int(i);
      CheckPosition(row, column, record.offset);
      SetNumber(sheet, row, column, xf, RkValue(data.U32()));
    }
  }

  std::pair<int, int> Position(Pieces& data, const BiffRecord& record) {
    const int row = data.U16(), column = data.U16();
    CheckPosition(row, column, record.offset);
    xf_ = data.U16();
    return {row, column};
  }

  void CheckPosition(int row, int column, size_t offset) const {
    if (row >= kGridRows || column >= kGridColumns) FailRecord("单元格位置无效", offset);
  }

  void CountCell() {
    // Counts writes rather than distinct positions, so a stream that fills one cell again and
    // again also meets the limit.
    if (++cells_ > maxCells_) throw EBiffError("工作簿单元格过多");
  }

  void SetText(GridSheet& sheet, int row, int column, const std::string& text) {
    CountCell();
    sheet.SetCellText(column, row, text);
  }

  void SetNumber(GridSheet& sheet, int row, int column, uint16_t xf, double value) {
    CountCell();
    const DateKind kind = KindOfXf(xf);
    // An infinity or NaN has no date to show and stays a number.
    if (kind == DateKind::kNone || !std::isfinite(value)) {
      sheet.SetCellNumber(column, row, value);
      return;
    }
    // Day 0 of a 1904 workbook becomes 1462, which is 1904-01-01 in the count ShownDate gets.
    sheet.SetCellText(column, row, ShownDate(value + (date1904_ ? k1904Offset : 0), kind));
  }

  DateKind KindOfXf(uint16_t xf) const {
    if (xf >= xfFormats_.size()) return DateKind::kNone;
    const uint16_t format = xfFormats_[xf];
    const auto custom = formats_.find(format);
    return custom != formats_.end() ? custom->second : DateKindOfFormatId(format);
  }

  std::string_view stream_;
  size_t maxCells_;
  size_t cells_ = 0;
  bool date1904_ = false;
  uint16_t xf_ = 0;
  std::map<uint16_t, DateKind> formats_;
  std::vector<uint16_t> xfFormats_;
  std::vector<std::string> sharedStrings_;
  std::vector<std::pair<std::string, uint32_t>> sheetEntries_;
};

}  // namespace

std::vector<std::unique_ptr<GridSheet>> ReadBiffWorkbook(std::string_view stream, size_t maxCells) {
  return WorkbookReader(stream, maxCells).Read();
}

}  // namespace office
