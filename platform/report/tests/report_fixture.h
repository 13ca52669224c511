#pragma once
// Shared pieces of the report tests: a scratch folder, datasets, templates and the poppler tools as
// independent readers of the PDFs written.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "report/report.h"
#include "rtl/memory_stream.h"
#include "vcl/data/client_data_set.h"
#include "vcl/graphics/png_image.h"
#include "vcl/graphics/surface.h"
#include "win/tests/scratch_folder.h"

namespace report::testing {

inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline std::string PdfText(const std::string& pdf) { return RunCommand("pdftotext -layout '" + pdf + "' - 2>&1"); }

inline int PdfPages(const std::string& pdf) {
  std::string info = RunCommand("pdfinfo '" + pdf + "' 2>&1");
  size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Page `page` (1-based) of the PDF at 96 pixels per inch, as pdftoppm draws it.
inline vcl::Surface PdfPageImage(const std::string& pdf, int page, const std::string& prefix) {
  RunCommand("pdftoppm -png -r 96 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
             pdf + "' '" + prefix + "' 2>&1");
  return vcl::Surface::LoadPng(prefix + ".png");
}

inline size_t CountOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// A dataset of string fields, filled with rows of values in field order.
inline std::unique_ptr<vcl::TClientDataSet> MakeData(const std::vector<std::string>& fields,
                                                     const std::vector<std::vector<std::string>>& rows) {
  auto data = std::make_unique<vcl::TClientDataSet>();
  for (const auto& field : fields) data->FieldDefs().Add(field, vcl::TFieldType::ftString, 100);
  data->CreateDataSet();
  for (const auto& row : rows) {
    data->Append();
    for (size_t i = 0; i < row.size(); ++i) data->Fields(static_cast<int>(i)).SetAsString(row[i]);
    data->Post();
  }
  return data;
}

// A PNG picture of one colour (straight 0xAARRGGBB).
inline std::string SolidPng(uint32_t argb, int size = 20) {
  vcl::Surface surface(size, size);
  surface.FillArgb(surface.BoundsRect(), argb);
  win::testing::ScratchFolder folder;
  surface.SavePng(folder / "solid.png");
  rtl::MemoryStream stream;
  stream.LoadFromFile(folder / "solid.png");
  return std::string(stream.Bytes());
}

}  // namespace report::testing
