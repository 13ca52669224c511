/*
 * Finds a method's handler by its full name and runs it on the request's payload. Handlers report
 * failure through the code and text of their MethodOutcome. StandardMethods fills a table with the
 * two built-in handlers, and further ones can be added to the table it returns.
 */
#include "method_table.h"

#include "rsa_encryptor.h"
#include "wire_codec.h"

namespace brannoch {

namespace {

constexpr int32_t kEncryptionFailed = -1;
constexpr int32_t kBadRequest = -2;

std::string EmptyContent() {
  std::string out;
  AppendRecord(out, WireRecord::Empty(kContentLayout));
  return out;
}

MethodOutcome ExitApp(std::string_view) {
  MethodOutcome outcome;
  outcome.payload = EmptyContent();
  outcome.exitAfterReply = true;
  return outcome;
}

// The request's RSA record carries the plain text in its second slot; the reply's the Base64 cipher.
MethodOutcome RsaStringEncrypt(std::string_view payload) {
  MethodOutcome outcome;
  size_t offset = 0;
  // Offset 0 is the start of the record, because the message header has already been taken off the
  // payload.
  std::optional<WireRecord> request = TakeRecord(payload, &offset, kRsaLayout);
  if (!request) {
    outcome.errorCode = kBadRequest;
    outcome.errorText = "请求数据无效";
    return outcome;
  }
  std::string encrypted;
  std::string reason;
  if (!RsaEncryptToBase64(PublicKeyFile(), request->texts[1], &encrypted, &reason)) {
    outcome.errorCode = kEncryptionFailed;
    outcome.errorText = "RSA加密失败：" + reason;
    return outcome;
  }
  WireRecord reply = WireRecord::Empty(kRsaLayout);
  reply.texts[1] = std::move(encrypted);
  AppendRecord(outcome.payload, reply);
  return outcome;
}

}  // namespace

// Adding a name a second time replaces its earlier method.
void MethodTable::Add(const std::string& name, PipeMethod method) { methods_[name] = std::move(method); }

MethodOutcome MethodTable::Call(const std::string& name, std::string_view payload) const {
  auto found = methods_.find(name);
  if (found == methods_.end()) {
    MethodOutcome outcome;
    outcome.errorCode = kUnknownMethod;
    outcome.errorText = "未实现方法：" + name;
    // An unknown name is still answered with an empty content record, whereas a failed
    // RsaStringEncrypt leaves its payload empty.
    outcome.payload = EmptyContent();
    return outcome;
  }
  return found->second(payload);
}

MethodTable StandardMethods() {
  MethodTable table;
  table.Add("sys.exitApp", &ExitApp);
  table.Add("RSAPrc.RSAStringEncrypt", &RsaStringEncrypt);
  return table;
}

}  // namespace brannoch
