#include "gateway/answer_makers.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>

#include "gateway/gateway_coding.h"
#include "gateway/post_body.h"
#include "gateway/print_document_pdf.h"
#include "gateway/seal_stamp.h"
#include "pdf/jpeg_image.h"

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
  std::optional<std::string> bytes = Base64Decode(*text);
  if (bytes && !file.element.empty()) {
    text = ElementText(*bytes, file, refusal);
    if (!text) return std::nullopt;
    bytes = Base64Decode(*text);
  }
  if (!bytes) refusal = Refusal(FileName(file) + "不是Base64编码");
  return bytes;
}

}  // namespace

std::string PdfAsData(const std::string& pdfBase64) { return nlohmann::json(pdfBase64).dump(); }

AnswerMaker SealUploadedAnswer(PostedFile file, std::shared_ptr<const pdf::JpegImage> picture, PdfData data) {
  return [file, picture, data](const std::string& plainBody, const GatewayAnswer& scripted) {
    GatewayAnswer answer;
    const std::optional<std::string> upload = PostedBytes(plainBody, file, answer);
    if (!upload) return answer;
    std::string error;
    const std::optional<std::string> sealed = StampPdf(*upload, *picture, error);
    if (!sealed) return Refusal(FileName(file) + "不是可签章的PDF文件", error);
    answer = scripted;
    answer.data = data(Base64Encode(*sealed));
    return answer;
  };
}

AnswerMaker PrintDocumentAnswer(PostedFile file, PdfData data) {
  return [file, data](const std::string& plainBody, const GatewayAnswer& scripted) {
    GatewayAnswer answer;
    const std::optional<std::string> xml = PostedBytes(plainBody, file, answer);
    if (!xml) return answer;
    std::string error;
    const std::optional<std::string> printed = PrintDocumentPdf(*xml, error);
    if (!printed) return Refusal(FileName(file) + "不是打印数据XML文档", error);
    answer = scripted;
    answer.data = data(Base64Encode(*printed));
    return answer;
  };
}

}  // namespace gateway
