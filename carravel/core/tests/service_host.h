#pragma once
// Test support: the host as Carravel's services meet it. One service library for the test program,
// published as the host publishes its own, holding a platform manager whose folders and area the test
// sets, and a scripted communication object. It lives as long as the program, because the accessors
// keep what they found for that long.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/intf/net_comm_intf.h"
#include "common/tests/fake_service_library.h"
#include "host/host_state.h"
#include "host/platform_manager.h"
#include "host/plugin_protocol.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace carravel::testing {

class TestPlatformManager : public host::PlatformManager {
public:
  TestPlatformManager() : host::PlatformManager(host::HostConfig{}) {}

  void GetAreaCode(std::string& code) override { code = areaCode; }
  void GetAppCode(std::string& code) override { code = appCode; }
  // The settings files lie in the test's folder once it names one.
  void GetSettingsFile(const std::string& code, std::string& file) override {
    if (settingsFolder.empty()) return host::PlatformManager::GetSettingsFile(code, file);
    file = code.empty() ? std::string() : settingsFolder + code + ".ini";
  }
  void GetSubAppFolder(const std::string& code, std::string& folder) override {
    auto found = folders.find(code);
    folder = found == folders.end() ? std::string() : found->second;
  }
  int32_t CreatePortalUser(const std::string& mobile, int32_t flags, const std::string& displayName,
                           const std::string& loginName, int32_t kind, const std::string& password,
                           std::string& userId, std::string& options) override {
    if (portalOffline) throw rtl::Exception("portal offline");
    return host::PlatformManager::CreatePortalUser(mobile, flags, displayName, loginName, kind, password, userId,
                                                   options);
  }

  std::string areaCode = "4403";
  std::string appCode = "M7";
  std::map<std::string, std::string> folders;  // sub-application code -> folder ending in "/"
  bool portalOffline = false;
  std::string settingsFolder;
};

class FakeRequest : public rtl::InterfacedObject<common::TRequest> {
public:
  std::string GetTaskId() override { return taskId; }
  void SetTaskId(const std::string& v) override { taskId = v; }
  std::string GetSerialNo() override { return serialNo; }
  void SetSerialNo(const std::string& v) override { serialNo = v; }
  std::string GetBody() override { return body; }
  void SetBody(const std::string& v) override { body = v; }
  std::string GetReplyType() override { return type; }
  void SetReplyType(const std::string& v) override { type = v; }
  std::string GetReplyData() override { return data; }
  void SetReplyData(const std::string& v) override { data = v; }
  std::string GetErrorCode() override { return code; }
  void SetErrorCode(const std::string& v) override { code = v; }
  std::string GetErrorMessage() override { return message; }
  void SetErrorMessage(const std::string& v) override { message = v; }
  std::string GetReason() override { return reason; }
  void SetReason(const std::string& v) override { reason = v; }
  std::string GetSerialKeyName() override { return serialKeyName; }
  void SetSerialKeyName(const std::string& v) override { serialKeyName = v; }
  int32_t GetTag() override { return tag; }
  void SetTag(int32_t v) override { tag = v; }

  std::string taskId, serialNo, body, type, data, code, message, reason, serialKeyName = "yblsh";
  int32_t tag = 0;
};

// What the gateway answers to the next post.
struct ScriptedReply {
  int32_t result = common::http_post_result::kAnswered;
  std::string type = "SUCCESS";
  std::string data{};
  std::string code = "null";
  std::string message{};
  std::string error{};  // the object's error text after the post
};

// What the gateway answers to the next fetch of a late answer.
struct ScriptedFetch {
  int32_t result = 0;
  std::string data{};
  std::string code{};
  std::string error{};
};

struct SentRequest {
  std::string taskId;
  std::string body;
};

struct FetchedAnswer {
  std::string taskId;
  std::string serialNo;
};

struct PostedRequest {
  std::string taskId;
  std::string body;
  host::IProgressView* progress = nullptr;
  int32_t step = 0;
  std::string serialNo{};
  int32_t tag = 0;
  int32_t batchNo = 0;  // 0 for a plain post
};

// Answers posts from the script, in order, and moves a given progress bar by the step as the
// transport does. A post without a scripted reply fails.
class FakeNetComm : public rtl::InterfacedObject<common::INetCommIntf> {
public:
  void Reset() {
    replies.clear();
    posted.clear();
    taskUrls.clear();
    errorMsg.clear();
    onPost = nullptr;
    lastHeaders.clear();
    separate.Reset();
    raiseOnPost = nullptr;
    batches.clear();
    clearedBatches.clear();
    emptyFetches = 0;
    lastBatchNo = 0;
    refuseAsynAfter = -1;
    answerBatchLastFirst = false;
    raiseOnFetch = nullptr;
    fetchedWithOffer = false;
    sent.clear();
    sendAccepted = true;
    sendError.clear();
    refuseSendAfter = -1;
    fetched.clear();
    fetchReplies.clear();
    postedWithOffer = false;
  }

