/*
 * Stands in for the network: synchronous and batch posts all end in Answer, which records the
 * post, takes the next scripted answer for the URL's path and sets the last error when that answer
 * is a failure. A synchronous post hands the reply straight back, while a batch post queues it in
 * inFlight until FetchJsonData collects it. A test fills the script first, runs the code under
 * test, then reads the public fields, which hold all the state. The script is used up as posts are
 * made, so their order decides who gets which answer.
 */
#pragma once
// Test support: an HTTP object whose gateway answers come from a script, per URL path and in order, and
// which records every post with the virtual time it was made at. Its batch engine answers the requests
// of a batch in the order they were posted. Settings the communication object does not use answer
// defaults.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "common/intf/http_client_intf.h"
#include "rtl/clock.h"
#include "rtl/interfaced_object.h"

namespace carravel::testing {

// One scripted answer: a reply text, or a failed post with the object's error text.
struct HttpAnswer {
  // False makes the post fail; error then becomes the object's last error text.
  bool posted = true;
  std::string reply{};
  std::string error{};
};

inline HttpAnswer Reply(std::string text) { return HttpAnswer{true, std::move(text), ""}; }
// Without an argument the failure has an empty error text, which differs from running out of
// script, where the text names the path.
inline HttpAnswer PostFails(std::string error = "") { return HttpAnswer{false, "", std::move(error)}; }

// One entry for each post made, including those that failed.
struct HttpPostRecord {
  std::string url;
  std::string body;
  uint64_t at = 0;        // tick count of the post
  std::string coding;     // the coding words set then, joined by ","
  int32_t batchNo = -1;   // -1: a synchronous post
};

class FakeHttpClient : public rtl::InterfacedObject<common::IHttpClient> {
public:
  // The path of a URL: from the first "/" after the host (the base URL's two forms give the same path).
  static std::string PathOf(const std::string& url) {
    const size_t scheme = url.find("://");
    // The search starts after "://" so that its own slashes are not taken for the path: with a
    // four-letter scheme the mark is at 4 and the search begins at 7. Without a scheme it begins
    // at 0. A URL with no slash left gives "", and a query string stays part of the path.
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? "" : url.substr(slash);
  }

  // The answers to posts of the URL path, in order.
  void Script(const std::string& path, std::vector<HttpAnswer> answers) {
    // Appends, so a second call for the same path continues the queue instead of replacing it.
    for (auto& answer : answers) script[path].push_back(std::move(answer));
  }
  // The paths posted to, in order.
  std::vector<std::string> PostedPaths() const {
    std::vector<std::string> paths;
    // Synchronous and batch posts are listed together; batchNo in posts tells them apart.
    for (const auto& post : posts) paths.push_back(PathOf(post.url));
    return paths;
  }

