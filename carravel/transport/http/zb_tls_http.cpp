/*
 * Runs each HTTP verb either on the inherited engine in this process or in a child process over a
 * pipe, with the same result for the caller. NeedPipeServer picks the road, starts the child when
 * it is not connected and packs the client's settings into request_; CallSubProcMethod then sends
 * that record and copies the answer into Response. Calls in the other direction, such as progress,
 * arrive by name through kMethods and end in the same handlers that the inherited engine's events
 * reach. The settings must be complete before they are packed, since the child works from the
 * record.
 */
#include "carravel/transport/http/zb_tls_http.h"

#include <cstdlib>

#include "carravel/core/ini_access.h"
#include "carravel/transport/http/batch_req_datas.h"
#include "carravel/transport/http/idhttp_records.h"
#include "carravel/transport/pipe/pipe_log.h"
#include "rtl/exception.h"
#include "rtl/memory_stream.h"
#include "rtl/number_text.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

constexpr char kTrue[] = "__True__";
constexpr char kObjectName[] = "idHttp";
constexpr int32_t kIllegalCall = -100;
constexpr uint32_t kCallMarginMs = 10000;

// The child's executable name is one for the whole process: the latest InitPipe of any client
// decides what the next start of a child runs.
std::mutex childNameLock;
std::string& ChildName() {
  static std::string name;
  return name;
}

std::string ThreadText() { return std::to_string(win::GetCurrentThreadId()); }

TZbTLSHttp& Self(PipeCallable& self) { return static_cast<TZbTLSHttp&>(self); }

void OnConnectedByName(PipeCallable& self, PipeRecord&, rtl::MemoryStream&, std::string& result) {
  result = Self(self).Fun_OnConnected();
}

// The table holds plain function pointers, so the method's name is bound as a template argument.
// That needs an array with static storage, which is why the names below are constants and not
// literals in the table.
template <const char* kName>
void ProgressByName(PipeCallable& self, PipeRecord& header, rtl::MemoryStream& stream, std::string& result) {
  Self(self).OnProgressCall(kName, header, stream, result);
}

constexpr char kOnWork[] = "Fun_InnerOnWork";
constexpr char kOnWorkBegin[] = "Fun_InnerOnWorkBegin";
constexpr char kOnWorkEnd[] = "Fun_InnerOnWorkEnd";
constexpr char kOnWorkStatus[] = "Fun_InnerOnWorkStatus";

void TestByName(PipeCallable& self, PipeRecord&, rtl::MemoryStream&, std::string&) { Self(self).Test(); }

const PipeMethodTable kMethods{
    {"Fun_OnConnected", &OnConnectedByName},        {kOnWork, &ProgressByName<kOnWork>},
    {kOnWorkBegin, &ProgressByName<kOnWorkBegin>},  {kOnWorkEnd, &ProgressByName<kOnWorkEnd>},
    {kOnWorkStatus, &ProgressByName<kOnWorkStatus>}, {"Test", &TestByName}};
const PipeClass kClass{&kMethods, nullptr};

std::string StreamText(rtl::MemoryStream& stream) { return std::string(stream.Bytes()); }

}  // namespace

std::string ChildExecutableName() {
  std::lock_guard lock(childNameLock);
  return ChildName();
}

// Registered as "idHttp", the object is found for calls such as "idHttp.Fun_InnerOnWork"; the part
// after the dot is looked up in kMethods.
TZbTLSHttp::TZbTLSHttp() : request_(NewPIdHttpDatas()), response_(NewPIdHttpResponse()) {
  Registry().Register(0, kObjectName, *this);
  BindPlatformEvents();
}

TZbTLSHttp::~TZbTLSHttp() = default;

const PipeClass& TZbTLSHttp::Class() const { return kClass; }

// Each event looks at its handler when it fires, so a handler may be set or replaced after
// construction, and an empty one is skipped. OnProgressCall uses the same handlers, which keeps
// progress alike on both roads.
void TZbTLSHttp::BindPlatformEvents() {
  brannoch::TIdHTTP::OnConnected = [this](brannoch::TIdHTTP&) {
    if (OnConnectedHandler) OnConnectedHandler(*this);
  };
  brannoch::TIdHTTP::OnWork = [this](brannoch::TIdHTTP&, brannoch::TWorkMode mode, int64_t count) {
    if (OnWorkHandler) OnWorkHandler(*this, mode, count);
  };
  brannoch::TIdHTTP::OnWorkBegin = [this](brannoch::TIdHTTP&, brannoch::TWorkMode mode, int64_t total) {
    if (OnWorkBeginHandler) OnWorkBeginHandler(*this, mode, total);
  };
  brannoch::TIdHTTP::OnWorkEnd = [this](brannoch::TIdHTTP&, brannoch::TWorkMode mode) {
    if (OnWorkEndHandler) OnWorkEndHandler(*this, mode);
  };
  brannoch::TIdHTTP::OnStatus = [this](brannoch::TIdHTTP&, brannoch::TIdStatus status, const std::string& text) {
    if (OnStatusHandler) OnStatusHandler(*this, status, text);
  };
}

