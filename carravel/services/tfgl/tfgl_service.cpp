/*
 * Sends the refund operations whose bodies are plain JSON and reads their answers. An operation
 * either waits for its reply through PostSync or SyncJson, or is split in two: a send that gives
 * out a serial number and a fetch that takes it back later. The two halves are tied by the task
 * number and the serial number alone, since the class declares no state for a running call. Most
 * bodies get the current company's number from WithCurrentDjxh; the others carry what the caller
 * passed. The small private wrappers here are also used by the message operations, so a change to
 * them reaches those too.
 */
#include "carravel/services/tfgl/tfgl_service.h"

#include <nlohmann/json.hpp>

#include "carravel/services/guarded_calls.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/service_guard.h"
#include "common/intf/request_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kTfglServiceClassName[] = "TTfglServiceImpl";
// Named as the expected result by the calls for "0194" and "0301"; the other blocking calls leave
// that setting at its default.
constexpr int32_t kAnswered = common::http_post_result::kAnswered;

// body with "djxh" of the current company added.
nlohmann::json WithCurrentDjxh(nlohmann::json body) {
  // body is a copy, so the caller's JSON stays unchanged, and a "djxh" already in it is
  // overwritten. The body must be an object or null, as operator[] with a key throws on an array
  // or a text.
  body["djxh"] = CurrentDjxh();
  return body;
}

}  // namespace

// The same name constant goes into the property table and the log tags, so the three cannot drift
// apart.
const host::ServiceClassRef kTfglServiceImplClass =
    host::MakeServiceClass<TTfglServiceImpl, common::ITfglServiceIntf>(kTfglServiceClassName);

const common::BusinessPropertyTableBase& TTfglServiceImpl::PublishedProperties() const {
  // Built once, on the first call, and shared by all instances; it is chained to the table of
  // TBusinessObject.
  static const common::BusinessPropertyTable<TTfglServiceImpl> table(kTfglServiceClassName, TBusinessObject::Table());
  return table;
}

// Static because the tag depends on the class name and the operation alone.
std::string TTfglServiceImpl::Tag(const std::string& operation) {
  return OperationTag(kTfglServiceClassName, operation);
}

// The guard begins inside GuardedSend. Whatever a caller computes for body happens before it,
// which is why operations that build more than a simple body wrap the call in Guarded themselves.
bool TTfglServiceImpl::Send(const std::string& tag, const std::string& taskId, const nlohmann::json& body,
                            BodyEncoding encoding, std::string& serialNo) {
  return GuardedSend(*this, tag, taskId, RequestBody::Sorted(body), encoding, serialNo);
}

// readData is a callback because the answers differ in form: JSON for FetchJson, TaxML for the
// message operations.
int32_t TTfglServiceImpl::Fetch(const std::string& tag, const std::string& taskId, const std::string& serialNo,
                                const std::function<void(const std::string& data)>& readData) {
  return GuardedFetch(*this, tag, taskId, serialNo, readData);
}

int32_t TTfglServiceImpl::FetchJson(const std::string& operation, const std::string& taskId,
                                    const std::string& serialNo, nlohmann::json& result) {
  // The assignment follows the parse, so data that make the parse throw leave result as it was.
  return Fetch(Tag(operation), taskId, serialNo, [&](const std::string& data) { result = ParseJsonData(data); });
}

bool TTfglServiceImpl::SyncJson(const std::string& tag, const SyncCall& call, nlohmann::json& result) {
  return GuardedSyncJson(*this, tag, call, result);
}

// Asks for the company the caller names, not the current one, and insists on a JSON object as the
// answer.
bool TTfglServiceImpl::synTfbyxxCx(const std::string& djxh, nlohmann::json& result, host::IProgressView* progress,
                                   int32_t range) {
  const nlohmann::json body = {{"djxh", djxh}};
  return Guarded(*this, Tag("synTfbyxxCx"), [&] {
    std::string failure;
    auto request = PostSync({.taskId = "0194",
                             .body = RequestBody::Sorted(body),
                             .expected = kAnswered,
                             .progress = progress,
                             .range = range},
                            failure);
    if (request == nullptr) {
      SetErrorMsg(failure);
      return false;
    }
    // Parsed into a local first so that result is replaced only by an accepted answer. Reply data
    // of "[]", for example, parse well but are an array: the error text is set and result stays as
    // it was.
    nlohmann::json data = ParseJsonData(request->GetReplyData());
    if (!data.is_object()) {
      SetErrorMsg("退费必要信息获取失败");
      return false;
    }
    result = std::move(data);
    return true;
  });
}

