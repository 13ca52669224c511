#include "velquor/certificate/certificate_report_data.h"

#include "report/report.h"
#include "vcl/data/client_data_set.h"
#include "velquor/payment/payment_json.h"

namespace velquor {

void FillCertificateData(vcl::TClientDataSet& data, std::span<const CertificateField> fields, const nlohmann::json& rows) {
  for (const auto& field : fields) data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  data.CreateDataSet();
  for (const auto& row : rows) {
    data.Append();
    for (const auto& field : fields) data.FieldByName(field.name).SetAsString(MemberText(row, field.name));
    data.Post();
  }
}

void ShowSealPicture(report::TfrxComponent& component, rtl::MemoryStream& seal) {
  auto* picture = dynamic_cast<report::TfrxPictureView*>(&component);
  if (picture == nullptr || picture->Name != "PicSeal" || seal.Size() == 0) return;
  seal.SetPosition(0);
  picture->LoadPictureFromStream(seal);
}

}  // namespace velquor