void TZbTLSHttp::SetIOHandler(std::shared_ptr<brannoch::TIdIOHandlerSocket> handler) {
  // Noted before the move below empties the pointer; PackAllParams gets it with the settings.
  handlerAssigned_ = handler != nullptr;
  brannoch::TIdHTTP::SetIOHandler(std::move(handler));
}

// The text must be a whole number equal to 1: "1" switches the child on, while "0", "2", "1x" and
// an empty value leave it off.
bool TZbTLSHttp::ChildSwitchOn() {
  std::string enabled = "0";
  ReadIniString(kSimulateCommConfig, "System", "Enabled", enabled, "0");
  return rtl::StrToIntDef(enabled, 0) == 1;
}

// False means that the caller must use the inherited engine. True means that a child has been
// reached or started and, with pack on, that request_ holds the present settings; a child that
// can't be started raises an exception instead of falling back.
bool TZbTLSHttp::NeedPipeServer(bool pack) {
  PipeLog("NeedPipeServer [" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "] in");
  // Once found on, the switch stays on for this object and the file is not read again. While it is
  // off, every call reads it anew, so turning it on takes effect at the next call.
  if (!useChild_) useChild_ = ChildSwitchOn();
  const auto* tls = dynamic_cast<const brannoch::TIdSSLIOHandlerSocketOpenSSL*>(IOHandler().get());
  // Judged afresh on each call and not stored in useChild_: a client whose handler changes from
  // TLS 1 to another method goes back to the direct road unless the switch is on.
  const bool tls1 = tls && tls->SSLOptions.Method == brannoch::TIdSSLVersion::sslvTLSv1;
  if (!useChild_ && !tls1) {
    if (!IOHandler()) {
      PipeLog("IOHandler is nil");
    } else if (tls) {
      PipeLog(std::string("IOHandler is ") + tls->ClassName() + " Method=" +
              std::to_string(static_cast<int>(tls->SSLOptions.Method)));
    } else {
      PipeLog("IOHandler is not TIdSSLIOHandlerSocket");
    }
    return false;
  }
  PipeLog("NeedPipeServer in 2");
  TServerPipeComm& channel = EnsureChannel();
  if (!channel.IsConnected()) {
    // The handle belonged to the former child and means nothing for the new one.
    childMainWindow_ = 0;
    PipeLog("[" + ThreadText() + "]StartUpSubProc in");
    if (!channel.StartUpSubProc(ChildExecutableName())) throw rtl::Exception("进程IdHttp启动失败！");
    PipeLog("启动成功");
    PipeLog("[" + ThreadText() + "]StartUpSubProc out");
  }
  if (pack) {
    PackAllParams(*this, handlerAssigned_, UseSocks, *request_);
    PipeLog("PackAllParams End ");
  }
  return true;
}

void TZbTLSHttp::InitPipe(const std::string& subExePath) {
  {
    std::lock_guard lock(childNameLock);
    ChildName() = subExePath;
  }
  // Starts the child right away when one is needed, so the name has to be stored first.
  NeedPipeServer(true);
}

// The margin leaves the child time to report its own read time-out before the pipe call gives up:
// a ReadTimeout of 4000 waits 14000 ms. A negative one counts as 0 and waits 10000 ms.
uint32_t TZbTLSHttp::CallTimeoutMs() const { return static_cast<uint32_t>(std::max(ReadTimeout, 0)) + kCallMarginMs; }

