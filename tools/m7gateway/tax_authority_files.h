#pragma once
// Files the tax authority hands out, as the demo's simulator answers them:
// - template files (task URL "dkdj/xtgl/mbwjhq"): the post's "data" is the Base64 text of the file's name
//   (UTF-8); the answer's data is the Base64 text of that file of the templates folder. A name the folder
//   does not hold gets "SUCCESS" without data, which the client reports as a missing template.
// - a delivered document's template (task URL "dkdj/wssd/wsmbcx", answered through its feedback URL after
//   one "not yet"): the documents folder's "document_reply.json" ({"jcxx", "list", "wslx",
//   "templateFile"}) with the named report template's Base64 text as "base64fr3" in place of
//   "templateFile".

#include <string>
#include <vector>

#include "gateway/gateway_protocol.h"
#include "gateway/gateway_script.h"

namespace m7gateway {

inline constexpr char kTemplateFilesUrl[] = "dkdj/xtgl/mbwjhq";
inline constexpr char kDocumentTemplateUrl[] = "dkdj/wssd/wsmbcx";
inline constexpr char kDocumentTemplateFeedbackUrl[] = "dkdj/wssd/wsmbcxfk";

// One step per regular file of the folder (none when the folder is missing), then the answer of other names.
std::vector<gateway::ScriptStep> TemplateFileSteps(const std::string& templatesFolder);

// The document template's reply; std::runtime_error naming the file when the reply or template is unreadable.
gateway::ScriptStep DocumentTemplateStep(const std::string& documentsFolder);

// Scripts both tasks from "<scenarios>/tax_templates" and "<scenarios>/tax_documents" (the document template
// only when that folder holds its reply file); a scenario loaded later may script them again.
void ScriptTaxAuthorityFiles(gateway::GatewayProtocol& protocol, const std::string& scenariosFolder);

}  // namespace m7gateway
