#include "carravel/system/kjywr_batch.h"

#include "carravel/core/carravel_accessors.h"

namespace carravel {

KjywrBatch::KjywrBatch() : comm_(GetINetCommIntf()), number_(comm_->NewBatchNo()) {}

KjywrBatch::~KjywrBatch() { comm_->ClearBatchNo(number_); }

bool KjywrBatch::Add(common::TRequest& request, int32_t tag) {
  request.SetTag(tag);
  if (!comm_->AsynHttpPost(number_, &request)) return false;
  ++outstanding_;
  return true;
}

rtl::ComPtr<common::TRequest> KjywrBatch::Next(bool offerToWait) {
  rtl::ComPtr<common::TRequest> request;
  // The transport waits out its time-out for an answer that no request of the batch owes.
  if (outstanding_ <= 0) return request;
  --outstanding_;
  int32_t pending = 0;
  const bool answered = offerToWait ? comm_->FetchAsynResponseEx(number_, request, pending, 0)
                                    : comm_->FetchAsynResponse(number_, request, pending, 0);
  if (!answered) request.Reset();
  return request;
}

}  // namespace carravel
