#pragma once
// TTaxDocService: the document-delivery service. Its failures go to its error object: code 1 with the
// operation's text, 1000001 with an exception's; a success leaves the object as it was. The receipts are
// in tax_doc_receipts.cpp, the reminder in tax_doc_reminder.cpp.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/business_object.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/tax_doc_service_intf.h"
#include "host/plugin_protocol.h"
#include "win/types.h"

namespace carravel {

class TTaxDocService : public common::BusinessObject<common::ITaxDocService, common::IBusinessObject> {
public:
  TTaxDocService();
  // A service posting through comm for the company djxh (the reminder's thread, which reads no current
  // company of its own).
  TTaxDocService(rtl::ComPtr<common::INetCommIntf> comm, std::string djxh);

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override;
  bool CheckDocsValid(const std::string& djxh, bool& valid, int32_t& wssdtj, host::IProgressView* progress) override;
  bool SaveDocs(const std::string& djxh, const std::string& nsrsbh, const std::string& nsrmc,
                const std::string& sfzzswwsdzsd, const std::string& wssdtj, bool& saved,
                host::IProgressView* progress) override;
  bool ConfirmDocs(common::ITaxDocContentItems* docs, rtl::ComPtr<common::ITaxDocDealItems>& results,
                   host::IProgressView* progress) override;
  bool DeleteDocs(common::ITaxDocContentItems* docs, rtl::ComPtr<common::ITaxDocDealItems>& results,
                  host::IProgressView* progress) override;
  bool QueryDocs(common::ITaxDoc_qc* condition, rtl::ComPtr<common::ITaxDocContentItems>& docs,
                 host::IProgressView* progress) override;
  void NewDocItems(rtl::ComPtr<common::ITaxDocContentItems>& list) override;
  void GetDocStateName(const std::string& code, std::string& name) override;
  bool synSwwsmbxxCx(const std::string& data, nlohmann::json& result) override;
  void NewDocQuery(rtl::ComPtr<common::ITaxDoc_qc>& condition) override;
  void RemindNewDocs(win::HWND window) override;

  // What the document query writes into WSSDDZ.
  static constexpr char kShortProductTitle[] = "社保费客户端";
  // The function of the delivered documents, which the reminder's to-do item opens.
  static constexpr char kDocsFunction[] = "M7300-01-19-03-00";
  static constexpr win::UINT kTodoMessage = 0x8511;

private:
  // The common course of operations 2 to 6: enter and leave lines, a progress (the default one when
  // none is given) started with text, the exception guard (code 1000001).
  bool Traced(const std::string& operation, const std::string& text, host::IProgressView* progress,
              const std::function<bool(host::IProgressView&)>& work);
  // Moves the progress and lets the application handle what waits, so that its windows keep painting.
  static void MoveTo(host::IProgressView& shown, int32_t position);
  // work(), or false when it raises: logged "[TTaxDocService." + operation + "]" + message, the error
  // object := code 1000001 with that text.
  bool Caught(const std::string& operation, const std::function<bool()>& work);
  // The error object := code 1 with the text; false.
  bool Fail(const std::string& text);
  // "%s:%s" of the action's words and the transport's text; false.
  bool FailCall(const std::string& words, const std::string& transportText);

  rtl::ComPtr<common::IErrorInfo> error_;
  rtl::ComPtr<common::INetCommIntf> comm_;  // null: the shared one
  std::string djxh_;                        // empty: the current company's
};

extern const host::ServiceClassRef kTaxDocServiceClass;

}  // namespace carravel
