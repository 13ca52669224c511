#pragma once
// The host's proxy settings as the transport reads them, in the order of their operations.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace host {

// Kinds of proxy.
constexpr int32_t kProxyHttp = 0;
constexpr int32_t kProxySocks4 = 1;
constexpr int32_t kProxySocks5 = 2;

struct IProxyParams : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{95AEA975-F690-484A-BCCA-0CD125BC8594}");

  // A flag callers only compare, to notice that the settings changed.
  virtual int32_t GetFlag() = 0;                          // 1
  virtual bool GetUseProxy() = 0;                         // 2
  virtual int32_t GetKind() = 0;                          // 3 kProxyHttp, kProxySocks4 or kProxySocks5
  virtual void GetPassword(std::string& password) = 0;    // 4
  virtual int32_t GetPort() = 0;                          // 5
  virtual void GetHost(std::string& host) = 0;            // 6
  virtual void GetUserName(std::string& userName) = 0;    // 7
};

}  // namespace host
