#pragma once
// The task table: every gateway task id with its relative URL and, for tasks the gateway answers later,
// how long to wait, how often to ask and which feedback URL to ask. It ships DES-stored (des_crypt_file.h)
// as "AppComs\Task\Task.xml" of the sub-application's folder, under a key kept scrambled in the plug-in's
// settings ([Transport] TaskTableKey, decoded by the host's base functions).
//
// Plain form: any root element; each child that is no comment is one task with the elements TaskID,
// Describe, Request/URL and an optional AutoResponse (Delay, Attempt, Interval, URL).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace carravel {

// A URL and its four coding words, in the order the HTTP object takes them.
struct TRequestInfo {
  std::string url;  // relative to the base URL, no leading "/"
  std::string responseZip;
  std::string responseEncryption;
  std::string requestEncryption;
  std::string requestZip;
};

struct TAutoRepInfo {
  int32_t delay = 0;     // ms before the first feedback request
  int32_t attempt = 0;   // number of feedback requests
  int32_t interval = 0;  // ms between feedback requests
  TRequestInfo request;  // the feedback URL
};

struct TTaskInfo {
  std::string taskId;
  std::string describe;
  TRequestInfo request;
  bool autoResponse = false;
  TAutoRepInfo autoRep;  // zero and empty without autoResponse
  std::string reserved;  // cleared by the loader, filled by nothing
};

inline constexpr int32_t kDefaultFeedbackDelay = 2000;
inline constexpr int32_t kDefaultFeedbackAttempts = 3;
inline constexpr int32_t kDefaultFeedbackInterval = 2000;

class TTaskObj {
public:
  // Reads the stored file. A missing file raises "缺少关键文件：" + path, a digest or decryption failure
  // "解密" + path + "异常"; both are logged first. Malformed XML is logged, keeping what was read.
  void Load(const std::string& path, const std::string& keyText);
  // The plain XML; a parse failure logs "[TNetCommBase.Init]异常：" + reason and keeps the tasks read.
  void LoadXml(std::string_view xml);

  // The task of that id (ASCII case ignored); the first of two with one id wins.
  bool Find(std::string_view taskId, TTaskInfo& task) const;
  size_t Count() const { return tasks_.size(); }

private:
  void Add(TTaskInfo task);

  std::vector<TTaskInfo> tasks_;
  std::unordered_map<std::string, size_t> index_;  // upper-case id -> first position
};

// The process's table, loaded on first use from the sub-application folder; a load that raises leaves
// no table behind, so the next call loads again. Main thread only.
const TTaskObj& SharedTaskTable();
// Drops the process's table (the plug-in's finalisation, and tests).
void FreeSharedTaskTable();

// The decoded key of the stored table: [Transport] TaskTableKey of the plug-in's settings through the
// host's stored-text decoding; raises when it is missing or does not decode.
std::string TaskTableKey();

}  // namespace carravel
