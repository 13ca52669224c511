/*
 * Answers the document service calls from memory: a test fills the public fields of the service,
 * and the operations turn them into replies. A query copies each entry of the documents list into
 * a fresh item of a fresh list, so changing a returned item leaves the test's data as it was. The
 * operations that append to the call log do so before they look for a configured failure, which
 * means failed attempts are logged too. A failure stores its text in the last error, and the
 * caller fetches it afterwards through the error info getter.
 */
#pragma once
// A document-delivery service for the delivered-documents tests: the documents, the template replies by
// SDWSUUID and the confirmation state come from the test; queries, template fetches and saved
// confirmations are recorded; a failure text makes the named operation fail with that message.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/business_object.h"
#include "common/error_info.h"
#include "common/intf/tax_doc_service_intf.h"
#include "common/typed_items.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

// One property of a document: its getter and setter over the values map.
#define FAKE_TAX_DOC_FIELD(NAME)                                              \
  std::string Get##NAME() override { return values[#NAME]; }                \
  void Set##NAME(const std::string& value) override { values[#NAME] = value; }

class FakeTaxDoc : public common::BusinessObject<common::ITaxDocContentItem> {
public:
  // The macro turns the name into both the method suffix and the map key, so this line yields
  // GetYBLSH and SetYBLSH over values["YBLSH"]. Reading a key that was not set gives "" but also
  // inserts an empty entry, so the map can grow through reads alone.
  FAKE_TAX_DOC_FIELD(YBLSH)
  FAKE_TAX_DOC_FIELD(HZZZRDM)
  FAKE_TAX_DOC_FIELD(TFJGDM)
  FAKE_TAX_DOC_FIELD(HZZZRQ)
  FAKE_TAX_DOC_FIELD(LCSLID)
  FAKE_TAX_DOC_FIELD(WSUUID)
  FAKE_TAX_DOC_FIELD(SSDR)
  FAKE_TAX_DOC_FIELD(SDWSUUID)
  FAKE_TAX_DOC_FIELD(GYWSUUID)
  FAKE_TAX_DOC_FIELD(DZBZDSZLDM)
  FAKE_TAX_DOC_FIELD(DZBZDSZLMC)
  FAKE_TAX_DOC_FIELD(AJXXUUID)
  FAKE_TAX_DOC_FIELD(DJXH)
  FAKE_TAX_DOC_FIELD(NSRSBH)
  FAKE_TAX_DOC_FIELD(NSRMC)
  FAKE_TAX_DOC_FIELD(SDHZUUID)
  FAKE_TAX_DOC_FIELD(SDWSWSZG)
  FAKE_TAX_DOC_FIELD(ZG)
  FAKE_TAX_DOC_FIELD(NH)
  FAKE_TAX_DOC_FIELD(WH)
  FAKE_TAX_DOC_FIELD(WSSDDZ)
  FAKE_TAX_DOC_FIELD(WSZZRQ)
  FAKE_TAX_DOC_FIELD(HZBH)
  FAKE_TAX_DOC_FIELD(NEWSWWSWSZG)
  FAKE_TAX_DOC_FIELD(QYFR)
  FAKE_TAX_DOC_FIELD(SCJYDZ)
  FAKE_TAX_DOC_FIELD(SDZTDM)
  FAKE_TAX_DOC_FIELD(SWJGJG)
  FAKE_TAX_DOC_FIELD(WSSDFSDM)
  FAKE_TAX_DOC_FIELD(LRRQ)
  FAKE_TAX_DOC_FIELD(XZZT)
  rtl::ComPtr<common::ITaxDocContentItem> Clone() override {
    // The copy gets its own map, so later setters on either document do not show in the other.
    auto copy = rtl::MakeCom<FakeTaxDoc>();
    copy->values = values;
    return copy;
  }

  std::map<std::string, std::string> values;
};

#undef FAKE_TAX_DOC_FIELD

// Sort keeps the order in which items were added. Filter and Clone hand back a null list, so code
// that uses their result has to cope with null.
class FakeTaxDocs : public common::TypedItems<common::ITaxDocContentItems, common::ITaxDocContentItem> {
public:
  rtl::ComPtr<common::ITaxDocContentItem> GetDocItem(int32_t index) override { return Typed(index); }
  void Sort() override {}
  void Filter(const std::string&, const std::string&, rtl::ComPtr<common::ITaxDocContentItems>& list) override {
    list = nullptr;
  }
  void Clone(rtl::ComPtr<common::ITaxDocContentItems>& list) override { list = nullptr; }
};

// The condition's own dates and download state; the generic numbers and texts are not used by the view.
class FakeTaxDocQuery : public common::BusinessObject<common::ITaxDoc_qc> {
public:
  int32_t GetNumber1() override { return -1; }
  int32_t GetNumber2() override { return -1; }
  int32_t GetNumber3() override { return -1; }
  std::string GetWideText1() override { return ""; }
  std::string GetWideText2() override { return ""; }
  std::string GetAnsiText1() override { return ""; }
  std::string GetAnsiText2() override { return ""; }
  void SetNumber1(int32_t) override {}
  void SetNumber2(int32_t) override {}
  void SetNumber3(int32_t) override {}
  void SetWideText1(const std::string&) override {}
  void SetWideText2(const std::string&) override {}
  void SetAnsiText1(const std::string&) override {}
  void SetAnsiText2(const std::string&) override {}
  // Clearing does nothing: dates and state set earlier stay in the condition and would appear in
  // the next recorded query.
  void Clear() override {}
  std::string Getsdrqq() override { return sdrqq; }
  std::string Getsdrqz() override { return sdrqz; }
  std::string Getdata() override { return data; }
  std::string Getxzzt() override { return xzzt; }
  void Setsdrqq(const std::string& value) override { sdrqq = value; }
  void Setsdrqz(const std::string& value) override { sdrqz = value; }
  void Setdata(const std::string& value) override { data = value; }
  void Setxzzt(const std::string& value) override { xzzt = value; }

