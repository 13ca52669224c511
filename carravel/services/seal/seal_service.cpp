/*
 * Sends files to be sealed and looks up seal ids and seal pictures. The sealing methods differ in
 * task id and body members and leave the rest to SealFile, which calls their lambda for the body
 * and writes the answered PDF over the input file. Those that take a list of offices go through
 * SealForOffices, which checks the arguments first. The two network lookups post through
 * PostAnswered inside a guard of their own. GetSealId answers from a table kept in sealIds_ after
 * its first call, and reports a miss by "" and a log line, where the others return false with an
 * error text.
 */
#include "carravel/services/seal/seal_service.h"

#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "carravel/core/gateway_request.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/seal/seal_frame.h"
#include "carravel/services/seal/seal_id_table.h"
#include "carravel/transport/business_call.h"
#include "common/error_info.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/stream.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kSealServiceClassName[] = "TSealService";

// Bodies written member by member keep their members in the order written, not sorted.
using OrderedBody = nlohmann::ordered_json;

// The areas whose offices may share the seal of their district ("<first 7>0000").
bool SharesDistrictSeal(const std::string& area) { return area == "31" || area == "45" || area == "52"; }

// What a sealing operation for a list of offices sends besides the file and the keyword.
struct OfficesRequest {
  const char* operation;
  const char* taskId;
  // JSON names are case-sensitive, so the spelling matters: synHndzqz and synLndzqz send
  // "swjgDmLb", the other three "swjgdmLb".
  const char* listKey;  // "swjgDmLb" or "swjgdmLb", as the task has it
  // Last and with a default, so a request of three values leaves it false; synLndzqz sets it.
  bool fixedSize = false;  // "sealWidth" and "sealHeight" "100"
};

// Seals for a list of offices: the missing file without "。", then the keyword and the list checked. The
// body is a JSON object (members in name order) with the current company's djxh.
bool SealForOffices(const OfficesRequest& request, const std::string& file, const std::string& keyWord,
                    const std::string& swjgdmLb, std::string& error, host::IProgressView* progress, int32_t span) {
  return SealFile({.operation = request.operation,
                   .taskId = request.taskId,
                   .file = file,
                   .error = error,
                   .progress = progress,
                   .span = span,
                   .fullStop = false,
                   .check = [&]() -> std::string {
                     // Runs after the test for the file, so a missing file is reported before a
                     // missing keyword, and that before a missing list.
                     if (keyWord.empty()) return "请传入关键字";
                     // "[]" and text that is no JSON array both stop here. The body below parses
                     // the same text again, and OfficeList cannot raise there once this has
                     // passed.
                     if (!HasOffices(swjgdmLb)) return "请传入税务机关代码";
                     return "";
                   },
                   .makeBody = [&](const std::string& serialNo) {
                     // nlohmann::json sorts by name, so the order of these assignments has no
                     // effect on the text: base64Pdf, djxh, keyWord, then the size if wanted, the
                     // list and yblsh.
                     nlohmann::json body{{"yblsh", serialNo},
                                         {"djxh", CurrentDjxh()},
                                         {request.listKey, OfficeList(swjgdmLb)},
                                         {"keyWord", keyWord}};
                     if (request.fixedSize) {
                       body["sealWidth"] = "100";
                       body["sealHeight"] = "100";
                     }
                     body["base64Pdf"] = "";
                     return WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file);
                   }});
}

// The body of sealing by a seal id alone.
std::string SealIdBody(const std::string& serialNo, const std::string& djxh, const std::string& file,
                       const std::string& keyWord, const std::string& sealId) {
  // Gives yblsh, djxh, base64Pdf, keyWord, sealId in that order; a plain nlohmann::json would sort
  // them. synScdzqz and synDzjkgz share this body and differ in their task ids.
  OrderedBody body{{"yblsh", serialNo}, {"djxh", djxh}};
  body["base64Pdf"] = "";
  body["keyWord"] = keyWord;
  body["sealId"] = sealId;
  // The body is turned into text while base64Pdf is still "", and the file is then encoded into
  // that place. Setting the member to anything else would make WithFileBase64 raise.
  return WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file);
}

