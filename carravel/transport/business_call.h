#pragma once
// The gateway calls every business service makes: the request body (a JSON object with "yblsh", most
// often "djxh" and "data"), handed over in UTF-8 or in the local code page (GBK), and the three call
// shapes: a synchronous post, a send answered later and its fetch, and a batch.

#include <cstdint>
#include <string>

#include "carravel/transport/request_body.h"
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

// The body's text in the encoding's bytes.
std::string EncodeBody(const RequestBody& body, BodyEncoding encoding);

// One synchronous post (shape A). body is without "yblsh", or holds it empty where its layout wants it:
// the post sets it to the serial number.
struct SyncCall {
  std::string taskId;
  RequestBody body;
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
bool SendLater(const std::string& taskId, RequestBody body, BodyEncoding encoding, std::string& serialNo,
               std::string& failure);

// Shape B, fetch: 0 answered (data set), 1 not yet, -1 failed; failure := the communication object's
// error text unless 0.
int32_t FetchLater(const std::string& taskId, const std::string& serialNo, std::string& data, std::string& failure);

}  // namespace carravel
