#include "gateway/seal_stamp.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "pdf/jpeg_image.h"
#include "pdf/pdf_document.h"

namespace gateway {

namespace {

namespace fs = std::filesystem;

// In points from the page's lower-left corner.
constexpr double kSealLeft = 380;
constexpr double kSealTop = 250;
constexpr double kSealSize = 120;

// A folder of this process's own (0700, as mkdtemp makes it) for the files the PDF library works on,
// removed with everything in it when the stamp is done.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "m7seal-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  std::string File(const char* name) const { return (path_ / name).string(); }

private:
  fs::path path_;
};

bool WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The library's reasons name the scratch file, which means nothing to the one who sent the PDF.
std::string WithoutPath(std::string reason, const std::string& path) {
  for (size_t at = reason.find(path); at != std::string::npos; at = reason.find(path, at)) {
    reason.replace(at, path.size(), "the PDF");
  }
  return reason;
}

}  // namespace

std::optional<std::string> StampPdf(std::string_view pdfBytes, const pdf::JpegImage& picture, std::string& error) {
  if (!pdfBytes.starts_with("%PDF-")) {
    error = "the file is no PDF";
    return std::nullopt;
  }
  ScratchFolder scratch;
  if (!scratch.Made() || !WriteBytes(scratch.File("upload.pdf"), pdfBytes)) {
    error = "no room to open the PDF";
    return std::nullopt;
  }
  pdf::PdfDocument document;
  std::string reason;
  if (!document.LoadFromFile(scratch.File("upload.pdf"), reason) ||
      !document.DrawImage(1, picture, kSealLeft, kSealTop, kSealSize, kSealSize, reason) ||
      !document.SaveToFile(scratch.File("sealed.pdf"), reason)) {
    error = WithoutPath(reason, scratch.File("upload.pdf"));
    return std::nullopt;
  }
  auto sealed = ReadBytes(scratch.File("sealed.pdf"));
  if (!sealed) error = "the sealed PDF cannot be read back";
  return sealed;
}

}  // namespace gateway