// The post of a task answered directly (1) whose reply type must be "SUCCESS"; null with failure := the
// transport's text or "[" + errorCode + "]" + errorMessage.
rtl::ComPtr<common::TRequest> PostAnswered(const std::string& taskId, const nlohmann::json& body,
                                           host::IProgressView* progress, int32_t range, std::string& failure) {
  // No serial number and no expected result are given, so TaskCall's defaults hold, unlike in
  // SealFile.
  TaskCall post{.taskId = taskId,
                .body = EncodeBody(RequestBody::Sorted(body), BodyEncoding::Local),
                .progress = progress,
                .step = range};
  rtl::ComPtr<common::TRequest> request = PostTask(post, failure);
  if (request != nullptr && !ReplySucceeded(*request)) {
    failure = ReplyErrorText(*request);
    // Dropping the failed request makes null the one sign of failure, so callers need no second
    // test of the reply.
    request.Reset();
  }
  return request;
}

}  // namespace

const host::ServiceClassRef kSealServiceClass =
    host::MakeServiceClass<TSealService, common::ISealService>(kSealServiceClassName);

// GetErrorInfo hands out a reference to this object, so a caller that already holds it sees the
// message that a later failed synCqdzqz sets.
TSealService::TSealService() : error_(common::NewErrorInfo()) {}

// Defined where SealIdTable is a complete type, which deleting the table in sealIds_ needs.
TSealService::~TSealService() = default;

const common::BusinessPropertyTableBase& TSealService::PublishedProperties() const {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The base class's table is passed in for the inherited properties.
  static const common::BusinessPropertyTable<TSealService> table(kSealServiceClassName, TBusinessObject::Table());
  return table;
}

void TSealService::GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) { error = error_; }

bool TSealService::synQhdzqz(const std::string& djxh, const std::string& swjgDm, const std::string& pwd,
                             const std::string& sealId, const std::string& keyWord, const std::string& file,
                             std::string& error, host::IProgressView* progress, int32_t span) {
  // The values follow the field order of SealFileCall: after span come fullStop, an empty check
  // and makeBody. A field added before makeBody would shift them here and in the other calls
  // written this way. With readReply left out, the reply is taken as the Base64 of a PDF and
  // written over file.
  return SealFile({"synQhdzqz", "0069", file, error, progress, span, true, {}, [&](const std::string& serialNo) {
                     OrderedBody body{{"yblsh", serialNo}, {"djxh", djxh},     {"swjgDm", swjgDm},
                                      {"pwd", pwd},        {"sealId", sealId}, {"keyWord", keyWord}};
                     body["base64Pdf"] = "";
                     return WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file);
                   }});
}

bool TSealService::synScdzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                             const std::string& sealId, std::string& error, host::IProgressView* progress,
                             int32_t span) {
  return SealFile({"synScdzqz", "0066", file, error, progress, span, true, {},
                   [&](const std::string& serialNo) {
                     return SealIdBody(serialNo, djxh, file, keyWord, sealId);
                   }});
}

bool TSealService::synxJJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string&,
                                 const std::string& file, const std::string& keyWord, std::string& error,
                                 host::IProgressView* progress, int32_t span) {
  return SealFile({"synxJJfzmDzqz", "0078", file, error, progress, span, true, {}, [&](const std::string& serialNo) {
                     // The serial number is sent twice, as yblsh and as fileName, here without the
                     // ".pdf" that dzqz61 adds.
                     OrderedBody body{{"yblsh", serialNo}, {"djxh", djxh}, {"swjgDm", swjgDm}, {"fileName", serialNo}};
                     body["base64Pdf"] = "";
                     body["keyWord"] = keyWord;
                     return WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file);
                   }});
}

bool TSealService::synDzjkgz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                             const std::string& sealId, std::string& error, host::IProgressView* progress,
                             int32_t span) {
  return SealFile({"synDzjkgz", "0079", file, error, progress, span, true, {},
                   [&](const std::string& serialNo) {
                     return SealIdBody(serialNo, djxh, file, keyWord, sealId);
                   }});
}