// Expects NeedPipeServer(true) to have run just before: it sends request_ as packed there, adding
// only the URL and the body, and raises an exception when the child is gone rather than starting
// another.
void TZbTLSHttp::CallSubProcMethod(const std::string& method, const std::string& url, rtl::Stream* response,
                                   rtl::Stream* source) {
  PipeLog("CallSubProcMethod isPipConnected Before " + url);
  const bool connected = Channel() && Channel()->IsConnected();
  PipeLog("CallSubProcMethod isPipConnected end ");
  if (!connected) throw rtl::Exception("无法建立子进程");
  request_->SetText(http_datas::kUrl, url);
  request_->SetText(http_datas::kBody, "");
  // The body goes to the pipe from the caller's stream, not through a copy in the record.
  LentText body{http_datas::kBody};
  // Declared outside the condition because body.bytes may refer to it, so it has to live until
  // SyncSendData returns. Without a source the body stays empty.
  std::string read;
  if (source) body.bytes = StreamBytes(source, read);
  PipeLog("CallSubProcMethod 1 In");
  Channel()->SyncSendData(method, *request_, CallTimeoutMs(), response_.get(), &body);
  PipeLog("CallSubProcMethod 1 Out");
  // Reached only when the call succeeded; if SyncSendData throws, Response keeps its former values
  // and the caller's stream gets nothing.
  UnpackResponse(*response_, Response());
  if (response) MoveRecString(*response_, http_response::kBody, *response);
}

void TZbTLSHttp::TextCall(const std::string& method, const std::string& text, std::string& result) {
  if (!Channel() || !Channel()->IsConnected()) throw rtl::Exception("无法建立子进程");
  PipeLog("CallSubProcMethod 2 In");
  Channel()->SyncSendData(method, text, result, CallTimeoutMs());
  PipeLog("CallSubProcMethod 2 Out");
}

bool TZbTLSHttp::Connected() {
  Work work(*this);
  // The base class is named because a plain Connected() would call this method again. The verbs
  // below do the same for their direct road.
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Connected();
  std::string result;
  TextCall("idHttp.Fun_Connected", "", result);
  return rtl::SameText(result, kTrue);
}

void TZbTLSHttp::Disconnect() {
  Work work(*this);
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Disconnect();
  std::string result;
  TextCall("idHttp.Fun_Disconnect", "", result);
}

// Doesn't choose a road or start a child, so without a connected one TextCall throws. The whole
// answer must be a decimal number: "1234" gives 1234, while an empty text or "12a" gives 0.
win::HWND TZbTLSHttp::ChildMainWindow() {
  std::string result;
  TextCall("idHttp.Fun_GetMainProcMainHD", "", result);
  char* end = nullptr;
  const long long handle = std::strtoll(result.c_str(), &end, 10);
  childMainWindow_ = (end == result.c_str() || *end != '\0') ? 0 : static_cast<win::HWND>(handle);
  return childMainWindow_;
}

void TZbTLSHttp::Get(const std::string& url, rtl::Stream& responseContent) {
  Work work(*this);
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Get(url, responseContent);
  CallSubProcMethod("idHttp.Get_URL_AResponseContent", url, &responseContent, nullptr);
}

// The body is collected in a local stream and returned as text, as in the other verbs that return
// a string.
std::string TZbTLSHttp::Get(const std::string& url) {
  Work work(*this);
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Get(url);
  rtl::MemoryStream body;
  CallSubProcMethod("idHttp.Get_URL", url, &body, nullptr);
  return StreamText(body);
}

void TZbTLSHttp::Post(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent) {
  Work work(*this);
  PipeLog("InnerPost in " + ThreadText());
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Post(url, source, responseContent);
  CallSubProcMethod("idHttp.Post_URL_ASource_AResponseContent", url, &responseContent, &source);
}

std::string TZbTLSHttp::Post(const std::string& url, rtl::Stream& source) {
  Work work(*this);
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Post(url, source);
  rtl::MemoryStream body;
  CallSubProcMethod("idHttp.Post_URL_ASource", url, &body, &source);
  return StreamText(body);
}

void TZbTLSHttp::Post(const std::string& url, const rtl::StringList& source, rtl::Stream& responseContent) {
  Work work(*this);
  PipeLog("InnerPost in " + ThreadText());
  // Asks only for the road: the direct engine takes the list as it is, and packing waits until the
  // form has been encoded.
  if (!NeedPipeServer(false)) return brannoch::TIdHTTP::Post(url, source, responseContent);
  rtl::MemoryStream encoded(PrepareFormPost(source));
  NeedPipeServer(true);
  CallSubProcMethod("idHttp.Post_URL_ASource_AResponseContent", url, &responseContent, &encoded);
}

std::string TZbTLSHttp::Post(const std::string& url, const rtl::StringList& source) {
  Work work(*this);
  if (!NeedPipeServer(false)) return brannoch::TIdHTTP::Post(url, source);
  rtl::MemoryStream encoded(PrepareFormPost(source));
  NeedPipeServer(true);
  rtl::MemoryStream body;
  CallSubProcMethod("idHttp.Post_URL_ASource", url, &body, &encoded);
  return StreamText(body);
}

