#pragma once
// The posts of a run as they went over the wire, posted again by libcurl alone: each decoded body coded
// again by the post's own coding words (gzip, then AES-128-CBC and Base64, the gateway's codings being the
// client's), sent with the headers the client wrote, to the same simulator over TLS verified against its
// authority, one connection kept for all of them, as the child keeps its own.

#include <curl/curl.h>
#include <strings.h>
#include <time.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "demo_gateway.h"
#include "rtl/base64.h"

struct WirePost {
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int status = 0;          // what the simulator answered in the run
  bool sameLength = true;  // the body coded again is as long as the one the client sent
  bool hasContentType = false;
};

namespace wire_posts {

inline bool NamedAs(const std::string& name, const char* expected) { return strcasecmp(name.c_str(), expected) == 0; }

// libcurl writes these itself for the body and connection it sends.
inline bool CurlWrites(const std::string& name) {
  return NamedAs(name, "Host") || NamedAs(name, "Content-Length") || NamedAs(name, "Connection") ||
         NamedAs(name, "Transfer-Encoding") || NamedAs(name, "Expect");
}

inline std::string HeaderOf(const gateway::ReceivedPost& post, const char* name) {
  for (const auto& [key, value] : post.headers) {
    if (NamedAs(key, name)) return value;
  }
  return {};
}

inline size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace wire_posts

// The posts from the n-th on as the client sent them; posts of an application the gateway does not know
// are left out (their bodies cannot be coded again).
inline std::vector<WirePost> WirePostsOf(const DemoGateway& gateway, size_t from = 0) {
  std::vector<WirePost> wire;
  const std::vector<gateway::ReceivedPost> posts = gateway.Posts();
  for (size_t i = from; i < posts.size(); ++i) {
    const gateway::ReceivedPost& post = posts[i];
    const gateway::AesKey128* key = gateway.AesKeyOf(post.appId);
    if (key == nullptr) continue;
    WirePost sent{post.path, {}, post.plainBody, post.status};
    if (wire_posts::NamedAs(wire_posts::HeaderOf(post, "REQ-ZIP"), "GZIP")) sent.body = gateway::Gzip(sent.body);
    if (wire_posts::NamedAs(wire_posts::HeaderOf(post, "REQ-ENCRYPTION"), "AES")) {
      sent.body = rtl::Base64Encode(gateway::AesEncrypt(sent.body, *key));
    }
    for (const auto& header : post.headers) {
      if (!wire_posts::CurlWrites(header.first)) sent.headers.push_back(header);
    }
    sent.hasContentType = !wire_posts::HeaderOf(post, "Content-Type").empty();
    const std::string length = wire_posts::HeaderOf(post, "Content-Length");
    sent.sameLength = length.empty() || length == std::to_string(sent.body.size());
    wire.push_back(std::move(sent));
  }
  return wire;
}

struct WireTimes {
  double wallSeconds = 0;
  double cpuSeconds = 0;  // this thread's: libcurl's work, not the simulator's
  int sameStatus = 0;     // posts answered with the HTTP status of the run
};

// Posts every one in order to the gateway with one libcurl handle.
inline WireTimes PostWithCurl(const DemoGateway& gateway, const std::vector<WirePost>& posts) {
  WireTimes times;
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_CAINFO, gateway.CaFile().c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, wire_posts::Discard);
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = wire_posts::ThreadCpuSeconds();
  for (const WirePost& post : posts) {
    // No "100 Continue" and no content type of libcurl's own: only what the client wrote.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    if (!post.hasContentType) headers = curl_slist_append(headers, "Content-Type:");
    for (const auto& [name, value] : post.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    const std::string url = gateway.Url(post.path);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
    long status = 0;
    if (curl_easy_perform(easy) == CURLE_OK && curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
        status == post.status) {
      ++times.sameStatus;
    }
    curl_slist_free_all(headers);
  }
  times.cpuSeconds = wire_posts::ThreadCpuSeconds() - cpuStart;
  times.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  curl_easy_cleanup(easy);
  return times;
}
