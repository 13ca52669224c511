/*
 * Builds the workbook stream in memory by joining framed records: a globals part with fonts,
 * formats and the sheet list, then one part per sheet. FormatTable goes first, since the globals
 * write its formats and the cells refer to them by number. The globals are built twice, once to
 * learn their length and once with the real sheet offsets. Each record is gathered in a Record and
 * gets its header from Framed.
 */
#include "office/biff_writer.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

#include "office/grid_sheet.h"
#include "rtl/exception.h"
#include "rtl/utf8.h"

namespace office {

namespace {

constexpr int kMaxRows = 65536, kMaxColumns = 256;
constexpr size_t kMaxRecordData = 8224;
constexpr uint16_t kCellFormat = 15;  // the first cell format after the 15 style formats
constexpr uint16_t kBoldFont = 5;     // after the four regular fonts and the index 4 no font has
constexpr uint8_t kAutomaticColour = 0x40;

class Record {
public:
  Record& U8(uint8_t v) { data_ += char(v); return *this; }
  Record& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Record& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Record& F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return U32(uint32_t(bits)).U32(uint32_t(bits >> 32));
  }
  Record& Bytes(const std::string& bytes) { data_ += bytes; return *this; }
  std::string Framed(uint16_t type) const {
    // Texts are not split over continuation records, so one that is too long ends in an exception.
    // A text cell uses 9 bytes before its characters, which leaves room for 4107 UTF-16 units.
    if (data_.size() > kMaxRecordData) throw rtl::Exception("单元格文本过长，无法保存为xls");
    Record frame;
    frame.U16(type).U16(uint16_t(data_.size()));
    return frame.data_ + data_;
  }

private:
  std::string data_;
};

// UTF-16LE code units of the text.
std::string Utf16(const std::string& text, uint32_t& units) {
  std::string out;
  units = 0;
  auto unit = [&](uint32_t u) { out += char(u & 0xFF); out += char(u >> 8); ++units; };
  for (size_t i = 0; i < text.size();) {
    long code = rtl::DecodeUtf8(text, i);
    if (code < 0) {
      code = 0xFFFD;
      ++i;
    }
    // U+1F600 lies beyond 16 bits: less 0x10000 it is 0xF600, whose upper bits give D83D and lower
    // ten bits DE00. It counts as two units.
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(uint32_t(code));
    }
  }
  return out;
}

std::string Bof(uint16_t kind) {
  return Record().U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(0x00000006).Framed(0x0809);
}

std::string Eof() { return Record().Framed(0x000A); }

std::string Font(bool bold) {
  // The 5 near the end is the length of the font name and must change with it; 200 is the height
  // in twentieths of a point.
  return Record().U16(200).U16(0).U16(0x7FFF).U16(bold ? 700 : 400).U16(0).U8(0).U8(0).U8(0).U8(0).U8(5).U8(0).Bytes("Arial")
      .Framed(0x0031);
}

uint8_t HorizontalCode(HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left: return 1;
    case HorizontalAlign::Center: return 2;
    case HorizontalAlign::Right: return 3;
    default: return 0;
  }
}

// An XF record: a style format, or a cell format with its font, alignment (vertically at the bottom)
// and thin automatic-colour lines on all four sides when asked.
std::string Format(bool style, const CellFormat& format = {}) {
  uint32_t lines = 0, lineColours = 0;
  if (format.thinBorder) {
    // Each hex digit of 0x1111 is the thin line of one side; the left and right colours follow at
    // bits 16 and 23, while the top and bottom colours go into the second field.
    lines = 0x1111 | uint32_t(kAutomaticColour) << 16 | uint32_t(kAutomaticColour) << 23;
    lineColours = kAutomaticColour | uint32_t(kAutomaticColour) << 7;
  }
  // 0xFFF5 marks a style format and 0x0001 a cell format built on style 0. The alignment byte
  // joins both directions: centred at the bottom is 2 | 2 << 4 = 0x22.
  return Record().U16(format.bold ? kBoldFont : 0).U16(0).U16(style ? 0xFFF5 : 0x0001)
      .U8(uint8_t(HorizontalCode(format.align) | 2 << 4)).U8(0).U8(0).U8(style ? 0 : 0xF8).U32(lines).U32(lineColours)
      .U16(0x20C0).Framed(0x00E0);
}

