/*
 * Renders a delivered document from the service's reply, which carries both the template and the
 * values. The template is decoded, header and line values go into two datasets of numbered fields,
 * and the report is exported to a temporary PDF. That file is sealed where the area requires it
 * and only then copied to the path asked for, so a failed export or seal leaves that path
 * untouched. A step that fails returns false with a text in error and ends the work.
 */
#include "velquor/certificate/delivered_document.h"

#include "common/common_utils.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "report/report.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "vcl/data/client_data_set.h"
#include "velquor/certificate/document_report_functions.h"
#include "velquor/certificate/tax_doc_error.h"
#include "velquor/certificate/temporary_pdf.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/home_services.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/voucher_template.h"

namespace velquor {

namespace {

constexpr int kHeaderFields = 30;
constexpr int kHeaderFieldSize = 2000;
constexpr int kDocumentLineFields = 20;
constexpr int kLineFieldSize = 200;
constexpr char kDocumentSealArea[] = "36";

// Fields are numbered from 1, and the count must match the one given to AppendDocumentRecord,
// which looks each field up by name.
void DefineFields(vcl::TClientDataSet& data, int count, int size) {
  for (int i = 1; i <= count; ++i) data.FieldDefs().Add("field" + rtl::IntToStr(i), vcl::TFieldType::ftString, size);
  data.CreateDataSet();
}

// Members "field_0" … of the object go, in order, to "field1" … of a new record.
void AppendDocumentRecord(vcl::TClientDataSet& data, const nlohmann::json& values, int count) {
  data.Append();
  for (int i = 0; i < count; ++i) {
    // A line that is not an object still gives a record, with empty values.
    const std::string text = values.is_object() ? rtl::JsonMemberText(values, "field_" + rtl::IntToStr(i)) : "";
    data.FieldByName("field" + rtl::IntToStr(i + 1)).SetAsString(common::TCommonUtils::NullToEmpty(text));
  }
  data.Post();
}

bool SealDocument(const std::string& area, const std::string& path, const std::string& office,
                  const std::string& keyword, std::string& error) {
  // Only this area seals; elsewhere the PDF passes unchanged.
  if (area != kDocumentSealArea) return true;
  return common::GetISealService()->synJxdzqz(path, keyword, TSealUtils::SingleTaxOfficeCode(office), error, nullptr,
                                             0);
}

bool ExportDocument(const nlohmann::json& reply, const std::string& area, const std::string& pdf,
                    std::string& error) {
  std::string bytes;
  if (!DecodeDocumentTemplate(reply, bytes, error)) return false;
  const nlohmann::json header = reply.value("jcxx", nlohmann::json::object());
  vcl::TClientDataSet headerData;
  DefineFields(headerData, kHeaderFields, kHeaderFieldSize);
  AppendDocumentRecord(headerData, header, kHeaderFields);
  vcl::TClientDataSet lineData;
  DefineFields(lineData, kDocumentLineFields, kLineFieldSize);
  const auto lines = reply.find("list");
  if (lines != reply.end() && lines->is_array()) {
    for (const auto& line : *lines) AppendDocumentRecord(lineData, line, kDocumentLineFields);
  }
  report::TfrxReport report;
  report::TfrxDBDataset headerSet{"ds_dzws_jcxx", &headerData};
  report::TfrxDBDataset lineSet{"frxds_dzws_list", &lineData};
  report.DataSets = {&headerSet, &lineSet};
  // Registered before the load, so the functions are known when the template is read.
  RegisterDocumentFunctions(report);
  report.Errors().Clear();
  if (!report.LoadFromBytes(bytes, "base64fr3")) {
    error = ReportErrors(report);
    return false;
  }
  std::string ignored;
  // The text from the export is dropped in favour of the report's own error list, cleared above.
  if (!ExportVoucherPdf(report, pdf, ignored)) {
    error = ReportErrors(report);
    return false;
  }
  // The office comes from the header's "field_0", the same value that the template sees as
  // "field1".
  return SealDocument(area, pdf, rtl::JsonMemberText(header, "field_0"), DocumentSealKeyword(reply), error);
}

}  // namespace

bool DecodeDocumentTemplate(const nlohmann::json& reply, std::string& bytes, std::string& error) {
  const std::string text = rtl::JsonMemberText(reply, "base64fr3");
  // Four characters per three bytes: a longer text cannot decode within the limit.
  if (text.size() / 4 * 3 > kDocumentTemplateLimit + 3) {
    error = "文书模板过大。";
    return false;
  }
  auto decoded = rtl::Base64Decode(text, rtl::Base64Skip::kBlanks);
  if (!decoded || decoded->empty()) {
    error = "文书模板不是有效的Base64编码。";
    return false;
  }
  // The earlier test is an estimate: 8 characters with two padding signs count as 6 bytes but hold
  // 4, hence its 3 spare bytes. This one applies the exact limit.
  if (decoded->size() > kDocumentTemplateLimit) {
    error = "文书模板过大。";
    return false;
  }
  bytes = std::move(*decoded);
  return true;
}

std::string DocumentSealKeyword(const nlohmann::json& reply) {
  return rtl::JsonMemberText(reply, "wslx") == "xg" ? "签章" : "公章";
}

bool RenderDeliveredDocument(const std::string& sdwsuuid, const std::string& area, const std::string& path,
                             std::string& error) {
  nlohmann::json reply;
  if (!GetITaxDocService()->synSwwsmbxxCx(sdwsuuid, reply)) {
    error = TaxDocServiceError();
    return false;
  }
  try {
    // value() in ExportDocument throws on anything but an object; such a reply becomes an empty
    // one and fails at the decoding instead.
    if (!reply.is_object()) reply = nlohmann::json::object();
    TemporaryPdf temporary;
    if (!ExportDocument(reply, area, temporary.Path(), error)) return false;
    // The temporary file must live until this copy is done, hence both in one block.
    if (common::CopyToNewFile(temporary.Path(), path)) return true;
    error = "\"" + path + "\"已经存在。";
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

}  // namespace velquor
