/*
 * Builds the row data behind a printed certificate in two steps: the dataset is given its text
 * columns once, then takes one record per call. One table drives both steps, so a column's name is
 * also the JSON member it is read from.
 */
#include "velquor/certificate/certificate_details.h"

#include <string>

#include "rtl/json_member_text.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

struct DetailField {
  const char* name;
  int size;
};

constexpr DetailField kDetailFields[] = {{"dzsphm", 40}, {"skssq", 40},  {"skssz", 20},  {"sjtje", 30},
                                         {"rtkrq", 10},  {"zsxmmc", 80}, {"zspmmc", 80}, {"zspmzm", 80}};

}  // namespace

void CreateCertificateDetails(vcl::TClientDataSet& data) {
  for (const auto& field : kDetailFields) data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  data.CreateDataSet();
}

void AppendCertificateDetail(vcl::TClientDataSet& data, const nlohmann::json* line) {
  data.Append();
  for (const auto& field : kDetailFields) {
    const std::string name = field.name;
    // A null line stops at the first test, so the JSON is not touched.
    data.FieldByName(name).SetAsString(line == nullptr || name == "skssz" ? std::string() : rtl::JsonMemberText(*line, name));
  }
  data.Post();
}

}  // namespace velquor
