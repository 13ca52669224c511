#include "gateway/answer_makers.h"

#include <nlohmann/json.hpp>
#include <optional>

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

GatewayAnswer WithPdf(GatewayAnswer answer, const std::string& pdfBytes) {
  answer.data = nlohmann::json(Base64Encode(pdfBytes)).dump();
  return answer;
}

// The bytes of the member's Base64 text; nullopt with the refusal to answer when it has none.
std::optional<std::string> MemberBytes(const std::string& plainBody, const std::string& member,
                                       GatewayAnswer& refusal) {
  const std::optional<std::string> text = PostBodyText(plainBody, member);
  if (!text) {
    refusal = Refusal("请求报文缺少" + member);
    return std::nullopt;
  }
  std::optional<std::string> bytes = Base64Decode(*text);
  if (!bytes) refusal = Refusal(member + "不是Base64编码");
  return bytes;
}

}  // namespace

AnswerMaker SealUploadedAnswer(const std::string& member, std::shared_ptr<const pdf::JpegImage> picture) {
  return [member, picture](const std::string& plainBody, const GatewayAnswer& scripted) {
    GatewayAnswer refusal;
    const std::optional<std::string> upload = MemberBytes(plainBody, member, refusal);
    if (!upload) return refusal;
    std::string error;
    const std::optional<std::string> sealed = StampPdf(*upload, *picture, error);
    return sealed ? WithPdf(scripted, *sealed) : Refusal(member + "不是可签章的PDF文件", error);
  };
}

AnswerMaker PrintDocumentAnswer(const std::string& member) {
  return [member](const std::string& plainBody, const GatewayAnswer& scripted) {
    GatewayAnswer refusal;
    const std::optional<std::string> xml = MemberBytes(plainBody, member, refusal);
    if (!xml) return refusal;
    std::string error;
    const std::optional<std::string> printed = PrintDocumentPdf(*xml, error);
    return printed ? WithPdf(scripted, *printed) : Refusal(member + "不是打印数据XML文档", error);
  };
}

}  // namespace gateway
