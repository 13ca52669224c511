// Renders a report template with sample data, to check a template while writing it:
//   m7report TEMPLATE DATA.json OUT.pdf [--png DIR]
// DATA.json: {"datasets": {"<user name>": [{"field": "value", ...}, ...]},
//             "pictures": {"<picture object>": "<PNG, JPEG or BMP file>"},
//             "functions": {"<name>": "<result>"}}
// Every dataset gets the fields named in its records (text, in the order first seen); numbers are written
// as JSON gives them. A registered function answers its fixed result. With --png, every page is also
// written as DIR/page-N.png. Errors of the template go to standard error; the exit status is then 1.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/page_painter.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "rtl/json_parse.h"
#include "rtl/memory_stream.h"
#include "vcl/data/client_data_set.h"

namespace {

using nlohmann::json;

std::string AsText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}

std::unique_ptr<vcl::TClientDataSet> MakeDataSet(const json& records) {
  std::vector<std::string> fields;
  for (const json& record : records)
    for (const auto& [name, value] : record.items())
      if (std::find(fields.begin(), fields.end(), name) == fields.end()) fields.push_back(name);
  auto data = std::make_unique<vcl::TClientDataSet>();
  for (const std::string& field : fields) data->FieldDefs().Add(field, vcl::TFieldType::ftString, 4000);
  if (fields.empty()) data->FieldDefs().Add("none", vcl::TFieldType::ftString, 1);
  data->CreateDataSet();
  for (const json& record : records) {
    data->Append();
    for (const auto& [name, value] : record.items()) data->FieldByName(name).SetAsString(AsText(value));
    data->Post();
  }
  return data;
}

struct SampleData {
  std::vector<std::unique_ptr<vcl::TClientDataSet>> dataSets;
  std::vector<std::unique_ptr<report::TfrxDBDataset>> reportDataSets;
  std::map<std::string, std::string> pictureFiles;
  std::map<std::string, std::string> functionResults;  // upper-case names
};

SampleData ReadSampleData(const std::string& path, report::TfrxReport& report) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  json doc = rtl::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
  SampleData sample;
  const json dataSets = doc.value("datasets", json::object());
  const json pictures = doc.value("pictures", json::object());
  const json functions = doc.value("functions", json::object());
  for (const auto& [name, records] : dataSets.items()) {
    sample.dataSets.push_back(MakeDataSet(records));
    sample.reportDataSets.push_back(std::make_unique<report::TfrxDBDataset>(report::TfrxDBDataset{name, sample.dataSets.back().get()}));
    report.DataSets.push_back(sample.reportDataSets.back().get());
  }
  for (const auto& [name, file] : pictures.items()) sample.pictureFiles[name] = file;
  for (const auto& [name, result] : functions.items()) {
    report.AddFunction("function " + name + ": string;");
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    sample.functionResults[upper] = AsText(result);
  }
  return sample;
}

void ConnectEvents(report::TfrxReport& report, const SampleData& sample) {
  report.OnUserFunction = [&sample](const std::string& name, const std::vector<std::string>&) {
    auto found = sample.functionResults.find(name);
    return found == sample.functionResults.end() ? std::string() : found->second;
  };
  report.OnBeforePrint = [&sample](report::TfrxComponent& sender) {
    auto file = sample.pictureFiles.find(sender.Name);
    if (file == sample.pictureFiles.end() || sender.Kind() != report::TfrxObjectKind::Picture) return;
    rtl::MemoryStream stream;
    stream.LoadFromFile(file->second);
    static_cast<report::TfrxPictureView&>(sender).LoadPictureFromStream(stream);
  };
}

int Run(const std::vector<std::string>& args) {
  if (args.size() != 3 && !(args.size() == 5 && args[3] == "--png")) {
    std::cerr << "usage: m7report TEMPLATE DATA.json OUT.pdf [--png DIR]\n";
    return 2;
  }
  // The report resolves relative names from the program's folder; the command line means the current one.
  auto absolute = [](const std::string& path) { return std::filesystem::absolute(path).string(); };
  report::TfrxReport report;
  SampleData sample = ReadSampleData(args[1], report);
  ConnectEvents(report, sample);
  report::TfrxPDFExport pdf;
  pdf.FileName = absolute(args[2]);
  bool ok = report.LoadFromFile(absolute(args[0])) && report.PrepareReport() && report.Export(pdf);
  if (ok && args.size() == 5) {
    const auto& pages = report.PreparedPages();
    for (size_t i = 0; i < pages.size(); ++i)
      report::RenderPng(pages[i], args[4] + "/page-" + std::to_string(i + 1) + ".png");
  }
  if (!ok) std::cerr << report.Errors().Text();
  else std::cout << report.PreparedPages().size() << " page(s)\n";
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "m7report: " << e.what() << "\n";
    return 1;
  }
}