// The company number comes from the caller here, so WithCurrentDjxh is not used.
bool TTfglServiceImpl::synSbfTfztCx(const std::string& djxh, const nlohmann::json& gzlList,
                                    const nlohmann::json& jblList, std::string& serialNo) {
  return Send(Tag("synSbfTfztCx"), "0195", {{"djxh", djxh}, {"gzlList", gzlList}, {"jblList", jblList}},
              BodyEncoding::Local, serialNo);
}

// Needs the serial number from synSbfTfztCx. The task number in the two must be equal, as in the
// other send and fetch pairs.
int32_t TTfglServiceImpl::synSbfTfztCxFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synSbfTfztCxFk", "0195", serialNo, result);
}

// Always asks for the current company; the caller supplies the two lists, which go into the body
// unchanged.
bool TTfglServiceImpl::synZgsyktdjeCx(const nlohmann::json& mxList, const nlohmann::json& znjYdtlyuuidList,
                                      std::string& serialNo) {
  return Send(Tag("synZgsyktdjeCx"), "0266",
              WithCurrentDjxh({{"mxList", mxList}, {"znjYdtlyuuidList", znjYdtlyuuidList}}), BodyEncoding::Local,
              serialNo);
}

int32_t TTfglServiceImpl::synZgsyktdjeCxFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synZgsyktdjeCxFk", "0266", serialNo, result);
}

// Sends one yzpzxh with a list of hzmxxh numbers, for the current company.
bool TTfglServiceImpl::synSbfjflbCx(const std::string& yzpzxh, const nlohmann::json& hzmxxhList,
                                    std::string& serialNo) {
  return Send(Tag("synSbfjflbCx"), "0268", WithCurrentDjxh({{"yzpzxh", yzpzxh}, {"hzmxxhList", hzmxxhList}}),
              BodyEncoding::Local, serialNo);
}

int32_t TTfglServiceImpl::synSbfjflbCxFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synSbfjflbCxFk", "0268", serialNo, result);
}

// The tag is written out because it lacks the "：" that Tag appends.
bool TTfglServiceImpl::synFbzlpzxxCx(const std::string& swjgDm, nlohmann::json& result) {
  return SyncJson("[TTfglServiceImpl.synFbzlpzxxCx]异常",
                  {.taskId = "0282", .body = RequestBody::Sorted(WithCurrentDjxh({{"swjgDm", swjgDm}}))}, result);
}

// Changes the caller's request: the new serial number is stored in it as "yblsh" and stays there
// even if the post fails. A second call with the same JSON replaces it with a fresh number.
bool TTfglServiceImpl::synFbzlsc(nlohmann::json& request) {
  return Guarded(*this, Tag("synFbzlsc"), [&] {
    // Drawn here and not left to PostSync because the same number must stand in the body and go
    // with the call.
    const std::string serialNo = NewSerialNo();
    request["yblsh"] = serialNo;
    std::string failure;
    auto posted = PostSync(
        {.taskId = "0283", .body = RequestBody::Sorted(request), .encoding = BodyEncoding::Utf8, .serialNo = serialNo},
        failure);
    if (posted == nullptr) {
      SetErrorMsg(failure);
      return false;
    }
    // The reply is a bare text, not JSON. A text other than "true" gives false, and no error
    // message is set at this point.
    return rtl::SameText(posted->GetReplyData(), "true");
  });
}

// Here data is a string and goes out as a JSON text, unlike the operations below that put a whole
// JSON value under "data".
bool TTfglServiceImpl::synTfsqlyCx(nlohmann::json& result, const std::string& data) {
  return SyncJson("[TTfglServiceImpl.synTfsqlyCx]异常",
                  {.taskId = "0289", .body = RequestBody::Sorted(WithCurrentDjxh({{"data", data}}))}, result);
}

// The tag ends in "；" and so is written out, while the fetch for the same task uses the usual
// form.
bool TTfglServiceImpl::query_10287_hyzt_request(const nlohmann::json& zsuuidList, std::string& serialNo) {
  return Send("[TTfglServiceImpl.query_10287_hyzt_request]异常；", "0298",
              WithCurrentDjxh({{"zsuuidList", zsuuidList}}), BodyEncoding::Local, serialNo);
}

int32_t TTfglServiceImpl::query_10287_hyzt_response(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("query_10287_hyzt_response", "0298", serialNo, result);
}

// Waits for the answer. Both arguments are JSON, so take care with the order: the query comes
// first and the result second.
bool TTfglServiceImpl::synCxSkssswjgDmBySwksDm(const nlohmann::json& data, nlohmann::json& result) {
  return SyncJson(Tag("synCxSkssswjgDmBySwksDm"),
                  {.taskId = "0299", .body = RequestBody::Sorted(WithCurrentDjxh({{"data", data}}))}, result);
}

