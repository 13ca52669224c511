#pragma once
// The refund and offset applications a new application hands to the submission: an array of
// {"jbxxqForm": head, "sbftfmxGrid": detail rows, "gzltfInfo": workflow block}, one builder per way. The
// receipt way groups its lines by tax office, unit number and receipt kind; the employee way by tax
// office and unit, at most a maximum of rows each, never splitting one employee's rows; the offset way
// makes one application. Head sums grow by fee type as exact decimals (refund_amount.h).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "velquor/refund/refund_document_facts.h"

namespace velquor {

inline constexpr int32_t kDefaultEmployeeRowsPerApplication = 10000;

class TRefundDocument {
public:
  explicit TRefundDocument(RefundDocumentFacts facts) : facts_(std::move(facts)) {}

  // The head common to every way (without sbbm, ktje and the sums).
  nlohmann::json BuildApplicationHead(int32_t tflx) const;
  // Receipt way: one ticked receipt line; the line gets the application's "tdsfuuid".
  void AddReceiptDetail(nlohmann::json& line);
  // Employee way: the kind (3 refund, 4 offset) and the most rows an application holds, then the entries.
  void StartEmployeeCollection(int32_t tflx, int32_t maxRows);
  void AddEmployeeDetail(const nlohmann::json& entry);
  // Offset way: one application of every item; an empty list warns "当前无抵缴信息" and answers false.
  bool BuildOffsetApplication(const nlohmann::json& items);

  const nlohmann::json& Applications() const { return applications_; }
  void Clear() { applications_ = nlohmann::json::array(); }

private:
  // A new application of the way appended to the array; the workflow block takes its office.
  nlohmann::json& NewApplication(int32_t tflx, const std::string& unit, const std::string& ktje,
                                 const std::string& jflx, const std::string& office);
  nlohmann::json WorkflowBlock(const nlohmann::json& head, const std::string& jflx, const std::string& office) const;
  // The common tail of a detail row: its own id, dates, operator, tax section and the application's id.
  void AddRowTail(nlohmann::json& row, const nlohmann::json& head) const;
  // A row of the employee or offset table joins the application, with its tail and the head's sums.
  void AppendTableRow(nlohmann::json& application, nlohmann::json row);
  void AddToSums(nlohmann::json& head, const std::string& feeType, const std::string& amount) const;
  nlohmann::json& FindEmployeeApplication(const std::string& office, const std::string& unit,
                                          const std::string& employee);

  RefundDocumentFacts facts_;
  nlohmann::json applications_ = nlohmann::json::array();
  int32_t employeeKind_ = 3;
  int32_t maxRows_ = kDefaultEmployeeRowsPerApplication;
};

}  // namespace velquor
