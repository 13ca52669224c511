#pragma once
// A delivered tax document rendered to PDF: the gateway answers the document's data with the report
// template to render it with (Base64). The view supplies the datasets "ds_dzws_jcxx" (one record,
// "field1" … "field30") and "frxds_dzws_list" (one record per detail line, "field1" … "field20") and the
// report functions; in area "36" the PDF is sealed with the issuing office's e-seal. The PDF is made in
// the application's temporary folder and then copied to a name that does not exist yet.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The largest decoded template accepted.
inline constexpr size_t kDocumentTemplateLimit = 8u * 1024 * 1024;

// Writes the document to path; false with the reason in error (the service's, the report's, the seal's,
// or "\"path\"已经存在。").
bool RenderDeliveredDocument(const std::string& sdwsuuid, const std::string& area, const std::string& path,
                             std::string& error);

// The report template of a reply: false with the reason when "base64fr3" is no Base64 text or too large.
bool DecodeDocumentTemplate(const nlohmann::json& reply, std::string& bytes, std::string& error);

// The seal keyword of a document kind: "签章" for "xg", else "公章".
std::string DocumentSealKeyword(const nlohmann::json& reply);

}  // namespace velquor
