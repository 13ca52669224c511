#pragma once
// The methods the child serves, by their full name "object.method". Each takes the request's payload
// (the bytes after the header) and gives the reply's payload or an error. Add a method with Add.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "wire_codec.h"

namespace brannoch {

struct MethodOutcome {
  int32_t errorCode = 0;
  std::string errorText;  // our text; sent in the pipe's 8-bit encoding
  std::string payload;    // the reply's record, encoded
  std::optional<WireRecord> record;  // or the record itself, encoded with the reply (a large body once)
  bool exitAfterReply = false;
};

using PipeMethod = std::function<MethodOutcome(std::string_view payload)>;

class MethodTable {
public:
  void Add(const std::string& name, PipeMethod method);
  // Unknown names give -100.
  MethodOutcome Call(const std::string& name, std::string_view payload) const;

private:
  std::map<std::string, PipeMethod> methods_;
};

constexpr int32_t kUnknownMethod = -100;

// Requests of the child to its parent (kind 1) while a method runs; their replies are not waited for.
// The session binds the sender; unbound, notes are dropped.
class PipeNotifier {
public:
  using Sender = std::function<void(const std::string& method, const std::string& payload)>;
  void Bind(Sender sender) { sender_ = std::move(sender); }
  void Notify(const std::string& method, const std::string& payload) const {
    if (sender_) sender_(method, payload);
  }

private:
  Sender sender_;
};

// "sys.exitApp" and "RSAPrc.RSAStringEncrypt".
MethodTable StandardMethods();

}  // namespace brannoch
