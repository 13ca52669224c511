/*
 * Five of the service's query overrides drop nearly all their arguments and pass one of three JSON
 * fields to the private Answer, which logs the operation's name and then either copies the field
 * into the result or fails. A test fills the fields before running the code under test and reads
 * asked, lastScopeQuery and lastScopeKey afterwards. The plain and Ex forms of a query share one
 * field, so only the name in asked tells which of them was called.
 */
#pragma once
// Test support: a natural-person service answering from the test's data, recording what it was asked.
// An empty answer of an operation fails it with the error text.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/ryxx_service_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

class FakeRyxxService : public rtl::InterfacedObject<common::IRyxxServiceIntf> {
public:
  nlohmann::json persons;        // synCxZrrdjxx
  nlohmann::json registration;   // synRyshbxfjfdjxxCxEx
  nlohmann::json scopes;         // synJfdjxzfwCx
  std::string error = "服务失败";
  std::string scopeException;  // set: the scope query raises it, as for a reply it cannot read
  std::vector<std::string> asked;
  nlohmann::ordered_json lastScopeQuery;
  std::string lastScopeKey;

  std::string GetErrorMsg() override { return message_; }
  void SetErrorMsg(const std::string& message) override { message_ = message; }
  bool synCxZrrdjxx(const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&, nlohmann::json& result, host::IProgressView*, int32_t) override {
    return Answer("synCxZrrdjxx", persons, result);
  }
  bool synRyshbxfjfdjxxCx(const std::string&, const std::string&, nlohmann::json& result, host::IProgressView*,
                          int32_t) override {
    return Answer("synRyshbxfjfdjxxCx", registration, result);
  }
  bool synRyshbxfjfdjxxCxEx(const std::string&, const std::string&, nlohmann::json& result, host::IProgressView*,
                            int32_t, const std::string&) override {
    return Answer("synRyshbxfjfdjxxCxEx", registration, result);
  }
  bool synCxZrrdjxxEx(const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, nlohmann::json& result, host::IProgressView*, int32_t,
                      const std::string&) override {
    return Answer("synCxZrrdjxxEx", persons, result);
  }
  bool synJfdjxzfwCx(const std::string&, const nlohmann::ordered_json& data, const std::string& key, nlohmann::json& result,
                     host::IProgressView*, int32_t) override {
    lastScopeQuery = data;
    lastScopeKey = key;
    // Raised after the query and key are recorded but before Answer, so a scope query that throws
    // leaves no entry in asked.
    if (!scopeException.empty()) throw rtl::Exception(scopeException);
    return Answer("synJfdjxzfwCx", scopes, result);
  }
  void NewGzrksfxxItem(rtl::ComPtr<common::IGzrksfxxItem>&) override {}
  void NewGzrksfxxItems(rtl::ComPtr<common::IGzrksfxxItems>&) override {}
  // Fails without an entry in asked and without touching the error message.
  bool synGzrksfxxhc(common::IGzrksfxxItems*, host::IProgressView*) override { return false; }

private:
  bool Answer(const char* operation, const nlohmann::json& answer, nlohmann::json& result) {
    asked.emplace_back(operation);
    // Only a null value fails, which is what a field never set holds; an empty array or object is
    // a success. On failure the caller's result stays as it was.
    if (answer.is_null()) {
      message_ = error;
      return false;
    }
    result = answer;
    return true;
  }

  std::string message_;
};

}  // namespace velquor::testing