// The height comes before the width among the parameters, but after it in the body. Both are
// int32_t, so the compiler would not notice them swapped in a call.
bool TSealService::synGxDzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                             const std::string& sealId, int32_t sealHeight, int32_t sealWidth, std::string& error,
                             host::IProgressView* progress, int32_t span) {
  return SealFile({"synGxDzqz", "0087", file, error, progress, span, true, {}, [&](const std::string& serialNo) {
                     // Both sizes are sent as JSON strings: 100 goes out as "100", in quotes.
                     OrderedBody body{{"yblsh", serialNo},
                                      {"djxh", djxh},
                                      {"sealId", sealId},
                                      {"sealWidth", std::to_string(sealWidth)},
                                      {"sealHeight", std::to_string(sealHeight)},
                                      {"keyWord", keyWord}};
                     body["base64Pdf"] = "";
                     return WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file);
                   }});
}

bool TSealService::synGzdzqz(const std::string& swjgDm, const std::string& pwd, const std::string& sealId,
                             const std::string& keyWord, const std::string& file, const std::string& djxh,
                             std::string& error, host::IProgressView* progress, int32_t span) {
  return SealFile({"synGzdzqz", "0102", file, error, progress, span, true, {}, [&](const std::string& serialNo) {
                     // The same members as in synQhdzqz, in another order: djxh comes last, after
                     // base64Pdf. The ordered object keeps it there.
                     OrderedBody body{
                         {"yblsh", serialNo}, {"swjgDm", swjgDm}, {"pwd", pwd}, {"sealId", sealId}, {"keyWord", keyWord}};
                     body["base64Pdf"] = "";
                     body["djxh"] = djxh;
                     return WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file);
                   }});
}

bool TSealService::synBjJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string&,
                                 const std::string& file, const std::string& keyWord, std::string& error,
                                 host::IProgressView* progress, int32_t span) {
  return SealFile({"synBjJfzmDzqz", "0135", file, error, progress, span, true, {}, [&](const std::string& serialNo) {
                     // The task takes a list, so the single code is wrapped: "X" is sent as ["X"].
                     // Calling array() states this outright and does not leave it to how nested
                     // braces are read.
                     OrderedBody body{{"yblsh", serialNo}, {"djxh", djxh}, {"swjgdmLb", OrderedBody::array({swjgDm})}};
                     body["base64Pdf"] = "";
                     body["keyWord"] = keyWord;
                     return WithFileBase64(RequestBody::InOrder(body, BodyBlanks::None).Text(), "base64Pdf", file);
                   }});
}

bool TSealService::synHndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                             std::string& error, host::IProgressView* progress, int32_t span) {
  return SealForOffices({"synHndzqz", "0143", "swjgDmLb"}, file, keyWord, swjgdmLb, error, progress, span);
}

bool TSealService::synZjdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                             std::string& error, host::IProgressView* progress, int32_t span) {
  return SealForOffices({"synZjdzqz", "0170", "swjgdmLb"}, file, keyWord, swjgdmLb, error, progress, span);
}

bool TSealService::synLndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                             std::string& error, host::IProgressView* progress, int32_t span) {
  return SealForOffices({"synLndzqz", "0288", "swjgDmLb", true}, file, keyWord, swjgdmLb, error, progress, span);
}

bool TSealService::synHbdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                             std::string& error, host::IProgressView* progress, int32_t span) {
  return SealForOffices({"synHbdzqz", "0313", "swjgdmLb"}, file, keyWord, swjgdmLb, error, progress, span);
}

bool TSealService::synJxdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                             std::string& error, host::IProgressView* progress, int32_t span) {
  return SealForOffices({"synJxdzqz", "0319", "swjgdmLb"}, file, keyWord, swjgdmLb, error, progress, span);
}

void TSealService::GetSealId(const std::string& swjgDm, std::string& sealId) {
  auto platform = common::GetIPlatformManager();
  std::string area;
  platform->GetAreaCode(area);
  // The table is loaded once and belongs to the area and application of the first call. A load
  // that fails still leaves a table, an empty one, so the file is not read again and the lookups
  // give "".
  if (sealIds_ == nullptr) {
    std::string appCode;
    std::string folder;
    platform->GetAppCode(appCode);
    platform->GetSubAppFolder(appCode, folder);
    sealIds_ = std::make_unique<SealIdTable>();
    // An area code that is not all digits gives the path "", which Load logs as a missing file.
    sealIds_->Load(SealConfigPath(folder, area));
  }
  sealId = sealIds_->Find(swjgDm);
  // Tried only when the full code has no id, or an empty one, and the area shares seals. Copy
  // counts from 1, so "13101150012" gives "1310115" and the second lookup is for "13101150000".
  if (sealId.empty() && SharesDistrictSeal(area)) sealId = sealIds_->Find(rtl::Copy(swjgDm, 1, 7) + "0000");
  // The caller gets no error text; an empty sealId is its sign that nothing was found.
  if (sealId.empty()) common::LogError("税务机关代码：" + swjgDm + "找不到对应印章ID。");
}

