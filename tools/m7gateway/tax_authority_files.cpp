/*
 * Builds the scripted answers for two tasks from files on disk and hands them to the gateway
 * protocol. Template files become one step each, matched by encoded name; the document template
 * becomes a single step whose reply is a JSON file with the report's bytes put in. All files are
 * read while scripting, so unreadable ones raise an error then and not when a post arrives.
 */
#include "tax_authority_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace m7gateway {

namespace {

namespace fs = std::filesystem;

constexpr char kDocumentReply[] = "document_reply.json";

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

gateway::GatewayAnswer SuccessWithData(const nlohmann::json& data) {
  gateway::GatewayAnswer answer;
  // The data is serialised JSON, so a plain text gains quotation marks while an object stays an
  // object.
  answer.data = data.dump();
  return answer;
}

}  // namespace

std::vector<gateway::ScriptStep> TemplateFileSteps(const std::string& templatesFolder) {
  std::vector<fs::path> files;
  std::error_code error;
  // With an error code passed, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(templatesFolder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives the same steps on each run.
  std::sort(files.begin(), files.end());
  std::vector<gateway::ScriptStep> steps;
  for (const fs::path& file : files) {
    gateway::ScriptStep step;
    // The name is encoded without its folder: "a.txt" is matched as "YS50eHQ=".
    step.when = {{"data", rtl::Base64Encode(file.filename().string())}};
    step.answer = SuccessWithData(rtl::Base64Encode(ReadFileBytes(file)));
    steps.push_back(std::move(step));
  }
  steps.emplace_back();  // any other name: "SUCCESS" with no data
  return steps;
}

gateway::ScriptStep DocumentTemplateStep(const std::string& documentsFolder) {
  const fs::path replyFile = fs::path(documentsFolder) / kDocumentReply;
  nlohmann::json reply = rtl::ParseJsonOrDiscarded(ReadFileBytes(replyFile));
  if (!reply.is_object() || !reply.contains("templateFile") || !reply["templateFile"].is_string()) {
    throw std::runtime_error(replyFile.string() + " names no templateFile");
  }
  // A plain name of the folder: the reply file picks no file elsewhere.
  const std::string name = reply["templateFile"].get<std::string>();
  // A name with a folder, such as "x/a.fr3", differs from its last part "a.fr3" and is refused;
  // ".." equals its own last part, so it needs its own test.
  if (name.empty() || name == ".." || fs::path(name).filename().string() != name) {
    throw std::runtime_error(replyFile.string() + ": templateFile is no plain file name");
  }
  const fs::path templateFile = fs::path(documentsFolder) / name;
  reply.erase("templateFile");
  reply["base64fr3"] = rtl::Base64Encode(ReadFileBytes(templateFile));
  gateway::ScriptStep step;
  step.answer = SuccessWithData(reply);
  step.feedbackPath = kDocumentTemplateFeedbackUrl;
  step.polls = 1;
  return step;
}

void ScriptTaxAuthorityFiles(gateway::GatewayProtocol& protocol, const std::string& scenariosFolder) {
  const fs::path folder(scenariosFolder);
  // Scripted before the check below, so template files are answered even where the documents are
  // absent.
  protocol.Script(kTemplateFilesUrl, TemplateFileSteps((folder / "tax_templates").string()));
  // An application folder without the documents (a bare program) serves no document template.
  if (!fs::exists(folder / "tax_documents" / kDocumentReply)) return;
  protocol.Script(kDocumentTemplateUrl, {DocumentTemplateStep((folder / "tax_documents").string())});
}

}  // namespace m7gateway
