/*
 * Answers each getter from one copy of the settings taken at construction, so reads through the
 * interface agree with each other.
 */
#pragma once
// A snapshot of the host's proxy settings handed to the transport.

#include "host/proxy_params_intf.h"
#include "host/proxy_settings.h"
#include "rtl/interfaced_object.h"

namespace host {

class ProxyParams : public rtl::InterfacedObject<IProxyParams> {
public:
  explicit ProxyParams(ProxySettings settings) : settings_(std::move(settings)) {}

  int32_t GetFlag() override { return settings_.flag; }
  bool GetUseProxy() override { return settings_.useProxy; }
  int32_t GetKind() override { return settings_.kind; }
  void GetPassword(std::string& password) override { password = settings_.password; }
  int32_t GetPort() override { return settings_.port; }
  void GetHost(std::string& host) override { host = settings_.host; }
  void GetUserName(std::string& userName) override { userName = settings_.userName; }

private:
  // Const, so no getter can alter it; changed host settings reach a reader only through a new
  // object built from them.
  const ProxySettings settings_;
};

}  // namespace host
