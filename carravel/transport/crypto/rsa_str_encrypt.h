#pragma once
// TRSAStrEncrypt: RSA encryption of texts in a child process of its own, which holds the key.

#include <string>

#include "carravel/transport/pipe/base_pipe_svr_deal.h"

namespace carravel {

constexpr uint32_t kRSAEncryptTimeoutMs = 50000;

class TRSAStrEncrypt : public TBasePipeSvrDeal, public PipeCallable {
public:
  explicit TRSAStrEncrypt(void* owner = nullptr);

  // The text's 8-bit bytes encrypted by the child (Base64 lines). False after a time-out, a failed send
  // or an error reply; a child that cannot be started raises.
  bool RSAStringEncrypt(const std::string& text, std::string& encrypted);

  const PipeClass& Class() const override;

protected:
  std::string ClassName() const override { return "TRSAStrEncrypt"; }
};

}  // namespace carravel
