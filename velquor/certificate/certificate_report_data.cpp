/*
 * Builds a report over one text dataset and puts a seal picture into it. The constructor ties
 * report, dataset and data together, and Fill then defines the columns and adds the records, so it
 * is called once, before the report runs.
 */
#include "velquor/certificate/certificate_report_data.h"

#include "rtl/json_member_text.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/seal_utils.h"

namespace velquor {

// The members are declared data, dataset, report, so the report is destroyed first and its
// pointers stay valid until then.
TextDatasetReport::TextDatasetReport(const char* dataSetName) : dataset{dataSetName, &data} {
  report.DataSets.push_back(&dataset);
}

void TextDatasetReport::Fill(std::span<const ReportTextField> fields, const nlohmann::json& rows) {
  for (const auto& field : fields) data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  data.CreateDataSet();
  for (const auto& row : rows) {
    data.Append();
    for (const auto& field : fields) data.FieldByName(field.name).SetAsString(rtl::JsonMemberText(row, field.name));
    data.Post();
  }
}

void ShowSealPicture(report::TfrxComponent& component, rtl::MemoryStream& seal) {
  auto* picture = dynamic_cast<report::TfrxPictureView*>(&component);
  if (picture == nullptr || picture->Name != "PicSeal" || seal.Size() == 0) return;
  seal.SetPosition(0);
  picture->LoadPictureFromStream(seal, kSealPictureCap);
}

}  // namespace velquor