  int32_t GetLastErrorCode() override { return lastErrorCode; }
  std::string GetLastErrorText() override { return lastErrorText; }
  void SetLastErrorCode(int32_t value) override { lastErrorCode = value; }
  void SetLastErrorText(const std::string& value) override { lastErrorText = value; }
  // The only reset of the last error here: a successful post leaves the values of an earlier
  // failure in place.
  void ClearLastError() override {
    lastErrorCode = 0;
    lastErrorText.clear();
  }
  bool GetProxyEnabled() override { return proxyEnabled; }
  void SetProxyEnabled(bool value) override { proxyEnabled = value; }
  bool GetUseSSL() override { return useSsl; }
  void SetUseSSL(bool value) override { useSsl = value; }
  uint8_t GetSSLMethod() override { return sslMethod; }
  void SetSSLMethod(uint8_t value) override { sslMethod = value; }
  void SetProxy(uint8_t kind, const std::string& host, int32_t port, int32_t, const std::string& user,
                const std::string& password) override {
    // Setting a proxy also switches it on, so a test sees proxyEnabled true without a call of
    // SetProxyEnabled.
    proxyEnabled = true;
    // Flattened to one text for a single comparison: kind 1, host h, port 80, user u and password
    // p give "1 h:80 u/p". The unnamed number is not recorded.
    proxy = std::to_string(kind) + " " + host + ":" + std::to_string(port) + " " + user + "/" + password;
  }
  bool Init() override {
    // Counted so that a test can tell how often the object was initialised.
    ++inits;
    return true;
  }
  bool TestConnection(const std::string& url) override {
    // The test succeeds whatever the URL and takes nothing from the script; only the URL is kept.
    testedUrls.push_back(url);
    return true;
  }
  bool PostText(const std::string& url, const std::string& body, std::string& answer) override {
    // Shares the script and the record with PostByJson, so a text post uses up an answer of its
    // path too.
    return Answer(url, body, -1, answer);
  }
  void SetCoding(const std::string& responseZip, const std::string& responseEncryption,
                 const std::string& requestEncryption, const std::string& requestZip) override {
    // Stays in force until the next call, and each post copies the value it finds. The order is
    // response zip, response encryption, request encryption, request zip, as in TRequestInfo.
    coding = responseZip + "," + responseEncryption + "," + requestEncryption + "," + requestZip;
  }
  bool PostByJson(const std::string& url, const std::string& body, std::string& reply, bool) override {
    return Answer(url, body, -1, reply);
  }
  // Numbers start at 1 and are not reused, so a batch number differs from the -1 of synchronous
  // posts.
  int32_t NewBatchNo() override { return ++lastBatchNo; }
  bool FetchData(int32_t, rtl::Stream&, int32_t, std::string&, int32_t&, int32_t&) override { return false; }
  // Only notes the number: requests of the batch stay in inFlight and can still be fetched.
  void ClearBatch(int32_t batchNo) override { clearedBatches.push_back(batchNo); }
  // The answer is taken from the script when the request is posted, not when it is fetched. A
  // failed post returns 0 and queues nothing, though it is still recorded in posts; handles start
  // at 1, so 0 cannot be a real one.
  int32_t AsynPostByJson(int32_t batchNo, const std::string& url, const std::string& body) override {
    std::string reply;
    if (!Answer(url, body, batchNo, reply)) return 0;
    inFlight.push_back({batchNo, ++lastHandle, reply});
    return lastHandle;
  }
  // The batch's oldest request in flight; pending := those of the batch still in flight.
  bool FetchJsonData(int32_t batchNo, std::string& reply, int32_t& pending, int32_t& requestHandle, bool,
                     int32_t) override {
    // Other batches' requests are skipped and keep their places, so batches can be fetched
    // alternately.
    for (auto it = inFlight.begin(); it != inFlight.end(); ++it) {
      if (it->batchNo != batchNo) continue;
      reply = it->reply;
      requestHandle = it->handle;
      // Reply and handle are copied before this, because erasing invalidates the iterator.
      inFlight.erase(it);
      // Counted after the erase, so the fetched request is left out: a batch of three reports 2, 1
      // and then 0.
      pending = InFlightOf(batchNo);
      return true;
    }
    // Nothing in flight for the batch: returns at once without waiting and leaves the output
    // arguments as they were.
    return false;
  }
  void GetResponseHeaders(std::string& text) override { text = "HTTP/1.1 200 OK"; }

  int32_t InFlightOf(int32_t batchNo) const {
    int32_t count = 0;
    for (const auto& request : inFlight) count += request.batchNo == batchNo ? 1 : 0;
    return count;
  }