// The caller's members go out as they are at the top level of the body, with "djxh" added or
// replaced.
bool TTfglServiceImpl::synCxZgdjfyqc(const nlohmann::json& request, std::string& serialNo) {
  return Send(Tag("synCxZgdjfyqc"), "0300", WithCurrentDjxh(request), BodyEncoding::Local, serialNo);
}

int32_t TTfglServiceImpl::synCxZgdjfyqcFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synCxZgdjfyqcFk", "0300", serialNo, result);
}

// A blocking call that carries a serial number supplied by the caller and an empty body, so the
// number is what identifies the data wanted.
bool TTfglServiceImpl::getZgdjfyqcData(const std::string& serialNo, nlohmann::json& result) {
  return Guarded(*this, Tag("getZgdjfyqcData"), [&] {
    // Made an object explicitly: a default json value would be null, not {}.
    const nlohmann::json body = nlohmann::json::object();
    std::string failure;
    auto request = PostSync(
        {.taskId = "0301", .body = RequestBody::Sorted(body), .expected = kAnswered, .serialNo = serialNo}, failure);
    if (request == nullptr) {
      SetErrorMsg(failure);
      return false;
    }
    const std::string code = request->GetErrorCode();
    // The post can succeed and still carry an error code. An empty code and the text "null" both
    // count as no error; with another code the reply's error text is kept and the data are not
    // parsed.
    if (!code.empty() && !rtl::SameText(code, "null")) {
      SetErrorMsg(ReplyErrorText(*request));
      return false;
    }
    result = ParseJsonData(request->GetReplyData());
    return true;
  });
}

// Blocking form of task "0302"; the pair below offers the same query without waiting.
bool TTfglServiceImpl::synCxSbjbjgJytfPzxx(const nlohmann::json& data, nlohmann::json& result) {
  return SyncJson(Tag("synCxSbjbjgJytfPzxx"),
                  {.taskId = "0302", .body = RequestBody::Sorted(WithCurrentDjxh({{"data", data}}))}, result);
}

// Builds the same body as the blocking form, so a change to one belongs in both.
bool TTfglServiceImpl::synCxSbjbjgJytfPzxxQq(const nlohmann::json& data, std::string& serialNo) {
  return Send(Tag("synCxSbjbjgJytfPzxxQq"), "0302", WithCurrentDjxh({{"data", data}}), BodyEncoding::Local, serialNo);
}

int32_t TTfglServiceImpl::synCxSbjbjgJytfPzxxFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synCxSbjbjgJytfPzxxFk", "0302", serialNo, result);
}

// Goes out in UTF-8, while the other sends of this class use the local encoding.
bool TTfglServiceImpl::synCxDjyzgTfxx(const nlohmann::json& request, std::string& serialNo) {
  return Send(Tag("synCxDjyzgTfxx"), "0303", WithCurrentDjxh(request), BodyEncoding::Utf8, serialNo);
}

int32_t TTfglServiceImpl::synCxDjyzgTfxxFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synCxDjyzgTfxxFk", "0303", serialNo, result);
}

// Picks three members out of query and drops the rest, unlike synCxDztxx, which forwards its whole
// request.
bool TTfglServiceImpl::synDwtdfsqjlCx(const nlohmann::json& query, std::string& serialNo) {
  return Guarded(*this, Tag("synDwtdfsqjlCx"), [&] {
    // Checked first because query is const: operator[] on a const object requires the key to
    // exist. Without the member, or when query is not an object, an empty array is sent, so
    // "swjgDmLb" is present either way.
    const bool hasList = query.is_object() && query.contains("swjgDmLb");
    const nlohmann::json body = WithCurrentDjxh({{"sqrqq", rtl::JsonMemberText(query, "sqrqq")},
                                                 {"sqrqz", rtl::JsonMemberText(query, "sqrqz")},
                                                 {"swjgDmLb", hasList ? query["swjgDmLb"] : nlohmann::json::array()}});
    return Send(Tag("synDwtdfsqjlCx"), "0318", body, BodyEncoding::Local, serialNo);
  });
}

int32_t TTfglServiceImpl::synDwtdfsqjlCxFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synDwtdfsqjlCxFk", "0318", serialNo, result);
}

// Forwards the request with the current company's number set in a copy.
bool TTfglServiceImpl::synCxDztxx(const nlohmann::json& request, std::string& serialNo) {
  return Send(Tag("synCxDztxx"), "0322", WithCurrentDjxh(request), BodyEncoding::Local, serialNo);
}

int32_t TTfglServiceImpl::synCxDztxxFk(const std::string& serialNo, nlohmann::json& result) {
  return FetchJson("synCxDztxxFk", "0322", serialNo, result);
}

}  // namespace carravel
