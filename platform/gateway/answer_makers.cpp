#include "gateway/answer_makers.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <regex>
#include <utility>

#include "gateway/gateway_coding.h"
#include "gateway/post_body.h"
#include "gateway/print_document_pdf.h"
#include "gateway/seal_stamp.h"
#include "pdf/jpeg_image.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"

namespace gateway {

namespace {

GatewayAnswer Refusal(const std::string& message, const std::string& reason = "") {
  return {"ERROR", "null", "400", message, reason};
}

// The name the post's file goes by in a refusal.
const std::string& FileName(const PostedFile& file) { return file.element.empty() ? file.member : file.element; }

// The Base64 text of an XML element, which may be broken into lines.
std::string WithoutBlanks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
             text.end());
  return text;
}

// The file's Base64 text inside the XML message.
std::optional<std::string> ElementText(const std::string& message, const PostedFile& file, GatewayAnswer& refusal) {
  pugi::xml_document document;
  const pugi::xml_node element =
      document.load_buffer(message.data(), message.size())
          ? document.find_node([&](const pugi::xml_node& node) { return file.element == node.name(); })
          : pugi::xml_node();
  if (!element) {
    refusal = Refusal(file.member + "缺少<" + file.element + ">节点");
    return std::nullopt;
  }
  return WithoutBlanks(element.text().get());
}

// The bytes of the posted file; nullopt with the refusal to answer when the post carries none.
std::optional<std::string> PostedBytes(const std::string& plainBody, const PostedFile& file, GatewayAnswer& refusal) {
  std::optional<std::string> text = PostBodyText(plainBody, file.member);
  if (!text) {
    refusal = Refusal("请求报文缺少" + file.member);
    return std::nullopt;
  }
  std::optional<std::string> bytes = rtl::Base64Decode(*text);
  if (bytes && !file.element.empty()) {
    text = ElementText(*bytes, file, refusal);
    if (!text) return std::nullopt;
    bytes = rtl::Base64Decode(*text);
  }
  if (!bytes) refusal = Refusal(FileName(file) + "不是Base64编码");
  return bytes;
}

// Makes the PDF from the posted file's bytes; nullopt with the reason in error.
using PdfFromFile = std::function<std::optional<std::string>(const std::string& bytes, std::string& error)>;

// The scripted answer with the PDF made from the posted file; a refusal when the post carries no file, or
// one that the PDF cannot be made from (the file's name followed by unusable).
AnswerMaker AnswerWithPdf(PostedFile file, PdfData data, PdfFromFile make, std::string unusable) {
  return [file, data, make, unusable](const std::string& plainBody, const GatewayAnswer& scripted) {
    GatewayAnswer answer;
    const std::optional<std::string> bytes = PostedBytes(plainBody, file, answer);
    if (!bytes) return answer;
    std::string error;
    const std::optional<std::string> made = make(*bytes, error);
    if (!made) return Refusal(FileName(file) + unusable, error);
    answer = scripted;
    answer.data = data(rtl::Base64Encode(*made));
    return answer;
  };
}

}  // namespace

std::string PdfAsData(const std::string& pdfBase64) { return nlohmann::json(pdfBase64).dump(); }

AnswerMaker SealUploadedAnswer(PostedFile file, std::shared_ptr<const pdf::JpegImage> picture, PdfData data) {
  return AnswerWithPdf(
      std::move(file), std::move(data),
      [picture](const std::string& upload, std::string& error) { return StampPdf(upload, *picture, error); },
      "不是可签章的PDF文件");
}

AnswerMaker PostedKeyAnswer(std::string member, std::string object, KeyData data) {
  return [member, object, data](const std::string& plainBody, const GatewayAnswer& scripted) {
    GatewayAnswer refusal;
    const std::optional<std::string> bytes = PostedBytes(plainBody, PostedFile{member, ""}, refusal);
    if (!bytes) return refusal;
    const nlohmann::json posted = PostBodyJson(*bytes);
    const auto holder = posted.is_object() ? posted.find(object) : posted.end();
    if (!posted.is_object() || holder == posted.end() || !holder->is_object() || holder->empty()) {
      return Refusal(member + "缺少" + object);
    }
    GatewayAnswer answer = scripted;
    answer.data = data(holder->begin().key());
    return answer;
  };
}

namespace {

bool EveryAttachmentDecodes(const nlohmann::json& types) {
  for (const auto& type : types) {
    const auto files = type.is_object() ? type.find("fileList") : type.end();
    if (files == type.end() || !files->is_array()) return false;
    for (const auto& file : *files) {
      const auto data = file.is_object() ? file.find("data") : file.end();
      if (data == file.end() || !data->is_string()) return false;
      const std::optional<std::string> packed = rtl::Base64Decode(data->get<std::string>());
      if (!packed || !Gunzip(*packed)) return false;
    }
  }
  return true;
}

}  // namespace

AnswerMaker AttachmentsUploadedAnswer() {
  return [](const std::string& plainBody, const GatewayAnswer& scripted) {
    const nlohmann::json posted = PostBodyJson(plainBody);
    const auto types = posted.is_object() ? posted.find("flzlList") : posted.end();
    if (!posted.is_object() || types == posted.end() || !types->is_array()) return Refusal("请求报文缺少flzlList");
    GatewayAnswer answer = scripted;
    answer.data = nlohmann::json(EveryAttachmentDecodes(*types) ? "true" : "false").dump();
    return answer;
  };
}

AnswerMaker PrintDocumentAnswer(PostedFile file, PdfData data) {
  return AnswerWithPdf(std::move(file), std::move(data), PrintDocumentPdf, "不是打印数据XML文档");
}

AnswerMaker SupportRequestAnswer(PostedFile file, std::function<std::string(const std::string& requestId)> data) {
  return [file, data](const std::string& plainBody, const GatewayAnswer& scripted) {
    GatewayAnswer answer;
    const std::optional<std::string> bytes = PostedBytes(plainBody, file, answer);
    if (!bytes) return answer;
    // The request is compact JSON with its members in name order: "commonValues" comes first.
    std::smatch id;
    const std::string message = rtl::GbkToUtf8(*bytes);
    const bool found = std::regex_search(message, id, std::regex(R"re("requestId":"([^"\\]*)")re"));
    answer = scripted;
    answer.data = data(found ? id[1].str() : std::string());
    return answer;
  };
}

}  // namespace gateway
