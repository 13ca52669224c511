#pragma once
// The gateway calls every business service makes: the request body (a JSON object with "yblsh", most
// often "djxh" and "data"), handed over in UTF-8 or in the local code page (GBK), and the three call
// shapes: a synchronous post, a send answered later and its fetch, and a batch.

#include <cstdint>
#include <initializer_list>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/net_comm_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

// The bytes a body is handed over in.
enum class BodyEncoding { Utf8, Local };

// A new serial number ("yblsh") from the host's base functions.
std::string NewSerialNo();
// The registration serial number of the current company.
std::string CurrentDjxh();

// The local code page's bytes of the text; a character GBK cannot hold raises rtl::Exception rather
// than being sent as "?".
std::string LocalBytes(const std::string& text);

// The body written compactly (non-ASCII as it is) in the encoding's bytes.
std::string EncodeBody(const nlohmann::json& body, BodyEncoding encoding);
// The same for a body whose members stay in the order they were given (a body the task fixes member by
// member).
std::string EncodeOrderedBody(const nlohmann::ordered_json& body, BodyEncoding encoding);

// A member of a body written in a fixed order.
struct BodyMember {
  const char* name;
  const nlohmann::json& value;
};

// The body of the tasks that take their members in a fixed order: "{" + each "\"name\": value" joined
// by "," + "}", one blank after each colon and none after the commas; names and values are written by
// the JSON library (compact, non-ASCII as it is).
std::string BodyInOrder(std::initializer_list<BodyMember> members);
// The same for the members of an object that keeps their order.
std::string BodyInOrder(const nlohmann::ordered_json& members);

// One synchronous post (shape A). body is without "yblsh": the post sets it to the serial number.
struct SyncCall {
  std::string taskId;
  const nlohmann::json& body;
  BodyEncoding encoding = BodyEncoding::Local;
  // The HttpPost result that means success: kAnsweredLater for a task with automatic response,
  // kAnswered for one without, whose reply type must then be "SUCCESS".
  int32_t expected = common::http_post_result::kAnsweredLater;
  host::IProgressView* progress = nullptr;
  int32_t range = 0;
  std::string serialNo{};  // a new one when empty
  common::INetCommIntf* comm = nullptr;  // the shared communication object when null
  bool offerToGoOn = false;  // HttpPostEx: the user is asked whether to wait another round
};

// The request holding its accepted reply, or null with failure := the communication object's error text
// (another HttpPost result) or "[" + errorCode + "]" + errorMessage (answered, but not "SUCCESS").
rtl::ComPtr<common::TRequest> PostSync(const SyncCall& call, std::string& failure);

// "[" + the reply's errorCode + "]" + its errorMessage.
std::string ReplyErrorText(common::TRequest& request);

// Shape B, send: body (without "yblsh") goes out under a new serial number, which serialNo receives in
// every case. False with failure := the communication object's error text when it was not accepted.
bool SendLater(const std::string& taskId, nlohmann::json body, BodyEncoding encoding, std::string& serialNo,
               std::string& failure);

// Shape B, fetch: 0 answered (data set), 1 not yet, -1 failed; failure := the communication object's
// error text unless 0.
int32_t FetchLater(const std::string& taskId, const std::string& serialNo, std::string& data, std::string& failure);

// Bodies whose members keep the order they were put in, written as BodyInOrder writes them: "yblsh", put
// in by the caller (empty), gets the serial number in its place. Otherwise as PostSync (call.body is not
// read) and SendLater.
rtl::ComPtr<common::TRequest> PostSyncOrdered(const SyncCall& call, nlohmann::ordered_json body, std::string& failure);
bool SendLaterOrdered(const std::string& taskId, nlohmann::ordered_json body, BodyEncoding encoding,
                      std::string& serialNo, std::string& failure);

}  // namespace carravel
