/*
 * Declares the service that callers use through IRyxxServiceIntf. The gateway operations return a
 * bool and leave the reason for a failure in the object's error text. The query operations also
 * fill a JSON result given by the caller, while the identity check writes into the caller's list.
 * The private methods split the work into sending, reading and judging, and are meant to run
 * inside the guard that the sending method opens, since some of them throw.
 */
#pragma once
// TRyxxServiceImpl: the natural-person service, persons and their registrations ("0159", "0158"), the
// insurance-type scopes ("0200") and the identity check ("0236").

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/core/sb_base_obj.h"
#include "common/intf/request_intf.h"
#include "common/intf/ryxx_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

// A forward declaration is enough because Post takes the call by reference.
struct SyncCall;

class TRyxxServiceImpl : public TSBBaseObj<common::IRyxxServiceIntf> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  // On success result is a non-empty array with one object per person. The progress view advances
  // by at most span.
  bool synCxZrrdjxx(const std::string& qydjxh, const std::string& xm, const std::string& zjzlDm,
                    const std::string& zjhm, const std::string& gjhdqszDm, nlohmann::json& result,
                    host::IProgressView* progress, int32_t span) override;
  // On success result is an object of the reply's root children, not an array as in the person
  // query.
  bool synRyshbxfjfdjxxCx(const std::string& qydjxh, const std::string& djxh, nlohmann::json& result,
                          host::IProgressView* progress, int32_t span) override;
  // A reply whose code occurs in acceptedCodes also returns true, so the caller has to look at the
  // code in result to tell the cases apart.
  bool synRyshbxfjfdjxxCxEx(const std::string& qydjxh, const std::string& djxh, nlohmann::json& result,
                            host::IProgressView* progress, int32_t span, const std::string& acceptedCodes) override;
  // May return true with an empty array, either for an accepted code or when no person was found.
  bool synCxZrrdjxxEx(const std::string& qydjxh, const std::string& xm, const std::string& zjzlDm,
                      const std::string& zjhm, const std::string& gjhdqszDm, nlohmann::json& result,
                      host::IProgressView* progress, int32_t span, const std::string& acceptedCodes) override;
  // The key names the member of the reply's value object whose scopes are wanted. Error text may
  // be set even when this returns true.
  bool synJfdjxzfwCx(const std::string& djxh, const nlohmann::ordered_json& data, const std::string& key,
                     nlohmann::json& result, host::IProgressView* progress, int32_t span) override;
  void NewGzrksfxxItem(rtl::ComPtr<common::IGzrksfxxItem>& item) override;
  void NewGzrksfxxItems(rtl::ComPtr<common::IGzrksfxxItems>& list) override;
  // The list must not be null and must hold only real items, or the check fails without being
  // sent.
  bool synGzrksfxxhc(common::IGzrksfxxItems* list, host::IProgressView* progress) override;

private:
  static constexpr char kClassName[] = "TRyxxServiceImpl";

  // The identity document of a person query.
  struct Person {
    // These are references, not copies: a Person may be used only while the caller's strings
    // exist, as in the queries, which build it for a single call.
    const std::string& xm;
    const std::string& zjzlDm;
    const std::string& zjhm;
    const std::string& gjhdqszDm;
  };
  // What a query accepts besides "00000": null for the plain operation, else the Ex operation's codes.
  using AcceptedCodes = const std::string*;

  // The synchronous post; null with the error text set to the failure's.
  rtl::ComPtr<common::TRequest> Post(const SyncCall& call);
  // The request, or null with the error message set to failure.
  rtl::ComPtr<common::TRequest> Reported(rtl::ComPtr<common::TRequest> request, const std::string& failure);
  bool QueryPersons(const std::string& operation, const std::string& qydjxh, const Person& person,
                    nlohmann::json& result, host::IProgressView* progress, int32_t span, AcceptedCodes accepted);
  // Expects result to be an array already, since it only appends.
  bool ReadPersons(const std::string& data, AcceptedCodes accepted, nlohmann::json& result);
  bool QueryRegistrations(const std::string& operation, const std::string& qydjxh, const std::string& djxh,
                          nlohmann::json& result, host::IProgressView* progress, int32_t span,
                          AcceptedCodes accepted);
  bool JudgeRegistrations(const nlohmann::json& result, AcceptedCodes accepted);
  // Returns false for a refusal stated in the reply, but throws when the data are no JSON or a
  // granted entry lacks its list.
  bool ReadScopes(const std::string& data, const std::string& key, nlohmann::json& result);
  bool ReadIdentityChecks(const std::string& data, common::IGzrksfxxItems& list);
};

extern const host::ServiceClassRef kRyxxServiceImplClass;

}  // namespace carravel
