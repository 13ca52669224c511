#pragma once
// What the simulated gateway answers a task's URL with, one scripted step per post, in order: a reply
// of the five members, possibly spoiled on its way out (a fault), possibly handed out late through the
// task's feedback URL after some "10042" answers. The last step of a URL stands for every later post.

#include <functional>
#include <map>
#include <string>

namespace gateway {

// {"type", "data", "errorCode", "errorMessage", "reason"}; data is JSON text ("null", "\"text\"", "{...}").
struct GatewayAnswer {
  std::string type = "SUCCESS";
  std::string data = "null";
  std::string errorCode;
  std::string errorMessage;
  std::string reason;
};

// An answer of an expired login: "ERROR" with code "19008" or "19009".
GatewayAnswer ExpiredLoginAnswer(const std::string& code = "19008");
// The answer of a late reply's first post and of its early polls: "SUCCESS" with code "10042".
GatewayAnswer NotYetAnswer();

// Makes a step's answer from the body of the post it answers, starting from the scripted answer.
using AnswerMaker = std::function<GatewayAnswer(const std::string& plainBody, const GatewayAnswer& scripted)>;

enum class Fault {
  kNone,
  kSlowReply,        // the coded reply after delayMs
  kDroppedConnection,  // half the coded reply, then the connection closes
  kHttpStatus,       // httpStatus with the answer's errorMessage as plain text
  kNotJson,          // the coding is right, the text inside is no JSON
  kNotQuoted,        // the Base64 text without its quotes
  kBadBase64,        // quotes around text that is no Base64
  kPartialAesBlock,  // a cipher text that ends inside a block
  kWrongKey,         // enciphered under another key
  kTruncatedGzip,    // the gzip member cut short, then enciphered
  kDeepJson,         // the coding is right, the answer's data is arrays nested 100,000 deep
  kOversizedBody,    // a chunked body of filler longer than a client may hold in memory
  kDrip,             // the coded reply, chunked, one byte every delayMs
};

struct ScriptStep {
  GatewayAnswer answer;
  Fault fault = Fault::kNone;
  int delayMs = 0;        // kSlowReply, kDrip
  int httpStatus = 500;   // kHttpStatus
  // Not empty: the post is answered "10042" and the answer comes from this feedback URL, after `polls`
  // feedback posts answered "10042" too. Feedback posts are told apart by their "yblsh".
  std::string feedbackPath;
  int polls = 0;
  // Not empty: the step answers only posts whose body holds these members with these texts. The steps of
  // one such condition answer in turn apart from the URL's other steps (its last one stays); a post that
  // meets no condition gets the steps without one.
  std::map<std::string, std::string> when;
  // True: a send-and-fetch pair. The post (the send) is answered "10042" and this step's reply goes to
  // the fetches of the send's "yblsh", posted to feedbackPath or, when that is empty, to the task URL
  // itself, after `polls` fetches answered "10042" (every fetch is, when neverAnswered).
  bool sendAndFetch = false;
  bool neverAnswered = false;
  // Set: the answer is made when the post comes, from its body (an uploaded file sealed, a document
  // rendered); a late answer keeps what its post made.
  AnswerMaker makeAnswer;
};

}  // namespace gateway