// The cell formats of a workbook beyond the default one, each written once, in order of first use.
class FormatTable {
public:
  explicit FormatTable(const std::vector<const GridSheet*>& sheets) {
    for (const GridSheet* sheet : sheets)
      for (const auto& [position, format] : sheet->Formats())
        if (Key(format) != Key(CellFormat{}) && !indexes_.contains(Key(format))) {
          // The number is taken before the format is appended: the first distinct one gets 15 + 1
          // + 0 = 16, matching its place in the globals.
          indexes_[Key(format)] = uint16_t(kCellFormat + 1 + formats_.size());
          formats_.push_back(format);
        }
  }
  uint16_t Index(const CellFormat& format) const {
    const auto found = indexes_.find(Key(format));
    return found == indexes_.end() ? kCellFormat : found->second;
  }
  const std::vector<CellFormat>& Formats() const { return formats_; }

private:
  // Covers the attributes that Format writes. One added there but not here would let different
  // formats share a number.
  static std::tuple<int, bool, bool> Key(const CellFormat& format) {
    return {int(format.align), format.thinBorder, format.bold};
  }
  std::map<std::tuple<int, bool, bool>, uint16_t> indexes_;
  std::vector<CellFormat> formats_;
};

std::string Globals(const std::vector<const GridSheet*>& sheets, const FormatTable& formats,
                    const std::vector<uint32_t>& offsets) {
  std::string out = Bof(0x0005);
  out += Record().U16(1200).Framed(0x0042);  // texts are UTF-16
  out += Record().U16(0).U16(0).U16(0x3A98).U16(0x2328).U16(0x0038).U16(0).U16(0).U16(1).U16(0x0258).Framed(0x003D);
  // Font indexes skip 4, as readers expect: the fifth font record is font 5.
  for (int i = 0; i < 4; ++i) out += Font(false);
  out += Font(true);
  // Cell formats are numbered by their position here: the 15 style formats take 0 to 14, the
  // default one 15, and the table's own follow from 16. Reordering these lines would give cells
  // the wrong look.
  for (int i = 0; i < 15; ++i) out += Format(true);
  out += Format(false);
  for (const CellFormat& format : formats.Formats()) out += Format(false, format);
  out += Record().U16(0x8000).U8(0).U8(0xFF).Framed(0x0293);  // the built-in "Normal" style
  for (size_t i = 0; i < sheets.size(); ++i) {
    uint32_t units = 0;
    // A sheet name may have 31 units; 124 bytes of UTF-8 hold at least that many characters, so
    // the early cut loses nothing needed.
    const std::string name = Utf16(sheets[i]->Name().substr(0, 31 * 4), units);
    // Without offsets a 0 stands in; it takes the same four bytes, so the measured length holds
    // for the final pass.
    out += Record().U32(offsets.empty() ? 0 : offsets[i]).U8(0).U8(0).U8(uint8_t(std::min<uint32_t>(units, 31))).U8(1)
               .Bytes(name.substr(0, 2 * std::min<uint32_t>(units, 31))).Framed(0x0085);
  }
  return out + Eof();
}

// Guards the 16-bit casts of the callers: row 65536 would otherwise be written as row 0.
void CheckGrid(int row, int column) {
  if (row >= kMaxRows || column >= kMaxColumns) throw rtl::Exception("单元格位置超出xls范围");
}

// A cell record; a cell with a format and no value is a blank one.
std::string Cell(int row, int column, const CellValue* value, uint16_t format) {
  CheckGrid(row, column);
  Record record;
  record.U16(uint16_t(row)).U16(uint16_t(column)).U16(format);
  if (!value) return record.Framed(0x0201);
  if (const auto* number = std::get_if<double>(value)) return record.F64(*number).Framed(0x0203);
  uint32_t units = 0;
  const std::string text = Utf16(std::get<std::string>(*value), units);
  if (units > 0xFFFF) throw rtl::Exception("单元格文本过长，无法保存为xls");
  return record.U16(uint16_t(units)).U8(1).Bytes(text).Framed(0x0204);
}

