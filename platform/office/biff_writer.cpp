#include "office/biff_writer.h"

#include <cstdint>
#include <cstring>

#include "office/grid_sheet.h"
#include "rtl/exception.h"
#include "rtl/utf8.h"

namespace office {

namespace {

constexpr int kMaxRows = 65536, kMaxColumns = 256;
constexpr size_t kMaxRecordData = 8224;
constexpr uint16_t kCellFormat = 15;  // the first cell format after the 15 style formats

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

std::string Font() {
  return Record().U16(200).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0).U8(0).U8(0).U8(5).U8(0).Bytes("Arial")
      .Framed(0x0031);
}

std::string Format(bool style) {
  return Record().U16(0).U16(0).U16(style ? 0xFFF5 : 0x0001).U8(0x20).U8(0).U8(0).U8(style ? 0 : 0xF8).U32(0).U32(0)
      .U16(0x20C0).Framed(0x00E0);
}

std::string Globals(const std::vector<const GridSheet*>& sheets, const std::vector<uint32_t>& offsets) {
  std::string out = Bof(0x0005);
  out += Record().U16(1200).Framed(0x0042);  // texts are UTF-16
  out += Record().U16(0).U16(0).U16(0x3A98).U16(0x2328).U16(0x0038).U16(0).U16(0).U16(1).U16(0x0258).Framed(0x003D);
  for (int i = 0; i < 5; ++i) out += Font();  // font 4 is never used, as readers expect
  for (int i = 0; i < 15; ++i) out += Format(true);
  out += Format(false);
  out += Record().U16(0x8000).U8(0).U8(0xFF).Framed(0x0293);  // the built-in "Normal" style
  for (size_t i = 0; i < sheets.size(); ++i) {
    uint32_t units = 0;
    const std::string name = Utf16(sheets[i]->Name().substr(0, 31 * 4), units);
    out += Record().U32(offsets.empty() ? 0 : offsets[i]).U8(0).U8(0).U8(uint8_t(std::min<uint32_t>(units, 31))).U8(1)
               .Bytes(name.substr(0, 2 * std::min<uint32_t>(units, 31))).Framed(0x0085);
  }
  return out + Eof();
}

void CheckGrid(int row, int column) {
  if (row >= kMaxRows || column >= kMaxColumns) throw rtl::Exception("单元格位置超出xls范围");
}

std::string Cell(int row, int column, const CellValue& value) {
  CheckGrid(row, column);
  Record record;
  record.U16(uint16_t(row)).U16(uint16_t(column)).U16(kCellFormat);
  if (const auto* number = std::get_if<double>(&value)) return record.F64(*number).Framed(0x0203);
  uint32_t units = 0;
  const std::string text = Utf16(std::get<std::string>(value), units);
  if (units > 0xFFFF) throw rtl::Exception("单元格文本过长，无法保存为xls");
  return record.U16(uint16_t(units)).U8(1).Bytes(text).Framed(0x0204);
}

std::string ColumnSettings(const GridSheet& sheet) {
  std::map<int, std::pair<double, bool>> columns;
  for (const auto& [column, width] : sheet.ColumnWidths()) columns[column] = {width, false};
  for (int column : sheet.HiddenColumns()) {
    auto& setting = columns.try_emplace(column, 8.43, false).first->second;
    setting.second = true;
  }
  std::string out;
  for (const auto& [column, setting] : columns) {
    CheckGrid(0, column);
    const auto width = uint16_t(std::min(255.0, std::max(0.0, setting.first)) * 256);
    out += Record().U16(uint16_t(column)).U16(uint16_t(column)).U16(width).U16(kCellFormat)
               .U16(setting.second ? 1 : 0).U16(0).Framed(0x007D);
  }
  return out;
}

std::string Merges(const GridSheet& sheet) {
  std::string out;
  const auto& merges = sheet.Merges();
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

std::string SheetStream(const GridSheet& sheet) {
  std::string out = Bof(0x0010);
  const int rows = sheet.LastUsedRow() + 1, columns = sheet.ColumnCount();
  CheckGrid(std::max(rows - 1, 0), std::max(columns - 1, 0));
  out += ColumnSettings(sheet);
  out += Record().U32(0).U32(uint32_t(rows)).U16(0).U16(uint16_t(columns)).U16(0).Framed(0x0200);
  for (const auto& [position, value] : sheet.Cells()) out += Cell(position.first, position.second, value);
  out += Record().U16(0x06B6).U16(0).U16(0).U32(64).U16(0).U16(0).U32(0).Framed(0x023E);
  out += Merges(sheet);
  return out + Eof();
}

}  // namespace

std::string BiffWorkbookStream(const std::vector<const GridSheet*>& sheets) {
  std::vector<std::string> streams;
  for (const GridSheet* sheet : sheets) streams.push_back(SheetStream(*sheet));
  // The sheet list names where each sheet starts, after the list itself, whose length does not
  // depend on those positions.
  std::vector<uint32_t> offsets;
  uint32_t at = uint32_t(Globals(sheets, {}).size());
  for (const auto& stream : streams) {
    offsets.push_back(at);
    at += uint32_t(stream.size());
  }
  std::string out = Globals(sheets, offsets);
  for (const auto& stream : streams) out += stream;
  return out;
}

}  // namespace office
