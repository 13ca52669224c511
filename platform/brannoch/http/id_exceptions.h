#pragma once
// Failures of the HTTP client, one class per kind, so that callers tell them apart by class (and, where
// the kind only shows in the text, by the message texts the original client library raised).
// EIdCouldNotConnect is an EIdSocketError, and the SOCKS refusals are EIdSocksErrors: a caller sorting
// failures by kind tests the narrower class first.

#include <string>

#include "rtl/exception.h"

namespace brannoch {

class EIdException : public rtl::Exception {
public:
  using Exception::Exception;
};

// The server closed the connection before the answer was complete (or gave none).
class EIdConnClosedGracefully : public EIdException {
public:
  EIdConnClosedGracefully() : EIdException("Connection Closed Gracefully.") {}
};

// The connection was closed on this side (Disconnect from an event handler) while a request ran.
class EIdClosedSocket : public EIdException {
public:
  EIdClosedSocket() : EIdException("Disconnected.") {}
};

// Nothing arrived for the read time-out.
class EIdReadTimeout : public EIdException {
public:
  EIdReadTimeout() : EIdException("Read timed out.") {}
};

// A body kept in memory grew past rtl::kMaxOutsideBytes; the child answers it with kBodyTooLargeCode.
class EIdBodyTooLarge : public EIdException {
public:
  EIdBodyTooLarge();
};
inline constexpr int kBodyTooLargeCode = -3;

// The connection (with its proxy hand-shake) was not made within the connect time-out.
class EIdConnectTimeout : public EIdException {
public:
  EIdConnectTimeout() : EIdException("Connect timed out.") {}
};

// A socket failure with its Windows socket error number: "Socket Error # 10054\r\nConnection reset by peer."
class EIdSocketError : public EIdException {
public:
  explicit EIdSocketError(int lastError);
  int LastError() const { return lastError_; }

private:
  int lastError_;
};

// The server (or proxy) could not be reached: refused, unknown host, no route.
class EIdCouldNotConnect : public EIdSocketError {
public:
  using EIdSocketError::EIdSocketError;
};

// A SOCKS proxy failed the hand-shake; the message says how.
class EIdSocksError : public EIdException {
public:
  using EIdException::EIdException;
};

// The SOCKS 5 server refused the connection to the target.
class EIdSocksServerConnectionRefusedError : public EIdSocksError {
public:
  EIdSocksServerConnectionRefusedError() : EIdSocksError("Connection refused.") {}
};

// The SOCKS 5 server did not accept the target's address.
class EIdSocksServerAddressError : public EIdSocksError {
public:
  EIdSocksServerAddressError() : EIdSocksError("Address type not supported.") {}
};

// The TLS hand-shake failed, the peer's certificate included: "Error connecting with SSL." and the reason.
class EIdOSSLConnectError : public EIdException {
public:
  using EIdException::EIdException;
};

// An answer with a status the request does not accept (400 and above; 3xx not followed). The message is
// the status line; ErrorMessage the answer's body.
class EIdHTTPProtocolException : public EIdException {
public:
  EIdHTTPProtocolException(int errorCode, const std::string& statusLine, std::string errorMessage)
      : EIdException(statusLine), errorCode_(errorCode), errorMessage_(std::move(errorMessage)) {}
  int ErrorCode() const { return errorCode_; }
  const std::string& ErrorMessage() const { return errorMessage_; }

private:
  int errorCode_;
  std::string errorMessage_;
};

// The text of a Windows socket error number, as the client library's messages give it ("Connection refused.").
std::string SocketErrorText(int lastError);

}  // namespace brannoch