  // Not used by the communication object.
  int32_t GetVerifyDepth() override { return 0; }
  int32_t GetUserValue() override { return 0; }
  std::string GetHost() override { return ""; }
  bool GetFailIfNoPeerCert() override { return false; }
  common::THttpWorkNotify GetOnWork() override { return {}; }
  std::string GetPassword() override { return ""; }
  int32_t GetPort() override { return 0; }
  uint8_t GetProxyKind() override { return 0; }
  std::string GetProxyPassword() override { return ""; }
  int32_t GetProxyPort() override { return 0; }
  std::string GetProxyHost() override { return ""; }
  std::string GetProxyUser() override { return ""; }
  std::string GetRootCertFile() override { return ""; }
  int32_t GetTimeout() override { return 0; }
  std::string GetURL() override { return ""; }
  std::string GetUserText() override { return ""; }
  std::string GetCertFile() override { return ""; }
  std::string GetKeyFile() override { return ""; }
  std::string GetUserName() override { return ""; }
  bool GetVerifyClientOnce() override { return false; }
  bool GetVerifyPeer() override { return false; }
  std::string GetRequestHeaders() override { return ""; }
  int32_t GetResponseCode() override { return 0; }
  std::string GetResponseText() override { return ""; }
  std::string GetTempFolder() override { return ""; }
  std::string GetDownloadFile() override { return ""; }
  bool GetDeleteTempFiles() override { return false; }
  bool GetConnected() override { return false; }
  bool GetResume() override { return false; }
  std::string GetExtraText() override { return ""; }
  void SetVerifyDepth(int32_t) override {}
  void SetUserValue(int32_t) override {}
  void SetHost(const std::string&) override {}
  void SetFailIfNoPeerCert(bool) override {}
  void SetOnWork(const common::THttpWorkNotify&) override {}
  void SetPassword(const std::string&) override {}
  void SetPort(int32_t) override {}
  void SetProxyKind(uint8_t) override {}
  void SetProxyPassword(const std::string&) override {}
  void SetProxyPort(int32_t) override {}
  void SetProxyHost(const std::string&) override {}
  void SetProxyUser(const std::string&) override {}
  void SetRootCertFile(const std::string&) override {}
  void SetTimeout(int32_t) override {}
  void SetURL(const std::string&) override {}
  void SetCertFile(const std::string&) override {}
  void SetKeyFile(const std::string&) override {}
  void SetUserText(const std::string&) override {}
  void SetUserName(const std::string&) override {}
  void SetVerifyClientOnce(bool) override {}
  void SetVerifyPeer(bool) override {}
  void SetRequestHeaders(const std::string&) override {}
  void SetTempFolder(const std::string&) override {}
  void SetDeleteTempFiles(bool) override {}
  void SetResume(bool) override {}
  void SetExtraText(const std::string&) override {}
  // This factory and the next two return empty pointers, so code that dereferences their results
  // cannot run against this object.
  rtl::ComPtr<common::IFormDataEncoder> NewFormEncoder() override { return {}; }
  rtl::ComPtr<common::IFormDataDecoder> NewFormDecoder() override { return {}; }
  rtl::ComPtr<common::IJWHttpResponse> NewResponse() override { return {}; }
  void SetConnection(const std::string&, const std::string&, const std::string&, const std::string&, int32_t, int32_t) override {}
  bool TestURL() override { return false; }
  bool Post2(const std::string&, const std::string&, bool, const std::string&) override { return false; }
  bool Post2ToURL(const std::string&, bool) override { return false; }
  bool PostForm(const std::string&, common::IFormDataEncoder*, bool, common::IResponseData*) override { return false; }
  bool PostFormToURL(common::IFormDataEncoder*, common::IResponseData*, bool) override { return false; }
  bool Get(const std::string&, const std::string&) override { return false; }
  bool GetFromURL(const std::string&) override { return false; }
  void Interrupt(bool) override {}
  void ResetSettings() override {}
  void UseShortTimeout() override {}
  void UseNormalTimeout() override {}
  std::string GetSequenceId() override { return ""; }
  void SetSequenceId(const std::string&) override {}
  std::string GetLastSequenceId() override { return ""; }
  void SetLastSequenceId(const std::string&) override {}
  bool PostByWinInet(const std::string&, const std::string&, std::string&) override { return false; }

  // A batch post that was accepted but not yet fetched, with its reply already settled.
  struct InFlight {
    int32_t batchNo;
    int32_t handle;
    std::string reply;
  };

  // Remaining answers by URL path, the next one at the front. A test can check for leftovers here.
  std::map<std::string, std::deque<HttpAnswer>> script;
  std::vector<HttpPostRecord> posts;
  // Kept in posting order across all batches, which is what makes FetchJsonData return the oldest
  // first.
  std::deque<InFlight> inFlight;
  std::vector<int32_t> clearedBatches;
  std::vector<std::string> testedUrls;
  std::string coding;
  std::string proxy;
  std::string lastErrorText;
  int32_t lastErrorCode = 0;
  int32_t inits = 0;
  int32_t lastBatchNo = 0;
  int32_t lastHandle = 0;
  bool proxyEnabled = false;
  bool useSsl = false;
  uint8_t sslMethod = 0;

private:
  // The next scripted answer of the URL's path; none left fails the post.
  bool Answer(const std::string& url, const std::string& body, int32_t batchNo, std::string& reply) {
    // Recorded before the script is consulted, so failed and unscripted posts appear too. The time
    // comes from the rtl clock, and coding is what SetCoding left last.
    posts.push_back({url, body, rtl::CurrentClock().TickCount64(), coding, batchNo});
    // operator[] adds an empty queue for a path not scripted, which then counts as having no
    // answers left.
    std::deque<HttpAnswer>& answers = script[PathOf(url)];
    // Copied out of the queue, since the pop on the next line destroys the front element.
    HttpAnswer answer = answers.empty() ? PostFails("no answer scripted for " + PathOf(url)) : answers.front();
    if (!answers.empty()) answers.pop_front();
    // Written on failure as well: an answer made by PostFails clears the caller's reply text.
    reply = answer.reply;
    if (!answer.posted) {
      lastErrorCode = 1;
      lastErrorText = answer.error;
    }
    return answer.posted;
  }
};

}  // namespace carravel::testing