void TZbTLSHttp::Post(const std::string& url, brannoch::TIdMultiPartFormDataStream& source,
                      rtl::Stream& responseContent) {
  Work work(*this);
  PipeLog("InnerPost in " + ThreadText());
  if (!NeedPipeServer(false)) return brannoch::TIdHTTP::Post(url, source, responseContent);
  // Has to come before the packing call, or the child would get the content type of the request
  // before this one. The second NeedPipeServer also starts a new child if the first was lost in
  // between.
  Request().ContentType = source.RequestContentType();
  NeedPipeServer(true);
  CallSubProcMethod("idHttp.Post_URL_ASource_AResponseContent", url, &responseContent, &source);
}

std::string TZbTLSHttp::Post(const std::string& url, brannoch::TIdMultiPartFormDataStream& source) {
  Work work(*this);
  if (!NeedPipeServer(false)) return brannoch::TIdHTTP::Post(url, source);
  Request().ContentType = source.RequestContentType();
  NeedPipeServer(true);
  rtl::MemoryStream body;
  CallSubProcMethod("idHttp.Post_URL_ASource", url, &body, &source);
  return StreamText(body);
}

void TZbTLSHttp::Head(const std::string& url) {
  Work work(*this);
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Head(url);
  // There is no body in either direction; the null response leaves only the header fields to be
  // taken over.
  CallSubProcMethod("idHttp.Idhttp_Head", url, nullptr, nullptr);
}

void TZbTLSHttp::Put(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent) {
  Work work(*this);
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Put(url, source, responseContent);
  CallSubProcMethod("idHttp.Idhttp_Put", url, &responseContent, &source);
}

std::string TZbTLSHttp::Put(const std::string& url, rtl::Stream& source) {
  Work work(*this);
  if (!NeedPipeServer(true)) return brannoch::TIdHTTP::Put(url, source);
  rtl::MemoryStream body;
  // Both forms of Put send the same method name, unlike Get and Post; they differ only in where
  // the answer's body is put.
  CallSubProcMethod("idHttp.Idhttp_Put", url, &body, &source);
  return StreamText(body);
}

void TZbTLSHttp::NeedPassword(std::string& password) {
  // Cleared first, so that the caller gets an empty password, not its old text, when there is no
  // OpenSSL handler or no callback on it.
  password.clear();
  auto* tls = dynamic_cast<brannoch::TIdSSLIOHandlerSocketOpenSSL*>(IOHandler().get());
  if (tls && tls->OnGetPassword) tls->OnGetPassword(password);
}

std::string TZbTLSHttp::Fun_OnConnected() {
  if (OnConnectedHandler) OnConnectedHandler(*this);
  return kTrue;
}

void TZbTLSHttp::OnProgressCall(const char* method, PipeRecord& header, rtl::MemoryStream& stream,
                                std::string& result) {
  // Checked before the stream is read, so a refused call reaches no handler: kind 2 is answered
  // with -100, while kind 1 with a count of 4096 goes on to OnWorkHandler.
  if (header.Int32At(header::kKind) != kRequestKind) {
    throw PipeCallError(kIllegalCall, std::string(method) + "不接受非法参数!");
  }
  PipeRecordPtr progress = NewPIdHttpProgress();
  // A record that can't be read ends the call quietly: no handler runs, no activity is marked and
  // result is left as it came.
  if (!ReadRecord(stream, *progress)) return;
  Channel()->MarkActivity();
  // Only the low byte counts as the mode, so 0x0101 is taken as 1.
  const auto mode = static_cast<brannoch::TWorkMode>(progress->Int32At(http_progress::kWorkMode) & 0xFF);
  const int32_t count = progress->Int32At(http_progress::kCount);
  // Made a string so that the comparisons below go by text and not by address.
  const std::string name = method;
  if (name == kOnWork) {
    if (OnWorkHandler) OnWorkHandler(*this, mode, count);
  } else if (name == kOnWorkBegin) {
    if (OnWorkBeginHandler) OnWorkBeginHandler(*this, mode, count);
  } else if (name == kOnWorkEnd) {
    if (OnWorkEndHandler) OnWorkEndHandler(*this, mode);
  } else if (OnStatusHandler) {
    // The status call is the one name left, as the table binds just four names to this method.
    OnStatusHandler(*this, static_cast<brannoch::TIdStatus>(progress->Int32At(http_progress::kStatusCode)),
                    progress->Text(http_progress::kStatusText));
  }
  // Set after the handler has returned, also when none is assigned; a handler that throws leaves
  // the call without this answer.
  result = kTrue;
}

}  // namespace carravel
