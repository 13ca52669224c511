// The seal operations whose requests and replies are messages of their own: DZSWJDZQZ00001 ("0067"),
// the seal server's DZYZ ("0068"), the payment certificate ("0091"), the area-61 sealing ("0138") and
// the stamping by layout code ("0208").

#include <string_view>

#include <nlohmann/json.hpp>

#include "carravel/core/gateway_request.h"
#include "carravel/services/seal/seal_frame.h"
#include "carravel/services/seal/seal_reply.h"
#include "carravel/services/seal/seal_service.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "rtl/base64.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kDzyzDeclaration[] = R"(<?xml version="1.0" encoding="GBK" standalone="yes"?>)";
constexpr char kDzyzOpening[] = R"(<DZYZ JK_MC="电子印章服务器签章" JK_DM="DZYZ_FWQ_QZ_KZ">)";

// The sealed bytes over the target, or false with error set to the refusal.
bool WriteSealed(const SealReply& reply, const std::string& target, Returned kind, std::string& error) {
  // A refusal leaves the target as it was, since nothing is written before this test.
  if (!reply.sealed) {
    error = reply.refusal;
    return false;
  }
  return WriteReturnedFile(target, reply.bytes, kind, error);
}

// The reply parser of operations 3 and 5: its exceptions give "反馈报文解析异常：".
bool ParseCodedReply(const std::string& operation, const std::string& data, const CodedReplyNames& names,
                     const std::string& target, Returned kind, std::string& error, bool filtered) {
  // This guard sits inside the one of SealFile and catches first, so a parse failure gets this
  // prefix and log tag and SealFile merely sees false. The write is inside it too, so an exception
  // while writing is reported in the same way.
  return SealGuarded("[TSealService." + operation + ".ParseResponse]异常：", "反馈报文解析异常：", error, [&] {
    return WriteSealed(ReadCodedSealReply(data, names, filtered), target, kind, error);
  });
}

// content arrives as Base64 already, and the caller encodes the whole message once more as "data".
// The file therefore grows by a third twice: 3 MB become 4 MB here and about 5.3 MB in the body.
std::string SxdzqzMessage(const std::string& djxh, const std::string& kpqd, const std::string& swjgDm,
                          const std::string& pzzlDm, const std::string& pzhm, const std::string& fileType,
                          std::string_view content) {
  std::string message = kTaxMlDeclaration + TaxMlRootTag({.type = "DZSWJDZQZ00001Request",
                                                          .schemaFile = "TaxMLBw_DZSWJ_DZQZ_00001_Request_V1.0.xsd"});
  message += TaxMlElement("djxh", djxh) + TaxMlElement("kpqd", kpqd) + TaxMlElement("swjgDm", swjgDm) +
             TaxMlElement("pzzlDm", pzzlDm) + TaxMlElement("pzhm", pzhm) + TaxMlElement("fileType", fileType);
  message += TaxMlElement("content", std::string(content));
  message += "</taxML>";
  return message;
}

// The declaration and CHARSET both name GBK, which the bytes sent have to match; the caller passes
// the text through LocalBytes before encoding it. The three SFXY switches are fixed, and YWSJ is
// sent empty.
std::string DzyzMessage(const std::string& xtDm, const std::string& wsDm, const std::string& swjgDm,
                        const std::string& qzrDm, int32_t fdbs) {
  return std::string(kDzyzDeclaration) + kDzyzOpening + TaxMlElement("XT_DM", xtDm) + TaxMlElement("WS_DM", wsDm) +
         TaxMlElement("SWJG_DM", swjgDm) + TaxMlElement("SFXY_QZZ", "N") + TaxMlElement("SFXY_EWM", "N") +
         TaxMlElement("SFXY_YZTP", "Y") + TaxMlElement("CHARSET", "GBK") + TaxMlElement("FDBS", std::to_string(fdbs)) +
         TaxMlElement("QZR_DM", qzrDm) + TaxMlElement("YWSJ", "") + "</DZYZ>";
}

}  // namespace

