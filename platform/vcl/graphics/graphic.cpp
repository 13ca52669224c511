/*
 * Gives graphics their common loading, saving, drawing and change notice, leaving the picture
 * format to virtual-style hooks such as ReadPicture and SaveToStream. Files and property data both
 * pass through streams: LoadFromFile and ReadData end in LoadFromStream, which reads the remaining
 * bytes and hands them to ReadPicture. WriteData goes the other way and may put a length before
 * the bytes, which ReadData removes.
 */
#include "vcl/graphics/graphic.h"

#include "rtl/file_stream.h"
#include "rtl/hex.h"
#include "rtl/memory_stream.h"
#include "win/path.h"

namespace vcl {

const rtl::ClassRef& TGraphic::StaticClass() {
  static const rtl::ClassRef cls("TGraphic", &TPersistent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TGraphic>& TGraphic::StaticProperties() {
  static const rtl::PropertyTable<TGraphic> table = [] {
    rtl::PropertyTable<TGraphic> t("TGraphic", TPersistent::StaticProperties());
    // The bytes travel as hexadecimal text, so binary picture data fits into a string property.
    t.AddText(
        "Data", rtl::PropertyKind::String, [](const TGraphic& g) { return rtl::HexUpper(g.WriteData()); },
        [](TGraphic& g, std::string_view text) { g.ReadData(rtl::HexDecode(text)); });
    return t;
  }();
  return table;
}

void TGraphic::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Changed();
}

void TGraphic::LoadFromStream(rtl::Stream& stream, PictureCap cap) { ReadPicture(ReadToEnd(stream), cap); }

void TGraphic::LoadFromFile(const std::string& fileName) {
  rtl::FileStream stream(win::ResolvePath(fileName), rtl::FileMode::OpenRead);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
  rtl::FileStream stream(win::ResolvePath(fileName), rtl::FileMode::Create);
  SaveToStream(stream);
}

void TGraphic::ReadData(std::string_view data) {
  data = StripDataLength(data);
  if (data.empty()) {
    Clear();
    return;
  }
  rtl::MemoryStream stream(data);
  LoadFromStream(stream);
}

std::string TGraphic::WriteData() const {
  rtl::MemoryStream stream;
  if (!Empty()) SaveToStream(stream);
  std::string bytes(stream.Bytes());
  // With a length, an empty graphic is written as four zero bytes, which ReadData strips to
  // nothing and answers with Clear.
  if (!DataHasLength()) return bytes;
  std::string length;
  // Lowest byte first: 300 bytes give 2C 01 00 00.
  for (int i = 0; i < 4; ++i) length += static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
  return length + bytes;
}

void TGraphic::Draw(TCanvas& canvas, const TRect& rect) const {
  if (Empty()) return;
  canvas.StretchDraw(rect, ToImage());
}

void TGraphic::Changed() {
  // Set before the call, so a handler already finds the graphic marked as modified.
  modified_ = true;
  if (OnChange) OnChange(this);
}

std::string_view StripDataLength(std::string_view data) {
  if (data.size() < 4) return data;
  uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<uint8_t>(data[i]);
  // The prefix goes only if it equals the number of bytes after it: nine bytes starting 05 00 00
  // 00 lose four, while other data is returned whole.
  return length == data.size() - 4 ? data.substr(4) : data;
}

Surface OpaqueCopy(const Surface& image) {
  Surface opaque(image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    // Sets the alpha byte to FF and keeps the lower 24 bits as they are.
    for (int x = 0; x < image.Width(); ++x) opaque.SetArgb(x, y, image.Argb(x, y) | 0xFF000000u);
  }
  return opaque;
}

std::string ReadToEnd(rtl::Stream& stream) {
  int64_t rest = stream.Size() - stream.Position();
  // A stream already at its end yields an empty string.
  std::string bytes(rest > 0 ? static_cast<size_t>(rest) : 0, '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

void WriteBytes(rtl::Stream& stream, std::string_view bytes) { stream.WriteBuffer(bytes.data(), bytes.size()); }

void Draw(TCanvas& canvas, int x, int y, const TGraphic& graphic) {
  graphic.Draw(canvas, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void StretchDraw(TCanvas& canvas, const TRect& rect, const TGraphic& graphic) { graphic.Draw(canvas, rect); }

}  // namespace vcl
