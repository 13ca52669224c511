#pragma once
// The socket handlers a client is given: a plain one, and the TLS one with its options. Either may carry
// SOCKS settings (the transparent proxy). They hold settings only; the client makes the connection.

#include <functional>
#include <memory>
#include <string>

namespace brannoch {

enum class TSocksVersion { svNoSocks, svSocks4, svSocks4A, svSocks5 };
enum class TSocksAuthentication { saNoAuthentication, saUsernamePassword };

class TIdSocksInfo {
public:
  TSocksVersion Version = TSocksVersion::svNoSocks;
  std::string Host;
  int Port = 1080;
  std::string Username;
  std::string Password;
  TSocksAuthentication Authentication = TSocksAuthentication::saNoAuthentication;

  bool Enabled() const { return Version != TSocksVersion::svNoSocks && !Host.empty(); }
};

class TIdIOHandlerSocket {
public:
  virtual ~TIdIOHandlerSocket() = default;
  virtual const char* ClassName() const { return "TIdIOHandlerSocket"; }
  // SOCKS settings; none when nullptr.
  std::shared_ptr<TIdSocksInfo> TransparentProxy;
};

// The TLS methods of the settings. Whatever is chosen, the connection offers TLS 1.2 or newer only; the
// method is kept for those who read it (it picks the child-process path).
enum class TIdSSLVersion { sslvSSLv2, sslvSSLv23, sslvSSLv3, sslvTLSv1 };

// Verify-mode bits. The peer and its host name are verified whatever they say.
enum TIdSSLVerifyMode : int { sslvrfPeer = 1, sslvrfFailIfNoPeerCert = 2, sslvrfClientOnce = 4 };

class TIdSSLOptions {
public:
  TIdSSLVersion Method = TIdSSLVersion::sslvSSLv2;
  int VerifyMode = 0;
  int VerifyDepth = 0;
  std::string RootCertFile;  // PEM roots to verify the peer against; the system's roots when empty
  std::string CertFile;      // client certificate (PEM), none when empty
  std::string KeyFile;       // its private key (PEM)
};

class TIdSSLIOHandlerSocketOpenSSL : public TIdIOHandlerSocket {
public:
  const char* ClassName() const override { return "TIdSSLIOHandlerSocketOpenSSL"; }
  TIdSSLOptions SSLOptions;
  // Asked for the password of KeyFile.
  std::function<void(std::string& password)> OnGetPassword;
};

}  // namespace brannoch
