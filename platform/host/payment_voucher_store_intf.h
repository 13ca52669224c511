#pragma once
// The payment manager's store of electronic payment vouchers: the paid fee lines that vouchers are made
// of, the voucher counter, the printed vouchers and their print records. A side interface of the same
// outside component as IPaymentMgr (queried from the service library by its own id). Conventions:
// hdsb_mgr_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IProgressView;

struct IPaymentVoucherStore : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B48C15C1-2806-4BA3-95DF-60B30EB83589}");

  virtual void GetErrorText(std::string& text) = 0;
  // The paid fee lines of {"fkssqq", "fkssqz"} ("yyyy-mm-dd").
  virtual bool QueryDzjfpz(const nlohmann::json& query, nlohmann::json& lines) = 0;
  // The seed of the voucher counter: the last counter a stored voucher used.
  virtual bool GetDzjfpzCounter(std::string& seed) = 0;
  // Keeps a voucher printed to its "pdfFile" (a voucher with the "id" of a print record is that record
  // printed again).
  virtual bool SaveDzjfpzPdf(const std::string& djxh, const nlohmann::json& voucher, IProgressView* progress,
                             int32_t step) = 0;
  // Keeps a voucher printed from the preview.
  virtual bool SaveDzjfpzPreview(const nlohmann::json& voucher) = 0;
  // Counts one more print of the record.
  virtual bool SaveDzjfpzReprint(int64_t id) = 0;
  // The print records of {"dyrqq", "dyrqz"} (each "yyyy-mm-dd", either may be absent).
  virtual int32_t CountDzjfpzDyjl(const nlohmann::json& query) = 0;
  virtual bool QueryDzjfpzDyjl(const nlohmann::json& query, nlohmann::json& records, int32_t page,
                               int32_t pageSize) = 0;
  virtual bool GetDzjfpzDyjlLines(int64_t id, nlohmann::json& lines) = 0;
};

}  // namespace host
