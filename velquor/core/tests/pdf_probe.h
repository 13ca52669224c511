#pragma once
// Test support: what a written PDF shows, read by poppler's tools (the Debian package poppler-utils) as an
// oracle independent of our own PDF code.

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace velquor::testing {

// The PDF's text laid out as on the page, by pdftotext -layout.
inline std::string PdfText(const std::string& path) {
  std::string text;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r"),
                                             pclose);
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while (pipe && (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) text.append(buffer.data(), read);
  return text;
}

// The pictures a PDF holds, by pdfimages -list: rows of type "image" (a transparency mask is a row of its own).
inline int PdfImageCount(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdfimages -list '" + path + "' 2>/dev/null").c_str(), "r"), pclose);
  int images = 0;
  std::array<char, 1024> line{};
  while (pipe && fgets(line.data(), static_cast<int>(line.size()), pipe.get()) != nullptr) {
    int page = 0;
    int number = 0;
    std::array<char, 16> type{};
    if (sscanf(line.data(), "%d %d %15s", &page, &number, type.data()) == 3 && std::string(type.data()) == "image") {
      ++images;
    }
  }
  return images;
}

// A one-pixel PNG, the seal picture the seal service hands out.
inline const std::string kSealPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\n"
    "IDAT\x78\x9c\x63\0\x01\0\0\x05\0\x01\x0d\x0a\x2d\xb4\0\0\0\0IEND\xae\x42\x60\x82",
    67);

}  // namespace velquor::testing
