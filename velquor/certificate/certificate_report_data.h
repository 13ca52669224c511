#pragma once
// What the payment certificates' and vouchers' reports share: a report with one text dataset filled from
// rows, and the seal picture put into the report's "PicSeal".

#include <span>

#include <nlohmann/json.hpp>

#include "report/report.h"
#include "rtl/memory_stream.h"
#include "vcl/data/client_data_set.h"

namespace velquor {

struct ReportTextField {
  const char* name;
  int size;
};

// A report with one text dataset, alive together while the report runs.
struct TextDatasetReport {
  explicit TextDatasetReport(const char* dataSetName);
  TextDatasetReport(const TextDatasetReport&) = delete;
  TextDatasetReport& operator=(const TextDatasetReport&) = delete;

  // Defines the text fields, creates the data and appends one record per row (each row an object with
  // members of the fields' names).
  void Fill(std::span<const ReportTextField> fields, const nlohmann::json& rows);

  vcl::TClientDataSet data;
  report::TfrxDBDataset dataset;
  report::TfrxReport report;
};

// Loads the picture into the component when it is the picture "PicSeal" and the picture is not empty.
void ShowSealPicture(report::TfrxComponent& component, rtl::MemoryStream& seal);

}  // namespace velquor
