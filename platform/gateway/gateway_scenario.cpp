#include "gateway/gateway_scenario.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "gateway/agreement_check_answer.h"
#include "gateway/answer_makers.h"
#include "gateway/gateway_coding.h"
#include "gateway/kept_rows.h"
#include "gateway/rows_within_answer.h"
#include "pdf/jpeg_image.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"

namespace gateway {

namespace {

using nlohmann::json;

const std::pair<const char*, Fault> kFaultNames[] = {
    {"slowReply", Fault::kSlowReply},       {"droppedConnection", Fault::kDroppedConnection},
    {"httpStatus", Fault::kHttpStatus},     {"notJson", Fault::kNotJson},
    {"notQuoted", Fault::kNotQuoted},       {"badBase64", Fault::kBadBase64},
    {"partialAesBlock", Fault::kPartialAesBlock}, {"wrongKey", Fault::kWrongKey},
    {"truncatedGzip", Fault::kTruncatedGzip}, {"deepJson", Fault::kDeepJson},
    {"oversizedBody", Fault::kOversizedBody}, {"drip", Fault::kDrip}};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error("gateway scenario: " + where + " " + what);
}

std::string Text(const json& object, const char* name, const std::string& where, std::string fallback = "") {
  auto found = object.find(name);
  if (found == object.end()) return fallback;
  if (!found->is_string()) Fail(where + "." + name, "is not a text");
  return found->get<std::string>();
}

int Number(const json& object, const char* name, const std::string& where, int fallback) {
  auto found = object.find(name);
  if (found == object.end()) return fallback;
  if (!found->is_number_integer() || found->get<int>() < 0) Fail(where + "." + name, "is not a count");
  return found->get<int>();
}

// The text as the coding names it ("" none), as the JSON text of a string; nullopt for an unknown coding.
std::optional<std::string> CodedText(const std::string& coding, const std::string& text) {
  if (coding.empty()) return json(text).dump();
  if (coding == "base64") return json(rtl::Base64Encode(text)).dump();
  if (coding == "base64Gzip") return json(rtl::Base64Encode(Gzip(text))).dump();
  if (coding == "base64GzipGbk") return json(rtl::Base64Encode(Gzip(rtl::Utf8ToGbk(text)))).dump();
  return std::nullopt;
}

// The answer's "data" as its "dataCoding" codes it, as the JSON text of a string.
std::string CodedData(const json& answer, const std::string& where) {
  const std::string coding = Text(answer, "dataCoding", where);
  const json data = answer.contains("data") ? answer["data"] : json();
  auto coded = CodedText(coding, rtl::JsonValueText(data));
  if (!coded) Fail(where + ".dataCoding", "names no coding: " + coding);
  return *coded;
}

// The body members and texts of a step's "when".
std::map<std::string, std::string> WhenOf(const json& item, const std::string& where) {
  std::map<std::string, std::string> when;
  auto found = item.find("when");
  if (found == item.end()) return when;
  if (!found->is_object() || found->empty()) Fail(where + ".when", "is not an object of body members");
  for (const auto& [name, value] : found->items()) when[name] = Text(*found, name.c_str(), where + ".when");
  return when;
}

GatewayAnswer AnswerOf(const json& answer, const std::string& where) {
  if (!answer.is_object()) Fail(where, "is not an object");
  GatewayAnswer result;
  result.type = Text(answer, "type", where, result.type);
  if (answer.contains("data")) result.data = answer["data"].dump();
  if (answer.contains("dataCoding")) result.data = CodedData(answer, where);
  result.errorCode = Text(answer, "errorCode", where);
  result.errorMessage = Text(answer, "errorMessage", where);
  result.reason = Text(answer, "reason", where);
  return result;
}

// A seal picture given as "<base64Name>": Base64 text of a JPEG, or "<fileName>": a JPEG file's path; null
// when neither is given.
std::shared_ptr<const pdf::JpegImage> PictureOf(const json& object, const char* base64Name, const char* fileName,
                                                const std::string& where) {
  auto picture = std::make_shared<pdf::JpegImage>();
  std::string error;
  if (object.contains(fileName)) {
    if (!pdf::LoadJpegFile(Text(object, fileName, where), *picture, error)) Fail(where + "." + fileName, error);
    return picture;
  }
  if (!object.contains(base64Name)) return nullptr;
  const std::optional<std::string> bytes = rtl::Base64Decode(Text(object, base64Name, where));
  if (!bytes) Fail(where + "." + base64Name, "is no Base64 text");
  if (!pdf::ReadJpeg(*bytes, *picture, error)) Fail(where + "." + base64Name, error);
  return picture;
}

// Where the post carries the file that an answer made from it works on: {"member", "element"}.
PostedFile PostedFileOf(const json& form, const std::string& where) {
  if (!form.is_object()) Fail(where, "is not an object");
  PostedFile file{Text(form, "member", where), Text(form, "element", where)};
  if (file.member.empty()) Fail(where + ".member", "names no body member");
  return file;
}

constexpr char kPdfPlace[] = "{{pdf}}";
constexpr char kKeyPlace[] = "{{key}}";
constexpr char kRequestIdPlace[] = "{{requestId}}";

// The scripted "data" (a text, or other JSON as compact text) and how a text made from it goes out: as
// its "dataCoding" codes it, or, data that is no text and has no coding, as written.
struct ScriptedData {
  std::string text;
  std::function<std::string(const std::string&)> coded;
};

ScriptedData ScriptedDataOf(const json& answer, const std::string& where) {
  if (!answer.contains("data")) Fail(where + ".data", "is missing");
  const json& data = answer["data"];
  const std::string coding = Text(answer, "dataCoding", where);
  if (!CodedText(coding, "")) Fail(where + ".dataCoding", "names no coding: " + coding);
  const bool asWritten = coding.empty() && !data.is_string();
  return {rtl::JsonValueText(data), [coding, asWritten](const std::string& made) {
            return asWritten ? made : CodedText(coding, made).value();
          }};
}

// The scripted "data" with every place taken by the value made, then coded; what is made is named in the
// refusal of data without the place.
std::function<std::string(const std::string&)> FilledDataOf(const json& answer, const std::string& where,
                                                           const std::string& place, const std::string& made) {
  const ScriptedData data = ScriptedDataOf(answer, where);
  if (data.text.find(place) == std::string::npos) Fail(where + ".data", "has no " + place + " for " + made);
  return [data, place](const std::string& value) {
    std::string filled = data.text;
    for (size_t at = filled.find(place); at != std::string::npos; at = filled.find(place, at + value.size())) {
      filled.replace(at, place.size(), value);
    }
    return data.coded(filled);
  };
}

// "listKept": {"list", "into"}: the scripted data, an XML text, with the rows kept in the list added to
// its element "into"; checked on the scripted data as it loads.
AnswerMaker KeptListOf(const json& answer, const std::string& where, const std::shared_ptr<KeptRows>& kept) {
  const std::string listed = where + ".listKept";
  const json& form = answer["listKept"];
  if (!form.is_object()) Fail(listed, "is not an object");
  const std::string list = Text(form, "list", listed);
  const std::string into = Text(form, "into", listed);
  const ScriptedData data = ScriptedDataOf(answer, where);
  try {
    WithRowsAppended(data.text, into, {"<row/>"});
  } catch (const std::runtime_error& error) {
    Fail(where + ".data", error.what());
  }
  return KeptListAnswer(kept, list, [data, into](const std::vector<std::string>& rows) {
    return data.coded(WithRowsAppended(data.text, into, rows));
  });
}

// "keep": {"list", "element", "row"}: the rows the template makes of the elements of the scripted data,
// kept in the list whenever the step answers.
AnswerMaker KeepingOf(const json& answer, const std::string& where, const std::shared_ptr<KeptRows>& kept,
                      AnswerMaker then) {
  const std::string keeping = where + ".keep";
  const json& form = answer["keep"];
  if (!form.is_object()) Fail(keeping, "is not an object");
  const std::string element = Text(form, "element", keeping);
  std::vector<std::string> rows;
  try {
    rows = RowsOfElements(ScriptedDataOf(answer, where).text, element, Text(form, "row", keeping));
  } catch (const std::runtime_error& error) {
    Fail(where + ".data", error.what());
  }
  if (rows.empty()) Fail(keeping + ".element", "names no element of the data: " + element);
  return KeepingAnswer(std::move(then), kept, Text(form, "list", keeping), std::move(rows));
}

// How the PDF made goes into the answer: without "data" its Base64 text is the data; a scripted "data"
// holds "{{pdf}}" where the Base64 text goes, and is then coded by its "dataCoding".
PdfData PdfDataOf(const json& answer, const std::string& where) {
  if (!answer.contains("data")) return PdfAsData;
  return FilledDataOf(answer, where, kPdfPlace, "the PDF made");
}

// "rowsWithin": {"from", "to", "date"}: the scripted data, a JSON array written as it is, limited to the
// post's range; checked as it loads.
AnswerMaker RowsWithinOf(const json& answer, const std::string& where) {
  const std::string ranged = where + ".rowsWithin";
  const json& form = answer["rowsWithin"];
  if (!form.is_object()) Fail(ranged, "is not an object");
  if (!answer.contains("data") || !answer["data"].is_array()) Fail(where + ".data", "is not a list of rows");
  if (answer.contains("dataCoding")) Fail(where + ".dataCoding", "leaves no rows to pick: rowsWithin needs none");
  return RowsWithinAnswer({Text(form, "from", ranged), Text(form, "to", ranged), Text(form, "date", ranged)});
}

// An answer's "sealUploaded": {"member", "element", "picture" | "pictureFile"} (the scenario's seal
// picture when it names none), "printDocumentPdf": {"member", "element"}, "supportRequest": {"member"} or
// "postedKey": {"member", "object"} (its "data" holds "{{key}}" where the key found in the post goes) or
// "agreementChecked": {"member"}.
AnswerMaker AnswerMakerOf(const json& answer, const std::string& where,
                          const std::shared_ptr<const pdf::JpegImage>& scenarioPicture,
                          const std::shared_ptr<KeptRows>& kept) {
  if (answer.contains("listKept")) return KeptListOf(answer, where, kept);
  if (answer.contains("sealUploaded")) {
    const std::string seal = where + ".sealUploaded";
    const PostedFile file = PostedFileOf(answer["sealUploaded"], seal);
    auto picture = PictureOf(answer["sealUploaded"], "picture", "pictureFile", seal);
    if (!picture) picture = scenarioPicture;
    if (!picture) Fail(seal, "names no picture, nor does the scenario (\"sealPicture\")");
    return SealUploadedAnswer(file, picture, PdfDataOf(answer, where));
  }
  if (answer.contains("postedKey")) {
    const std::string keyed = where + ".postedKey";
    const json& form = answer["postedKey"];
    if (!form.is_object()) Fail(keyed, "is not an object");
    return PostedKeyAnswer(Text(form, "member", keyed), Text(form, "object", keyed),
                           FilledDataOf(answer, where, kKeyPlace, "the key found"));
  }
  if (answer.contains("agreementChecked")) {
    return AgreementCheckAnswer(PostedFileOf(answer["agreementChecked"], where + ".agreementChecked").member);
  }
  if (answer.contains("attachmentsUploaded")) {
    return AttachmentsUploadedAnswer();
  }
  if (answer.contains("printDocumentPdf")) {
    return PrintDocumentAnswer(PostedFileOf(answer["printDocumentPdf"], where + ".printDocumentPdf"),
                               PdfDataOf(answer, where));
  }
  if (answer.contains("rowsWithin")) return RowsWithinOf(answer, where);
  if (answer.contains("supportRequest")) {
    return SupportRequestAnswer(PostedFileOf(answer["supportRequest"], where + ".supportRequest"),
                                FilledDataOf(answer, where, kRequestIdPlace, "the request's id"));
  }
  return {};
}

Fault FaultOf(const std::string& name, const std::string& where) {
  if (name.empty()) return Fault::kNone;
  for (const auto& [known, fault] : kFaultNames) {
    if (name == known) return fault;
  }
  Fail(where, "names no fault: " + name);
}

bool Flag(const json& object, const char* name, const std::string& where) {
  auto found = object.find(name);
  if (found == object.end()) return false;
  if (!found->is_boolean()) Fail(where + "." + name, "is not true or false");
  return found->get<bool>();
}

// "sendAndFetch": true makes the step a send-and-fetch pair; "never": true leaves its fetches unanswered.
void ReadSendAndFetch(const json& item, const std::string& where, ScriptStep& step) {
  step.sendAndFetch = Flag(item, "sendAndFetch", where);
  step.neverAnswered = Flag(item, "never", where);
  if (step.neverAnswered && !step.sendAndFetch) Fail(where + ".never", "needs \"sendAndFetch\": true");
}

ScriptStep StepOf(const json& item, const std::string& where,
                  const std::shared_ptr<const pdf::JpegImage>& scenarioPicture, const std::shared_ptr<KeptRows>& kept) {
  if (!item.is_object()) Fail(where, "is not an object");
  ScriptStep step;
  if (item.contains("answer")) {
    const json& answer = item["answer"];
    step.answer = AnswerOf(answer, where + ".answer");
    step.makeAnswer = AnswerMakerOf(answer, where + ".answer", scenarioPicture, kept);
    if (answer.is_object() && answer.contains("keep")) {
      step.makeAnswer = KeepingOf(answer, where + ".answer", kept, std::move(step.makeAnswer));
    }
  }
  if (item.contains("expiredLogin")) step.answer = ExpiredLoginAnswer(Text(item, "expiredLogin", where));
  step.fault = FaultOf(Text(item, "fault", where), where + ".fault");
  step.delayMs = Number(item, "delayMs", where, 0);
  step.httpStatus = Number(item, "status", where, step.httpStatus);
  step.feedbackPath = Text(item, "feedback", where);
  step.polls = Number(item, "polls", where, 0);
  step.when = WhenOf(item, where);
  ReadSendAndFetch(item, where, step);
  return step;
}

}  // namespace

void LoadGatewayScenario(const std::string& text, GatewayProtocol& protocol) {
  json root = rtl::ParseJsonOrDiscarded(text);
  if (!root.is_object()) Fail("the file", "is not a JSON object");
  const json& scenario = root.contains("gateway") ? root["gateway"] : root;
  if (!scenario.is_object()) Fail("gateway", "is not an object");
  protocol.RequireToken(Text(scenario, "token", "gateway"));
  if (!scenario.contains("tasks")) return;
  const json& tasks = scenario["tasks"];
  if (!tasks.is_object()) Fail("gateway.tasks", "is not an object");
  const auto sealPicture = PictureOf(scenario, "sealPicture", "sealPictureFile", "gateway");
  const auto kept = std::make_shared<KeptRows>();
  for (const auto& [url, items] : tasks.items()) {
    const std::string where = "gateway.tasks." + url;
    if (!items.is_array() || items.empty()) Fail(where, "is not a list of steps");
    std::vector<ScriptStep> steps;
    for (size_t i = 0; i < items.size(); ++i) {
      steps.push_back(StepOf(items[i], where + "[" + std::to_string(i) + "]", sealPicture, kept));
    }
    protocol.Script(url, std::move(steps));
  }
}

}  // namespace gateway
