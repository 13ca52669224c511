#pragma once
// A request to the gateway and, once posted, its reply: the communication object (net_comm_intf.h)
// creates it empty, the caller fills task id and body, posting fills the reply fields.
// Every field is read and written by a pair of operations, reader first, in this order.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace common {

struct TRequest : rtl::IInterface {
  // Callers never ask an object for this interface; the identifier only lets implementations answer
  // QueryInterface like every other interface of the system.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E47E1F83-DFC6-44BD-9C65-A3CF154688E1}");

  virtual std::string GetTaskId() = 0;                          // 1
  virtual void SetTaskId(const std::string& taskId) = 0;        // 2
  // The serial number; a follow-up of a late answer sends it under the serial-key name.
  virtual std::string GetSerialNo() = 0;                        // 3
  virtual void SetSerialNo(const std::string& serialNo) = 0;    // 4
  // A JSON text.
  virtual std::string GetBody() = 0;                            // 5
  virtual void SetBody(const std::string& body) = 0;            // 6
  // "SUCCESS" or "ERROR".
  virtual std::string GetReplyType() = 0;                       // 7
  virtual void SetReplyType(const std::string& type) = 0;       // 8
  // The reply's "data" as JSON text, plain text or "null".
  virtual std::string GetReplyData() = 0;                       // 9
  virtual void SetReplyData(const std::string& data) = 0;       // 10
  // "null" when the gateway sent a JSON null.
  virtual std::string GetErrorCode() = 0;                       // 11
  virtual void SetErrorCode(const std::string& code) = 0;       // 12
  virtual std::string GetErrorMessage() = 0;                    // 13
  virtual void SetErrorMessage(const std::string& message) = 0;  // 14
  // The reply's further text ("reason").
  virtual std::string GetReason() = 0;                          // 15
  virtual void SetReason(const std::string& reason) = 0;        // 16
  // The member name under which a follow-up sends the serial number ("yblsh" for a new request).
  virtual std::string GetSerialKeyName() = 0;                   // 17
  virtual void SetSerialKeyName(const std::string& name) = 0;   // 18
  // Free for the caller, who uses it to match batch replies to its own items.
  virtual int32_t GetTag() = 0;                                 // 19
  virtual void SetTag(int32_t tag) = 0;                         // 20
};

}  // namespace common