  std::string sdrqq, sdrqz, data, xzzt;
};

class FakeTaxDocService : public rtl::InterfacedObject<common::ITaxDocService> {
public:
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override {
    // A new error object is built on each call from the current lastError. Successful operations
    // do not reset that text, so it is meaningful just after a failure or an unsaved confirmation.
    error = common::NewErrorInfo();
    error->SetMessage(lastError);
  }
  bool CheckDocsValid(const std::string& djxh, bool& valid, int32_t& wssdtj, host::IProgressView*) override {
    calls.push_back("CheckDocsValid|" + djxh);
    // On failure valid and wssdtj keep whatever the caller put in them.
    if (Fails("CheckDocsValid")) return false;
    // The state is what the test set; SaveDocs does not change it, so a test that expects a signed
    // state after saving must set isSigned itself.
    valid = isSigned;
    wssdtj = route;
    return true;
  }
  bool SaveDocs(const std::string& djxh, const std::string& nsrsbh, const std::string& nsrmc,
                const std::string& sfzzswwsdzsd, const std::string& wssdtj, bool& saved, host::IProgressView*) override {
    calls.push_back("SaveDocs|" + djxh + "|" + nsrsbh + "|" + nsrmc + "|" + sfzzswwsdzsd + "|" + wssdtj);
    // The flag is part of the failure key, so one choice can fail while another succeeds: with
    // sfzzswwsdzsd "Y" the key looked up is "SaveDocs|Y". An entry under plain "SaveDocs" never
    // matches here.
    if (Fails("SaveDocs|" + sfzzswwsdzsd)) return false;
    saved = !notSaved;
    // This is the second way to be refused: the call itself returns true, but saved is false and
    // the message is ready for GetErrorInfo. Callers have to check both results.
    if (!saved) lastError = "未返回确认书编号";
    return true;
  }
  // Confirming and deleting are refused without a log entry or a message, so lastError still holds
  // the text of an earlier operation.
  bool ConfirmDocs(common::ITaxDocContentItems*, rtl::ComPtr<common::ITaxDocDealItems>&, host::IProgressView*) override {
    return false;
  }
  bool DeleteDocs(common::ITaxDocContentItems*, rtl::ComPtr<common::ITaxDocDealItems>&, host::IProgressView*) override {
    return false;
  }
  bool QueryDocs(common::ITaxDoc_qc* condition, rtl::ComPtr<common::ITaxDocContentItems>& docs,
                 host::IProgressView*) override {
    // The condition's dates go into the log but do not filter the result; all documents come back
    // in the test's order whatever the range.
    calls.push_back("QueryDocs|" + condition->Getsdrqq() + "|" + condition->Getsdrqz());
    if (Fails("QueryDocs")) return false;
    auto list = rtl::MakeCom<FakeTaxDocs>();
    for (const auto& document : documents) {
      auto item = rtl::MakeCom<FakeTaxDoc>();
      item->values = document;
      list->Add(item.Get());
    }
    docs = list;
    return true;
  }
  void NewDocItems(rtl::ComPtr<common::ITaxDocContentItems>& list) override { list = rtl::MakeCom<FakeTaxDocs>(); }
  void GetDocStateName(const std::string&, std::string& name) override { name.clear(); }
  bool synSwwsmbxxCx(const std::string& data, nlohmann::json& result) override {
    calls.push_back("synSwwsmbxxCx|" + data);
    if (Fails("synSwwsmbxxCx")) return false;
    // An SDWSUUID without a template yields a JSON null with a true return, and the lookup adds
    // that null entry to templates.
    result = templates[data];
    return true;
  }
  void NewDocQuery(rtl::ComPtr<common::ITaxDoc_qc>& condition) override {
    condition = rtl::MakeCom<FakeTaxDocQuery>();
  }
  void RemindNewDocs(win::HWND) override {}

  std::vector<std::string> CallsOf(const std::string& operation) const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      // The match is anchored at the start and includes the separator, so "QueryDocs" finds
      // "QueryDocs|a|b" but not an operation whose name merely begins with it. Passing
      // "SaveDocs|123" narrows the result to calls with that djxh.
      if (call.rfind(operation + "|", 0) == 0) found.push_back(call);
    }
    return found;
  }

  // One map per document, keyed by the property names given to the field macro; entries under
  // other keys are carried along but no getter reads them.
  std::vector<std::map<std::string, std::string>> documents;
  std::map<std::string, nlohmann::json> templates;  // replies by SDWSUUID
  bool isSigned = false;
  int32_t route = 0;
  bool notSaved = false;
  std::map<std::string, std::string> failures;  // operation (SaveDocs with "|" + flag) -> message
  std::vector<std::string> calls;
  std::string lastError;

private:
  bool Fails(const std::string& operation) {
    // The key must match exactly, and its presence alone decides: an entry with an empty message
    // still makes the operation fail.
    const auto found = failures.find(operation);
    if (found == failures.end()) return false;
    lastError = found->second;
    return true;
  }
};

}  // namespace velquor::testing
