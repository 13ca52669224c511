#pragma once
// Holders of employee data that several views pass around: the insurance information of employees and
// the result of an employee-registration query. Each owns its rows; the rows go with the holder.

#include <memory>
#include <string>
#include <vector>

#include "vcl/kernel/object.h"

namespace velquor {

using TOwnedRows = std::vector<std::unique_ptr<vcl::TObject, vcl::Freer>>;

class TYgcbxxEntity {
public:
  TOwnedRows& Rows() { return rows_; }

private:
  TOwnedRows rows_;
};

class TDxqy_YgDjxx {
public:
  TDxqy_YgDjxx() { SetResultCode("-1"); }

  // Stores the code and sets the message that goes with it ("-1", "0", "1", "9", letter case ignored);
  // another code leaves the message.
  void SetResultCode(const std::string& code);
  const std::string& ResultCode() const { return resultCode_; }
  const std::string& Message() const { return message_; }
  void SetMessage(const std::string& message) { message_ = message; }
  TOwnedRows& Rows() { return rows_; }

private:
  std::string resultCode_;
  std::string message_;
  TOwnedRows rows_;
};

}  // namespace velquor