  std::string GetErrorMsg() override { return errorMsg; }
  void SetErrorMsg(const std::string& message) override { errorMsg = message; }
  void NewRequest(rtl::ComPtr<common::TRequest>& request) override { request = rtl::MakeCom<FakeRequest>(); }
  bool TestConnection() override { return false; }
  // The whole range in one step (a task answered at once), through the callback when there is one.
  int32_t HttpPost(common::TRequest* request, host::IProgressView* progress, int32_t range,
                   const common::NetCommStepCallback& onStep) override {
    posted.push_back({request->GetTaskId(), request->GetBody(), progress, range});
    posted.back().serialNo = request->GetSerialNo();
    if (onPost) onPost();
    if (raiseOnPost) throw rtl::Exception(raiseOnPost);
    if (onStep) {
      onStep(range);
    } else if (progress != nullptr) {
      progress->SetPosition(progress->GetPosition() + range);
    }
    if (replies.empty()) {
      errorMsg = "no reply scripted";
      return common::http_post_result::kFailed;
    }
    // Moved out: a sealed file's reply is megabytes.
    ScriptedReply reply = std::move(replies.front());
    replies.pop_front();
    request->SetReplyType(reply.type);
    request->SetReplyData(reply.data);
    request->SetErrorCode(reply.code);
    request->SetErrorMessage(reply.message);
    errorMsg = reply.error;
    return reply.result;
  }
  void Init() override {}
  void NewNetComm(rtl::ComPtr<common::INetCommIntf>& comm) override { comm = separate; }
  // No HTTP object here: the caller's reference stays empty.
  void NewHttpClient(rtl::ComPtr<common::IHttpClient>&) override {}
  int32_t NewBatchNo() override { return ++lastBatchNo; }
  // Records the request with its tag and answers it from the script at once; the answer waits in the
  // batch until fetched. Refused once refuseAsynAfter requests were added.
  bool AsynHttpPost(int32_t batchNo, common::TRequest* request) override {
    if (refuseAsynAfter >= 0 && static_cast<int32_t>(posted.size()) >= refuseAsynAfter) {
      errorMsg = "RequestCheck异常";
      return false;
    }
    posted.push_back({request->GetTaskId(), request->GetBody(), nullptr, 0, request->GetSerialNo(), request->GetTag(),
                      batchNo});
    ScriptedReply reply = replies.empty() ? ScriptedReply{.type = "ERROR"} : replies.front();
    if (!replies.empty()) replies.pop_front();
    request->SetReplyType(reply.type);
    request->SetReplyData(reply.data);
    request->SetErrorCode(reply.code);
    request->SetErrorMessage(reply.message);
    batches[batchNo].push_back(rtl::ComPtr<common::TRequest>(request));
    return true;
  }
  // The batch's answered requests in the order they were added (last first when asked); false when none
  // is left. raiseOnFetch stands for the transport's time-out.
  bool FetchAsynResponse(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending, int32_t) override {
    request.Reset();
    pending = 0;
    if (raiseOnFetch) throw rtl::Exception(raiseOnFetch);
    auto found = batches.find(batchNo);
    if (found == batches.end() || found->second.empty()) {
      ++emptyFetches;  // the transport would wait out its time-out here and raise
      return false;
    }
    auto& answered = found->second;
    request = answerBatchLastFirst ? answered.back() : answered.front();
    if (answerBatchLastFirst) {
      answered.pop_back();
    } else {
      answered.pop_front();
    }
    pending = static_cast<int32_t>(answered.size());
    return true;
  }
  void ClearBatchNo(int32_t batchNo) override {
    batches.erase(batchNo);
    clearedBatches.push_back(batchNo);
  }
  std::string GetResponseHeaders() override { return lastHeaders; }
  bool PlainPost(const std::string&, const std::string&, std::string& answer) override {
    answer.clear();
    return false;
  }
  bool SwitchArea(const std::string&) override { return false; }
  // Accepted while sendAccepted; the error text is sendError otherwise.
  bool asynRequestSend(const std::string& taskId, const std::string& body) override {
    sent.push_back({taskId, body});
    if (refuseSendAfter >= 0 && static_cast<int32_t>(sent.size()) > refuseSendAfter) sendAccepted = false;
    if (!sendAccepted) errorMsg = sendError;
    return sendAccepted;
  }
  // Answers from fetchReplies in order; -1 when none is scripted.
  int32_t asynRequestResponse(const std::string& taskId, const std::string& serialNo, std::string& data,
                              std::string& errorCode) override {
    fetched.push_back({taskId, serialNo});
    data.clear();
    errorCode.clear();
    if (fetchReplies.empty()) return -1;
    ScriptedFetch reply = fetchReplies.front();
    fetchReplies.pop_front();
    data = reply.data;
    errorCode = reply.code;
    errorMsg = reply.error;
    return reply.result;
  }
  std::string GetTaskURL(const std::string& taskId) override {
    auto found = taskUrls.find(taskId);
    return found == taskUrls.end() ? std::string() : found->second;
  }
  int32_t HttpPostEx(common::TRequest* request, host::IProgressView* progress, int32_t range,
                     const common::NetCommStepCallback& onStep) override {
    postedWithOffer = true;
    return HttpPost(request, progress, range, onStep);
  }
  bool FetchAsynResponseEx(int32_t batchNo, rtl::ComPtr<common::TRequest>& request, int32_t& pending,
                           int32_t timeoutMs) override {
    fetchedWithOffer = true;
    return FetchAsynResponse(batchNo, request, pending, timeoutMs);
  }