bool TSealService::GetSealIdByNet(const std::string& swjgdmLb, const std::string& djxh, std::string& sealId,
                                  std::string& swjgDm, std::string& error, host::IProgressView* progress,
                                  int32_t span) {
  constexpr char kFailed[] = "查询签章配置失败：";
  // An exception and a failed post give the same prefix. A list that is no array, for example,
  // ends as "查询签章配置失败：税务机关代码列表不是JSON数组", before anything is posted.
  return SealGuarded(SealTag("GetSealIdByNet"), kFailed, error, [&] {
    std::string failure;
    const nlohmann::json body{{"djxh", djxh}, {"swjgdmLb", OfficeList(swjgdmLb)}};
    rtl::ComPtr<common::TRequest> request = PostAnswered("0119", body, progress, span, failure);
    if (request == nullptr) {
      error = kFailed + failure;
      return false;
    }
    // Cleared only once the post has succeeded, so a failed query leaves the caller's former
    // values. If the reply then proves unreadable, both stay "" and the result is false.
    sealId.clear();
    swjgDm.clear();
    const std::string data = request->GetReplyData();
    // "null" is a valid answer for no configured seal: the result is true with both values empty,
    // so callers have to test sealId as well.
    if (!rtl::SameText(data, "null")) {
      const nlohmann::json found = ParseJsonData(data);
      if (!found.is_object()) throw rtl::Exception("返回报文不是JSON对象");
      sealId = rtl::JsonMemberText(found, "seal_id");
      swjgDm = rtl::JsonMemberText(found, "swjg_dm");
    }
    return true;
  });
}

bool TSealService::getPicSealByNet(const std::string& swjgdmLb, const std::string& djxh, rtl::Stream* stream,
                                   std::string& error, const std::string& ywlx) {
  constexpr char kFailed[] = "获取签章失败：";
  // Exceptions carry no prefix here, only their message, while a failed post gets kFailed.
  return SealGuarded(SealTag("getPicSealByNet"), "", error, [&] {
    std::string failure;
    const nlohmann::json body{{"djxh", djxh}, {"swjgdmLb", OfficeList(swjgdmLb)}, {"ywlx", ywlx}};
    // The method takes no progress view, so the post gets none and a step of 0.
    rtl::ComPtr<common::TRequest> request = PostAnswered("0165", body, nullptr, 0, failure);
    if (request == nullptr) {
      error = kFailed + failure;
      return false;
    }
    const std::string data = request->GetReplyData();
    // Here "null" is a failure, unlike in GetSealIdByNet. It is tested before decoding, so that an
    // absent seal gets its own text and is not reported as an empty file.
    if (data.empty() || rtl::SameText(data, "null")) {
      error = "查询失败，签章不存在";
      return false;
    }
    const std::string picture = rtl::Base64Decode(data).value_or("");
    // Reached when the data was there but could not be decoded, or decoded to nothing. The kind
    // AnyBytes asks for no PDF, so ReturnedFileFault gives the text for an empty file.
    if (picture.empty()) {
      error = ReturnedFileFault(picture, Returned::AnyBytes);
      return false;
    }
    // The stream is touched only when there is a picture to write, so a failure leaves its content
    // alone. Emptying it first keeps the tail of a longer former picture from remaining: after
    // 5000 bytes, a picture of 3000 leaves 3000. The position ends up behind the last byte, so a
    // caller who wants to read has to seek back.
    stream->SetSize(0);
    stream->Seek(0, rtl::SeekOrigin::Begin);
    stream->WriteBuffer(picture.data(), picture.size());
    return true;
  });
}

}  // namespace carravel