bool TSealService::synSxdzqz(const std::string& djxh, const std::string& swjgDm, const std::string& pzzlDm,
                             const std::string& pzhm, const std::string& file, std::string& error,
                             const std::string& kpqd, const std::string& fileType, host::IProgressView* progress,
                             int32_t span) {
  // The order is that of CodedReplyNames: the code's node, the value that means done, the reason's
  // node and the content's node.
  constexpr CodedReplyNames kNames{"returnCode", "0", "returnMessage", "content"};
  // error is both the frame's error and the string the reply lambda writes, so whichever step
  // fails, the caller reads one text. The lambdas hold references to the parameters, which is
  // enough because SealFile runs them before it returns.
  return SealFile({.operation = "synSxdzqz",
                   .taskId = "0067",
                   .file = file,
                   .error = error,
                   .progress = progress,
                   .span = span,
                   .makeBody =
                       [&](const std::string& serialNo) {
                         // The file's Base64 is needed here as a string of its own, because it
                         // goes into the XML and not straight into the JSON body.
                         const std::string message = SxdzqzMessage(djxh, kpqd, swjgDm, pzzlDm, pzhm, fileType, FileAsBase64(file));
                         const std::string body =
                             RequestBody::InOrder({{"yblsh", serialNo}, {"djxh", djxh}, {"data", ""}}, BodyBlanks::None)
                                 .Text();
                         // Fills the "data" member that was written as "" above. The bytes encoded
                         // are those of LocalBytes(message), not of the string itself.
                         return WithBase64Of(body, "data", LocalBytes(message));
                       },
                   .readReply = [&](const std::string& data) {
                     return ParseCodedReply("synSxdzqz", data, kNames, file, Returned::Pdf, error, true);
                   }});
}

bool TSealService::synWszmDzqz(const std::string& xtDm, const std::string& wsDm, const std::string& swjgDm,
                               const std::string&, const std::string& qzrDm, int32_t fdbs,
                               const std::string& pictureFile, std::string& error, host::IProgressView* progress,
                               int32_t span) {
  // The done value here is "00", where synSxdzqz has "0".
  constexpr CodedReplyNames kNames{"CLJG", "00", "CLJG_SM", "YZTP"};
  // No document is sent, so inputFile is false and pictureFile serves as the target only. AnyBytes
  // accepts a result that is no PDF, as long as it is not empty. With filtered false, content that
  // is not clean Base64 decodes to "" and is refused as an empty file.
  return SealFile({.operation = "synWszmDzqz",
                   .taskId = "0068",
                   .error = error,
                   .progress = progress,
                   .span = span,
                   .makeBody =
                       [&](const std::string& serialNo) {
                         const std::string message = DzyzMessage(xtDm, wsDm, swjgDm, qzrDm, fdbs);
                         return RequestBody::Sorted(
                                    {{"yblsh", serialNo}, {"data", rtl::Base64Encode(LocalBytes(message))}})
                             .Text();
                       },
                   .readReply =
                       [&](const std::string& data) {
                         return ParseCodedReply("synWszmDzqz", data, kNames, pictureFile, Returned::AnyBytes, error,
                                                false);
                       },
                   .inputFile = false});
}

bool TSealService::synSbfJfzmDy(const std::string& djxh, const std::string& xm, const std::string& sfzjlxDm,
                                const std::string& sfzjhm, const std::string& fkssqq, const std::string& fkssqz,
                                const std::string& zgswjgDm, const std::string& targetFile, std::string& error,
                                host::IProgressView* progress, int32_t span) {
  // Nothing is read from disk: the body holds the person's and the period's data, and the PDF
  // comes back in the reply. Exceptions take the prefix given below in place of the frame's
  // default, those raised while writing included, as the reply lambda has no guard of its own.
  return SealFile({.operation = "synSbfJfzmDy",
                   .taskId = "0091",
                   .error = error,
                   .progress = progress,
                   .span = span,
                   .makeBody =
                       [&](const std::string& serialNo) {
                         return RequestBody::InOrder({{"yblsh", serialNo},
                                                      {"djxh", djxh},
                                                      {"xm", xm},
                                                      {"sfzjlxDm", sfzjlxDm},
                                                      {"sfzjhm", sfzjhm},
                                                      {"fkssqq", fkssqq},
                                                      {"fkssqz", fkssqz},
                                                      {"zgswjgDm", zgswjgDm}},
                                                     BodyBlanks::None)
                             .Text();
                       },
                   .readReply =
                       [&](const std::string& data) {
                         // The reply is the PDF's Base64 itself, without an XML around it. The
                         // frame's default reader would write to call.file, which is empty here,
                         // so the target is named explicitly. Undecodable data becomes "" and is
                         // refused as an empty file.
                         return WriteReturnedFile(targetFile, rtl::Base64Decode(data).value_or(""), Returned::Pdf, error);
                       },
                   .exceptionPrefix = "社保费缴费证明打印异常：",
                   .inputFile = false});
}

