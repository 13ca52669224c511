#pragma once
// Where the QR-code page gets its codes and their scan state: two gateway tasks of our own, "dkdj/dl/ewmhq"
// (a new code for a method: its id and PNG picture, Base64) and "dkdj/dl/ewmzt" (the state of a code:
// -1 failed, 0 confirmed, 3 scanned, 4 cancelled by the user, other values waiting). Tests put a source
// of their own in the gateway's place.

#include <cstdint>
#include <string>

namespace ostrane {

struct TQrCode {
  std::string id;
  std::string png;  // the picture's bytes
};

class IQrCodeSource {
public:
  virtual ~IQrCodeSource() = default;
  // False with the error text when no code was issued.
  virtual bool Issue(int32_t method, const std::string& djxh, const std::string& nsrsbh, TQrCode& code,
                     std::string& error) = 0;
  // The code's scan state; -1 when it cannot be had.
  virtual int32_t State(const std::string& codeId) = 0;
};

// The gateway's unless a test set one.
IQrCodeSource& QrCodeSource();
// Null puts the gateway's back.
void SetQrCodeSource(IQrCodeSource* source);

}  // namespace ostrane
