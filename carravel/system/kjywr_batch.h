#pragma once
// A batch of asynchronous requests of the shared communication object, cleared on every path out so that
// a time-out of its fetch leaves nothing behind.

#include <cstdint>
#include <string>

#include "common/intf/net_comm_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

class KjywrBatch {
public:
  KjywrBatch();
  ~KjywrBatch();
  KjywrBatch(const KjywrBatch&) = delete;
  KjywrBatch& operator=(const KjywrBatch&) = delete;

  // Starts the request tagged; false when the transport refuses it (its error text is then set).
  bool Add(common::TRequest& request, int32_t tag);
  // The next answered request; null when every request added has had its turn, or when the one fetched
  // failed. With offerToWait the user is asked before the transport keeps waiting for a late answer. The
  // transport's time-out raises.
  rtl::ComPtr<common::TRequest> Next(bool offerToWait = false);
  std::string ErrorMsg() { return comm_->GetErrorMsg(); }

private:
  rtl::ComPtr<common::INetCommIntf> comm_;
  int32_t number_;
  int32_t outstanding_ = 0;  // requests added whose answer was not fetched yet
};

}  // namespace carravel