bool TSealService::dzqz61(const std::string& keyWord, const std::string& file, const std::string& djxh,
                          const std::string& swjgdmLb, std::string& error, host::IProgressView* progress,
                          int32_t span) {
  constexpr char kFailed[] = "电子签章失败：";
  // Runs without SealFile: the whole span goes to the post as one step, and success is read from
  // the reply directly. The empty prefix makes an exception's message the error text as it stands.
  return SealGuarded("[TSealService.dzqz61]差异：", "", error, [&] {
    if (std::string missing = MissingFileText(file, true); !missing.empty()) {
      error = missing;
      return false;
    }
    // An ordered object keeps the members as written: djxh, base64Pdf, fileName, swjgDmLb,
    // keyWord.
    nlohmann::ordered_json body{{"djxh", djxh}};
    body["base64Pdf"] = "";
    body["fileName"] = NewSerialNo() + ".pdf";
    // Raises before anything is posted when the text is no JSON array. An empty array passes here,
    // unlike in the operations that ask HasOffices first.
    body["swjgDmLb"] = OfficeList(swjgdmLb);
    body["keyWord"] = keyWord;
    TaskCall post{.taskId = "0138",
                  .body = WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file),
                  .progress = progress,
                  .step = span};
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostTask(post, failure);
    if (request == nullptr) {
      error = kFailed + failure;
      return false;
    }
    // A request that came back may still hold a failed reply, so this is a second test after the
    // one for null. Both failures get the prefix kFailed; a refusal read from the XML further down
    // is passed on without it.
    if (!ReplySucceeded(*request)) {
      error = kFailed + ReplyErrorText(*request);
      return false;
    }
    // The file that was sent is also the target. It is replaced only after the reply was read as
    // sealed and its bytes begin as a PDF does.
    return WriteSealed(ReadAreaSealReply(request->GetReplyData()), file, Returned::Pdf, error);
  });
}

bool TSealService::synCqdzqz(const std::string& file, const std::string& swjgDm, const std::string& bsDm,
                             host::IProgressView* progress) {
  // No span: the fixed steps 20 and 60 are the shares of 100; no step after the reply.
  constexpr int32_t kFixedSpan = 100;
  // The method has no error parameter, so the frame writes into this local string, which is handed
  // to error_ at the end.
  std::string error;
  const bool sealed = SealFile({.operation = "synCqdzqz",
                                .taskId = "0208",
                                .file = file,
                                .error = error,
                                .progress = progress,
                                .span = kFixedSpan,
                                .fullStop = false,
                                .check = [&]() -> std::string {
                                  // Trim serves the test only; the body carries both codes as they
                                  // were given. A missing file is reported before either of these
                                  // texts.
                                  if (rtl::Trim(swjgDm).empty()) return "税务机关代码不能为空";
                                  if (rtl::Trim(bsDm).empty()) return "版式代码不能为空";
                                  return "";
                                },
                                .makeBody =
                                    [&](const std::string& serialNo) {
                                      nlohmann::json body{{"yblsh", serialNo},
                                                          {"djxh", CurrentDjxh()},
                                                          {"swjgDm", swjgDm},
                                                          {"businessType", bsDm}};
                                      body["base64Pdf"] = "";
                                      // The Base64 goes in after EncodeBody, so the file's
                                      // megabytes are not converted along with the rest. Being
                                      // ASCII, it can join the encoded text as it is.
                                      return WithFileBase64(EncodeBody(RequestBody::Sorted(body), BodyEncoding::Local),
                                                            "base64Pdf", file);
                                    },
                                .readReply =
                                    [&](const std::string& data) {
                                      // Parsing and writing have their own guard here, so their
                                      // exceptions give "反馈报文异常：" and the outer guard does not see
                                      // them.
                                      return SealGuarded("[TSealService.synCqdzqz.parseResp]异常：", "反馈报文异常：",
                                                         error, [&] { return WriteSealed(ReadStampReply(data), file, Returned::Pdf, error); });
                                    },
                                .finalStep = false});
  // Set on failure only; a successful run leaves the error object as it was.
  if (!sealed) error_->SetMessage(error);
  return sealed;
}

}  // namespace carravel