std::string ColumnSettings(const GridSheet& sheet) {
  std::map<int, std::pair<double, bool>> columns;
  for (const auto& [column, width] : sheet.ColumnWidths()) columns[column] = {width, false};
  for (int column : sheet.HiddenColumns()) {
    // A hidden column keeps a width already set and gets 8.43 only when it has none.
    auto& setting = columns.try_emplace(column, 8.43, false).first->second;
    setting.second = true;
  }
  std::string out;
  for (const auto& [column, setting] : columns) {
    CheckGrid(0, column);
    // Widths are stored in 1/256 of a character: 8.43 becomes 2158. The clamp to 255 keeps the
    // product, at most 65280, within 16 bits.
    const auto width = uint16_t(std::min(255.0, std::max(0.0, setting.first)) * 256);
    out += Record().U16(uint16_t(column)).U16(uint16_t(column)).U16(width).U16(kCellFormat)
               .U16(setting.second ? 1 : 0).U16(0).Framed(0x007D);
  }
  return out;
}

std::string Merges(const GridSheet& sheet) {
  std::string out;
  const auto& merges = sheet.Merges();
  // One record takes up to 1026 ranges: 2 + 1026 * 8 = 8210 bytes, within the 8224 allowed.
  // Further ranges go into further records.
  for (size_t start = 0; start < merges.size(); start += 1026) {
    const size_t count = std::min<size_t>(1026, merges.size() - start);
    Record record;
    record.U16(uint16_t(count));
    for (size_t i = start; i < start + count; ++i) {
      CheckGrid(merges[i].lastRow, merges[i].lastColumn);
      record.U16(uint16_t(merges[i].firstRow)).U16(uint16_t(merges[i].lastRow))
          .U16(uint16_t(merges[i].firstColumn)).U16(uint16_t(merges[i].lastColumn));
    }
    out += record.Framed(0x00E5);
  }
  return out;
}

std::string SheetStream(const GridSheet& sheet, const FormatTable& formats) {
  // Values and formats by (row, column), in the row order cell records go in.
  std::map<std::pair<int, int>, std::pair<const CellValue*, uint16_t>> cells;
  for (const auto& [position, value] : sheet.Cells()) cells[position] = {&value, kCellFormat};
  // A position with a format but no value is created here with a null value pointer, which Cell
  // writes as a blank cell.
  for (const auto& [position, format] : sheet.Formats()) cells[position].second = formats.Index(format);
  int rows = 0, columns = 0;
  for (const auto& [position, cell] : cells) {
    rows = std::max(rows, position.first + 1);
    columns = std::max(columns, position.second + 1);
  }
  std::string out = Bof(0x0010);
  CheckGrid(std::max(rows - 1, 0), std::max(columns - 1, 0));
  out += ColumnSettings(sheet);
  out += Record().U32(0).U32(uint32_t(rows)).U16(0).U16(uint16_t(columns)).U16(0).Framed(0x0200);
  for (const auto& [position, cell] : cells) out += Cell(position.first, position.second, cell.first, cell.second);
  out += Record().U16(0x06B6).U16(0).U16(0).U32(64).U16(0).U16(0).U32(0).Framed(0x023E);
  out += Merges(sheet);
  return out + Eof();
}

}  // namespace

std::string BiffWorkbookStream(const std::vector<const GridSheet*>& sheets) {
  const FormatTable formats(sheets);
  std::vector<std::string> streams;
  for (const GridSheet* sheet : sheets) streams.push_back(SheetStream(*sheet, formats));
  // The sheet list names where each sheet starts, after the list itself, whose length does not
  // depend on those positions.
  std::vector<uint32_t> offsets;
  // With globals of 1000 bytes and sheets of 300 and 200, the offsets are 1000 and 1300.
  uint32_t at = uint32_t(Globals(sheets, formats, {}).size());
  for (const auto& stream : streams) {
    offsets.push_back(at);
    at += uint32_t(stream.size());
  }
  std::string out = Globals(sheets, formats, offsets);
  for (const auto& stream : streams) out += stream;
  return out;
}

}  // namespace office
