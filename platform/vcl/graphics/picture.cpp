/*
 * Holds one owned graphic and routes each way of replacing it through Take, which stores it, hooks
 * its change event and notifies the owner. Loaders and copiers build and fill the new graphic
 * before Take runs, so data that cannot be decoded leaves the present picture as it was. The
 * layout form is written by WriteData and read back by ReadData, and the property table carries it
 * as hex text. The picture folder is one setting for the whole process, kept behind a mutex and
 * read when a file name is set.
 */
#include "vcl/graphics/picture.h"

#include <mutex>

#include "rtl/file_stream.h"
#include "rtl/hex.h"
#include "rtl/memory_stream.h"
#include "vcl/graphics/bitmap.h"
#include "win/path.h"

namespace vcl {

namespace {

std::mutex folderLock;
// Callers must hold folderLock for as long as they use the reference; PictureFolder therefore
// returns a copy.
std::string& FolderSetting() {
  static std::string folder;
  return folder;
}

GraphicPtr LoadGraphic(std::string_view bytes, PictureCap cap) {
  GraphicPtr graphic = NewGraphicForContent(bytes);
  if (!graphic) throw EInvalidGraphic("Unknown picture format: the data is no BMP, PNG or JPEG image");
  rtl::MemoryStream stream(bytes);
  graphic->LoadFromStream(stream, cap);
  return graphic;
}

GraphicPtr CopyGraphic(const TGraphic& source) {
  GraphicPtr copy = NewGraphicOfClass(source.ClassName());
  if (!copy) throw EInvalidGraphicOperation("Cannot copy a picture of class " + source.ClassName());
  copy->Assign(source);
  copy->SetTransparent(source.Transparent());
  return copy;
}

}  // namespace

std::string PictureFolder() {
  std::lock_guard<std::mutex> lock(folderLock);
  return FolderSetting();
}

void SetPictureFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(folderLock);
  FolderSetting() = folder;
}

const rtl::ClassRef& TPicture::StaticClass() {
  static const rtl::ClassRef cls("TPicture", &TPersistent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TPicture>& TPicture::StaticProperties() {
  static const rtl::PropertyTable<TPicture> table = [] {
    rtl::PropertyTable<TPicture> t("TPicture", TPersistent::StaticProperties());
    t.AddText(
         "Data", rtl::PropertyKind::String, [](const TPicture& p) { return rtl::HexUpper(p.WriteData()); },
         [](TPicture& p, std::string_view text) { p.ReadData(rtl::HexDecode(text)); })
        .AddString("FileName", &TPicture::FileName, &TPicture::SetFileName);
    return t;
  }();
  return table;
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  // The picture's own graphic is left alone, since copying it would just replace it with its twin.
  // Null still reaches Take, so emptying an already empty picture notifies too.
  if (graphic == graphic_.get() && graphic != nullptr) return;
  Take(graphic ? CopyGraphic(*graphic) : nullptr);
}

TBitmap& TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return *bitmap;
  Take(GraphicPtr(vcl::Create<TBitmap>()));
  return static_cast<TBitmap&>(*graphic_);
}

void TPicture::LoadFromFile(const std::string& fileName, PictureCap cap) {
  rtl::FileStream stream(win::ResolvePath(fileName), rtl::FileMode::OpenRead);
  LoadFromStream(stream, cap);
}

void TPicture::LoadFromStream(rtl::Stream& stream, PictureCap cap) { Take(LoadGraphic(ReadToEnd(stream), cap)); }

void TPicture::SaveToFile(const std::string& fileName) const {
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::SaveToStream(rtl::Stream& stream) const {
  if (graphic_) graphic_->SaveToStream(stream);
}

void TPicture::ReadData(std::string_view data) {
  if (data.empty()) throw EInvalidGraphic("Invalid picture data: no class name");
  // Read as unsigned, so a length byte of 128 or more does not turn negative.
  size_t nameLength = static_cast<uint8_t>(data[0]);
  if (data.size() < 1 + nameLength) throw EInvalidGraphic("Invalid picture data: the class name is cut short");
  std::string_view className = data.substr(1, nameLength);
  std::string_view graphicData = data.substr(1 + nameLength);
  // A zero length is how WriteData marks an empty picture; bytes after it are ignored.
  if (className.empty()) {
    Take(nullptr);
    return;
  }
  // The kind comes from the bytes when they say it; the class name is the fallback.
  GraphicPtr graphic = NewGraphicForContent(StripDataLength(graphicData));
  if (!graphic) graphic = NewGraphicOfClass(className);
  if (!graphic) throw EInvalidGraphic("Invalid picture data: unknown picture class " + std::string(className));
  graphic->ReadData(graphicData);
  Take(std::move(graphic));
}

std::string TPicture::WriteData() const {
  std::string className = graphic_ ? graphic_->ClassName() : std::string();
  // For a class name of 9 characters the length byte is 9, the name fills bytes 1 to 9 and the
  // graphic's data starts at byte 10. An empty picture becomes a single zero byte.
  return static_cast<char>(className.size()) + className + (graphic_ ? graphic_->WriteData() : std::string());
}

void TPicture::SetFileName(const std::string& fileName) {
  if (fileName.empty()) {
    Take(nullptr);
  } else {
    std::string folder = PictureFolder();
    LoadFromFile(folder.empty() ? win::ResolvePath(fileName) : win::ResolvePathFrom(fileName, folder));
  }
  // Stored last, so a load that fails keeps the old name beside the old picture.
  fileName_ = fileName;
}

void TPicture::Assign(const TPersistent& source) {
  if (&source == this) return;
  if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
    SetGraphic(picture->Graphic());
    return;
  }
  if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    SetGraphic(graphic);
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::Take(GraphicPtr graphic) {
  graphic_ = std::move(graphic);
  // Later edits to the held graphic reach the owner through the same Changed as a replacement.
  if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