  std::deque<ScriptedReply> replies;
  std::vector<PostedRequest> posted;
  std::map<std::string, std::string> taskUrls;
  std::string errorMsg;
  std::string lastHeaders;  // the raw headers of the last reply
  rtl::ComPtr<common::INetCommIntf> separate;  // what NewNetComm hands out
  std::function<void()> onPost;       // runs at each post, after it is recorded
  const char* raiseOnPost = nullptr;  // the message of the exception every post raises
  std::map<int32_t, std::deque<rtl::ComPtr<common::TRequest>>> batches;  // answered, not yet fetched
  std::vector<int32_t> clearedBatches;
  int32_t emptyFetches = 0;  // fetches from a batch with nothing left to answer
  int32_t lastBatchNo = 0;
  int32_t refuseAsynAfter = -1;        // AsynHttpPost refuses once this many requests were posted
  bool answerBatchLastFirst = false;   // answers come back in another order than they were added
  const char* raiseOnFetch = nullptr;  // the message of the exception every batch fetch raises
  bool fetchedWithOffer = false;       // a fetch that offers to keep waiting was used
  std::vector<SentRequest> sent;       // asynRequestSend's calls
  bool sendAccepted = true;
  std::string sendError;
  int32_t refuseSendAfter = -1;        // asynRequestSend refuses once this many were accepted
  std::vector<FetchedAnswer> fetched;  // asynRequestResponse's calls
  std::deque<ScriptedFetch> fetchReplies;
  bool postedWithOffer = false;  // a post that offers to keep waiting (HttpPostEx) was used
};

class ServiceHost {
public:
  static ServiceHost& Instance() {
    static ServiceHost* host = new ServiceHost();  // never freed: the accessors hold its objects
    return *host;
  }

  // The services made from now on find their files under folder (ending in "/").
  void Prepare(const std::string& folder) {
    platform->folders = {{"M7", folder}};
    platform->areaCode = "4403";
    platform->appCode = "M7";
    platform->portalOffline = false;
    platform->settingsFolder = folder;
    comm->Reset();
    library->debugger->lines.clear();
  }

  // Error lines logged so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : library->debugger->lines) {
      if (line.kind == "ErrorW" || line.kind == "ErrorA") errors.push_back(line.text);
    }
    return errors;
  }

  rtl::ComPtr<common::testing::FakeServiceLibrary> library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
  common::testing::PublishedLibrary published{library};
  rtl::ComPtr<TestPlatformManager> platform = rtl::MakeCom<TestPlatformManager>();
  rtl::ComPtr<FakeNetComm> comm = rtl::MakeCom<FakeNetComm>();

private:
  ServiceHost() {
    host::HostState::Instance().SetCurSubAppCode("M7");
    library->instances[{host::IPlatformManager::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IPlatformManager*>(platform.Get()));
    library->instances[{common::INetCommIntf::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::INetCommIntf*>(comm.Get()));
  }
};

// A new service object of the class, as the service library makes it.
template <rtl::Interface I>
rtl::ComPtr<I> CreateService(const host::ServiceClassRef& serviceClass) {
  rtl::ComPtr<rtl::IInterface> object(serviceClass.Create());
  return object.As<I>();
}

}  // namespace carravel::testing
