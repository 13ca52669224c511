#pragma once
// The child's HTTP methods ("idHttp.Get_URL" and its siblings): each request record carries the parent
// client's settings and the call's URL and body; the request is performed with the platform client and
// answered with a response record, or with an error code and text. Progress goes to the parent as
// "idHttp.Fun_InnerOnWork…" calls of kind 1.

#include <memory>

#include "method_table.h"

namespace brannoch {

class TIdHTTP;

// The client kept between calls of one session (its connection is reused).
struct HttpMethodsState {
  std::shared_ptr<TIdHTTP> client;  // made by AddHttpMethods
  const PipeNotifier* notifier = nullptr;
  int64_t mainWindow = 0;  // answered by "idHttp.Fun_GetMainProcMainHD"
};

void AddHttpMethods(MethodTable& table, std::shared_ptr<HttpMethodsState> state);

// A client for PerformHttpRequest; one per thread that performs requests.
std::shared_ptr<TIdHTTP> NewChildClient();
// The request record of the payload performed with the client under its settings: the reply's response
// record, or the failure's code and text.
MethodOutcome PerformHttpRequest(TIdHTTP& client, const char* verb, bool withBody, std::string_view payload);

}  // namespace brannoch
