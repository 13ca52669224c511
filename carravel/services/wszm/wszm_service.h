/*
 * Declares the class behind the certificate service interface, with results handed back through
 * reference parameters. Two ways of reporting failure live side by side: the operations with an
 * error parameter fill that text, while the ticket check puts its message into error_, which a
 * caller fetches through GetErrorInfo. The check's lists and the row limits are held in the object
 * between calls, so they belong to one service instance.
 */
#pragma once
// TWszmService: the tax-payment certificate service. The query, issue and re-print operations are in
// wszm_certificates.cpp, the sealed print and the certificate files in wszm_files.cpp, the national
// tax-ticket check in wszm_ticket_check.cpp, the rest here.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/business_object.h"
#include "common/intf/wszm_service_intf.h"
#include "host/plugin_protocol.h"
#include "rtl/string_list.h"

namespace carravel {

// The base template takes the service interface and the general business object interface; the
// overrides below answer the calls that arrive through them.
class TWszmService : public common::BusinessObject<common::IWszmService, common::IBusinessObject> {
public:
  TWszmService();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  // Sorts in place by the text of the member key; anything but an array is left alone.
  void SortByKey(nlohmann::json& rows, const std::string& key) override;
  bool synCxSswszm(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                   const std::string& sbh, nlohmann::json& rows, std::string& error, host::IProgressView* progress,
                   int32_t total, const std::string& djxh2, const std::string& sfsyjk) override;
  bool synCxWszmBdxx(const std::string& djxh, const std::string& kjrqq, const std::string& kjrqz,
                     nlohmann::json& rows, std::string& error, host::IProgressView* progress, int32_t total,
                     const std::string& djxh2) override;
  bool synBczksswszmxx(const std::string& djxh, const std::string& pzzlDm, const std::string& lcswsxDm,
                       const std::string& swjgDm, const nlohmann::json& swjgDmLb, const nlohmann::json& rows,
                       nlohmann::json& result, std::string& firstDzsphm, std::string& error,
                       host::IProgressView* progress, int32_t total, const std::string& djxh2,
                       const std::string& sfsyjk) override;
  bool synBdwszm(const std::string& djxh, const std::string& swjgDm, const nlohmann::json& swjgDmLb,
                 const nlohmann::json& rows, nlohmann::json& result, std::string& firstDzsphm, std::string& error,
                 host::IProgressView* progress, int32_t total) override;
  bool synSdwszmdyDzqz(const std::string& djxh, const std::string& dzsphm, const std::string& swjgDm,
                       const std::string& swjgmc, const std::string& dycs, const std::string& sequence,
                       const std::string& pdfPath, const nlohmann::json& certificate, std::string& error,
                       host::IProgressView* progress, int32_t total) override;
  // result is written only on success; a false return goes with the text in error.
  bool queryZsswjgdms(const std::string& djxh, const std::string& dzsphm, nlohmann::json& result,
                      std::string& error) override;
  bool synWszmkjjbd(const std::string& dzsphm, const std::string& pdfPath, const nlohmann::json& swjgDmLb,
                    std::string& error, host::IProgressView* progress, nlohmann::json& files) override;
  // step is the share of the progress display that this one request may use up.
  bool synCxYzfWszmXx(const std::string& djxh, const std::string& tokenDjxh, const std::string& kjrqq,
                      const std::string& kjrqz, nlohmann::json& result, std::string& error,
                      host::IProgressView* progress, int32_t step) override;
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override;
  // Without force, a second call after a success returns true at once and shows no progress. With
  // force the lists are fetched again.
  bool synQgsspzcypzzlCx(host::IProgressView* progress, bool force) override;
  // The list is empty until synQgsspzcypzzlCx has filled it, so that call comes first.
  void GetPzzlList(rtl::ComPtr<common::ICode_Name_Items>& list) override;
  void GetPzzgList(rtl::ComPtr<common::ICode_Name_Items>& list) override;
  // Hands out a new, separate object at each call, so a caller can fill in a condition knowing
  // only the interface.
  void NewQueryCondition(rtl::ComPtr<common::IQgsspzcyspxxQueryCondition>& condition) override;
  void NewQgsspzcyspxxItem(rtl::ComPtr<common::IQgsspzcyspxxItem>& item) override;
  // item is emptied first. After a false return it may still hold a ticket, namely when the reply
  // had the ticket but lacked its print part.
  bool synQgsspzcyspxxCx(common::IQgsspzcyspxxQueryCondition* condition,
                         rtl::ComPtr<common::IQgsspzcyspxxItem>& item, host::IProgressView* progress) override;
  // name becomes empty for a code that is not in the status table.
  void GetPzztMc(const std::string& code, std::string& name) override;
  // serialNo is an output here and an input of synCxSswszmRquestFk.
  bool synCxSswszmRquest(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                         const std::string& sbh, std::string& serialNo, std::string& error, const std::string& djxh2,
                         const std::string& sfsyjk) override;
  int32_t synCxSswszmRquestFk(const std::string& serialNo, nlohmann::json& rows, std::string& error) override;
  bool MergeWszmKj(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) override;
  // count is 0 after a failure, but also when the reply names no limit or one that is no number,
  // so the return value has to be looked at as well.
  bool synGetWszmkjMxMaxCount(const std::string& djxh, const std::string& swjgDm, const std::string& pzzlDm,
                              const std::string& lcswsxDm, int32_t& count, std::string& error) override;
  bool MergeWszmDy(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) override;

private:
  // The ticket check's course: enter and leave lines, the progress shown (the default one when none is
  // given) and closed at the end, failures to the error object and, once a reply arrived, to the log.
  bool Checked(const std::string& operation, host::IProgressView* progress, const std::function<bool()>& work);
  // The error object's message := text; false.
  bool CheckFailed(const std::string& text);
  // The same, the text logged too (a failure once the reply arrived).
  bool CheckLogged(const std::string& text);

  // The ticket check writes it on failure and does not clear it on success, so its message tells
  // something only after a false return.
  rtl::ComPtr<common::IErrorInfo> error_;
  // Set once a reply has been read into the lists. A failed fetch leaves it as it was, so a first
  // call that fails is followed by a new attempt.
  bool ticketKindsLoaded_ = false;
  // Created once and refilled in place: whoever fetched the list earlier sees the new entries too.
  rtl::ComPtr<common::ICode_Name_Items> pzzlList_;
  rtl::ComPtr<common::ICode_Name_Items> pzzgList_;
  // Filled by synGetWszmkjMxMaxCount, which looks here before it posts a request.
  rtl::StringList rowLimits_;  // tax office code=largest number of detail rows
};

// The extern declaration gives the constant external linkage; a const at namespace scope would
// otherwise be visible in its own source file only.
extern const host::ServiceClassRef kWszmServiceClass;

}  // namespace carravel
