#pragma once
// The refund local store, an outside component: the company's refund and offset applications as the
// client saved them, their detail rows, their review and refund states and their attachments. Rows are
// JSON objects as the new-application dialog built them ("jbxxqForm" plus the keys the store adds:
// "id", "hyzt", "tfzt", "fbzl", "fbzlscbz"). Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IDwtfglDAOIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F57EB223-D556-47A3-BE31-93BB0721F1A2}");

  // Whether offsets may be applied for (the store's setting).
  virtual bool IsOffsetEnabled() = 0;
  // The query: "sqrqq"/"sqrqz" (application dates, each optional), "hyzt"/"tfzt" (texts), "jfrlxDm",
  // "tflx" (integer; 3 covers the employee-detail refunds and offsets, 4 and 3), "tdffDm" ("1" refund,
  // "2" offset). -1 when the store cannot be read (GetErrorMsg says why).
  virtual int32_t CountApplications(const nlohmann::json& query) = 0;
  // Pages count from 1, newest application first; false when the store cannot be read.
  virtual bool GetApplicationPage(const nlohmann::json& query, int32_t page, int32_t pageSize,
                                  nlohmann::json& rows) = 0;
  // The applications of the payer kind and kind whose refund state is still open, as the gateway's status
  // query takes them: workflow applications in gzlList, the others in jblList, each entry
  // {"tdsfuuid", "lcslid", "hdslid"}. False when there is none. scope 1: the open ones.
  virtual bool GetStatusQueryLists(nlohmann::json& gzlList, nlohmann::json& jblList, const std::string& jfrlxDm,
                                   int32_t tflx, int32_t scope) = 0;
  // Applies a status answer: every entry of its arrays (or of the answer itself when it is an array) that
  // carries "tdsfuuid" sets that application's "hyzt", "tfzt" (integers or two-digit texts), and, when
  // present, "hytgje_mx_hj" and "sbbmhybtgyy". False when the answer holds no entry.
  virtual bool SaveStatusResult(const nlohmann::json& result) = 0;
  // The account of a corrected application ("tdsfuuid", "yhzh", "zhmc", "yhyywdDm").
  virtual bool SaveAccountCorrection(const nlohmann::json& account) = 0;
  virtual void GetErrorMsg(std::string& text) = 0;
  // The detail rows of the application with that record id (a JSON array).
  virtual bool GetApplicationDetails(int32_t id, nlohmann::json& details) = 0;
  // The handler of the latest saved application; false when none named one.
  virtual bool GetLastHandler(std::string& name, std::string& idType, std::string& idNumber,
                              std::string& phone) = 0;
  // Stores a submitted application (its head and detail rows); the new record id, or -1.
  virtual int32_t SaveApplication(const nlohmann::json& form, const nlohmann::json& details, int32_t reserved) = 0;
  // Marks the attachments of a record as uploaded ("Y") and keeps them.
  virtual bool SetAttachmentState(int32_t id, const std::string& state, const nlohmann::json& attachments) = 0;
};

}  // namespace host
