#pragma once
// The tax authority's gateway on a route table: every post to a scripted task URL, or to the feedback
// URL of one of its steps, is decoded and checked (gateway_post_check.h; a refused post gets HTTP 401,
// a body that does not decode 400), then answered by the script (gateway_script.h) in its coding
// (gateway_reply_coding.h). The time is the rtl clock's, as the client's is. Each post is kept, decoded,
// for tests to read. The routes keep the protocol's state alive, so the protocol may go before them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gateway/gateway_post_check.h"
#include "gateway/gateway_script.h"
#include "gateway/route_table.h"

namespace gateway {

struct ReceivedPost {
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;  // as the server delivered them
  std::string appId;
  std::string plainBody;
  SignatureVerdict verdict = SignatureVerdict::kNoAuthorization;
  int status = 0;  // the HTTP status answered
};

class GatewayProtocol {
public:
  explicit GatewayProtocol(RouteTable& routes);

  // The signing secret and the AES key (Base64 text) of an application id.
  void AddApplication(const std::string& appId, const std::string& secret, const std::string& aesKeyText);
  // Posts whose "token" header differs get an expired login ("19009"); "" accepts any token.
  void RequireToken(const std::string& token);
  // The steps of a task URL ("dkdj/xtgl/cwxxzh", a leading "/" or none), replacing earlier ones; no
  // steps answer "SUCCESS" without data. A feedback URL's polls of a serial number nothing was promised
  // to get "ERROR" with the code "10043".
  void Script(const std::string& taskUrl, std::vector<ScriptStep> steps);

  std::vector<ReceivedPost> Posts() const;

private:
  struct State;
  RouteTable& routes_;
  std::shared_ptr<State> state_;
};

// "/" + the URL less one leading "/".
std::string RoutePath(const std::string& url);

}  // namespace gateway
