/*
 * Two in-memory services for tests of agreement views. The agreement fake writes down each
 * operation with its arguments, then answers from public fields that a test may change beforehand,
 * so one test can script both replies and failures. The bank fake is filled through its Add
 * methods, which build linked regions, bank kinds and branches, and the lookups read from those.
 * Regions and kinds have to be added before the branches that refer to them.
 */
#pragma once
// Test support: the agreement service, answering as scripted and keeping every
// call with its agreement, and the bank dictionary with a few regions, bank
// kinds and branches.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/sfxy_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "rtl/interfaced_object.h"
#include "rtl/string_list.h"

namespace velquor::testing {

// One logged call, with its arguments kept as JSON so that calls of different shapes fit into one
// list.
struct SfxyCall {
  std::string operation;
  // A plain string for GetSfxyLb, an array in argument order where several texts are passed,
  // otherwise the agreement object as the caller sent it.
  nlohmann::json agreement;  // or the arguments of the call
};

// Each operation logs first and answers afterwards, so failed calls are in the list too. The
// progress view is ignored, and the registration number is logged only by the operations that name
// that parameter.
class FakeSfxyService : public rtl::InterfacedObject<common::ISfxyServiceIntf> {
public:
  std::string GetErrorMsg() override { return error; }
  void SetErrorMsg(const std::string& message) override { error = message; }
  bool GetSfxyLb(const std::string& djxh, nlohmann::json& result, host::IProgressView*, int32_t) override {
    calls.push_back({"GetSfxyLb", djxh});
    // On failure the caller's result is left untouched, unlike the operations below, which fill
    // their outputs in either case.
    if (listFails) return false;
    result = list;
    return true;
  }
  bool synProduceSfxy(const std::string& djxh, const std::string& office, std::string& sfxyh, host::IProgressView*,
                      int32_t) override {
    calls.push_back({"synProduceSfxy", {djxh, office}});
    // The number is handed out even when produceOk is false, so a test can check that the caller
    // goes by the return value.
    sfxyh = producedNumber;
    return produceOk;
  }
  bool synSaveSfxyxx(const std::string&, const nlohmann::json& agreement, std::string& uuid, host::IProgressView*,
                     int32_t) override {
    calls.push_back({"synSaveSfxyxx", agreement});
    uuid = savedUuid;
    return saveOk;
  }
  bool synUpdateSfxyxx(const std::string&, const nlohmann::json& agreement, std::string& message, host::IProgressView*,
                       int32_t) override {
    calls.push_back({"synUpdateSfxyxx", agreement});
    message = updateMessage;
    return updateOk;
  }
  bool synCheckSfxy(const std::string&, const nlohmann::json& agreement, std::string& recode, std::string& message,
                    host::IProgressView*, int32_t) override {
    calls.push_back({"synCheckSfxy", agreement});
    // Code, message and return value are set independently; a test can combine a true return with
    // a code that stands for a refusal.
    recode = checkCode;
    message = checkMessage;
    return checkOk;
  }
  bool synRevokeSfxy(const std::string&, const nlohmann::json& agreement, std::string& recode, std::string& message,
                     host::IProgressView*, int32_t) override {
    calls.push_back({"synRevokeSfxy", agreement});
    recode = revokeCode;
    message = revokeMessage;
    return revokeOk;
  }
  bool synDeleteSfxy(const std::string& djxh, const std::string& zfrDm, const std::string& uuid, std::string& message,
                     host::IProgressView*, int32_t) override {
    // Logged as an array of three texts, so a test can compare the order of the arguments as well
    // as their values.
    calls.push_back({"synDeleteSfxy", {djxh, zfrDm, uuid}});
    message = deleteMessage;
    return deleteOk;
  }
  bool synGxXgsfxynjbz(const std::string& djxh, const std::string& uuid, const std::string& yzbz,
                       std::string& reply) override {
    calls.push_back({"synGxXgsfxynjbz", {djxh, uuid, yzbz}});
    reply = annuityReply;
    return annuityOk;
  }

  // Just the names in call order, for tests that check the sequence of steps and not the
  // arguments.
  std::vector<std::string> Operations() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.operation);
    return names;
  }

  // The scripted answers start out as successes with an empty agreement list, so a test sets only
  // what should differ.
  nlohmann::json list = nlohmann::json::array();
  bool listFails = false;
  std::string producedNumber = "XY0001";
  bool produceOk = true;
  std::string savedUuid = "UUID-SAVED";
  bool saveOk = true;
  std::string updateMessage = "修改成功";
  bool updateOk = true;
  std::string checkCode = "FDA";
  std::string checkMessage;
  bool checkOk = true;
  std::string revokeCode = "FBD";
  std::string revokeMessage;
  bool revokeOk = true;
  std::string deleteMessage = "作废成功";
  bool deleteOk = true;
  std::string annuityReply;
  bool annuityOk = true;
  std::string error;
  std::vector<SfxyCall> calls;
};

// Holds the bank data in two forms: JSON lists for the callers that want JSON, and linked structs
// behind the pointer lists. The pointers handed out stay valid as long as this object lives.
class FakeYhxxService : public rtl::InterfacedObject<common::IYhxxServiceIntf> {
public:
  std::string GetErrorMsg() override { return ""; }
  void SetErrorMsg(const std::string&) override {}
  bool GetYhxxpz(const std::string&, host::IProgressView*, int32_t) override {
    // Counted so that a test can tell whether the data was loaded once or again.
    ++loads;
    return true;
  }
  void GetYhhbLb(nlohmann::json& list) override { list = kinds; }
  const std::vector<const common::TXzqhInfo*>& GetXzqhInfoList() override { return regionList_; }
  void GetYhhbMc(const std::string& code, std::string& name) override {
    // Cleared first, so an unknown code gives an empty name. The loop does not stop at a match, so
    // of two kinds with the same code the later one gives the name.
    name.clear();
    for (const auto& kind : kinds) {
      if (kind["yhhbDm"] == code) name = kind["yhhbMc"];
    }
  }
  void GetXzqhMc(const std::string& code, std::string& name) override {
    name.clear();
    for (const auto* region : regionList_) {
      if (region->xzqhDm == code) name = region->xzqhMc;
    }
  }
  void GetYhyywdMc(const std::string& code, std::string& name) override {
    name.clear();
    for (const auto& bank : banks_) {
      if (bank->yhyywdDm == code) name = bank->yhyywdMc;
    }
  }
  std::unique_ptr<rtl::StringList> GetPkyhhbDmList() override {
    // A new list on each call, owned by the caller.
    auto lines = std::make_unique<rtl::StringList>();
    for (const auto& code : pkyhhbDm) lines->Add(code);
    return lines;
  }
  const std::vector<const common::TYhhbInfo*>& GetYhhbInfoList() override { return kindList_; }
  const std::vector<const common::TBankInfo*>& GetBankInfoList() override { return bankList_; }
  void GetBzList(nlohmann::json& list) override { list = currencies; }
  void GetHbMc(const std::string& code, std::string& name) override {
    name.clear();
    // While currencies is null the loop has no elements, so each code gives an empty name.
    for (const auto& currency : currencies) {
      if (currency["hbszDm"] == code) name = currency["hbMc"];
    }
  }
  void GetYhyywdJson(const std::string&, nlohmann::json& branch) override { branch = nullptr; }

  // Enters the kind both in the JSON list and as a struct, so that the two forms agree. Filling
  // kinds directly would leave GetYhhbInfoList without the entry.
  void AddKind(const std::string& code, const std::string& name) {
    kinds.push_back({{"yhhbDm", code}, {"yhhbMc", name}});
    auto kind = std::make_unique<common::TYhhbInfo>();
    kind->yhhbDm = code;
    kind->yhhbMc = name;
    // The raw pointer is taken before the move; moving the unique_ptr leaves the object at the
    // same address.
    kindList_.push_back(kind.get());
    kindInfos_.push_back(std::move(kind));
  }
  void AddRegion(const std::string& code, const std::string& name) {
    auto region = std::make_unique<common::TXzqhInfo>();
    region->xzqhDm = code;
    region->xzqhMc = name;
    regionList_.push_back(region.get());
    regions_.push_back(std::move(region));
  }
  // A branch of the region last added, of the bank kind.
  void AddBranch(const std::string& code, const std::string& name, const std::string& kind) {
    auto bank = std::make_unique<common::TBankInfo>();
    bank->yhyywdDm = code;
    bank->yhyywdMc = name;
    bank->yhhbDm = kind;
    bank->qsyhhhDm = "QS" + code;
    bank->khyhhhDm = "KH" + code;
    common::TXzqhInfo& region = *regions_.back();
    bank->xzqhDm = region.xzqhDm;
    region.banks.push_back(bank.get());
    // insert reports true only for a new code, so a second branch of the same kind does not list
    // the kind twice for the region.
    if (region.yhhbDmSet.insert(kind).second) region.yhhbDms.push_back(kind);
    for (const auto& info : kindInfos_) {
      // The code is compared first, so the region is entered only in the set of the matching kind,
      // and its pointer is added only once.
      if (info->yhhbDm == kind && info->xzqhDmSet.insert(region.xzqhDm).second) info->xzqhs.push_back(&region);
    }
    bankList_.push_back(bank.get());
    banks_.push_back(std::move(bank));
  }

  nlohmann::json kinds = nlohmann::json::array();
  nlohmann::json currencies;  // null: none loaded
  std::vector<std::string> pkyhhbDm;
  int loads = 0;

private:
  // These three own the objects. They hold pointers and not values so that the addresses stay the
  // same when a vector grows.
  std::vector<std::unique_ptr<common::TXzqhInfo>> regions_;
  std::vector<std::unique_ptr<common::TBankInfo>> banks_;
  std::vector<std::unique_ptr<common::TYhhbInfo>> kindInfos_;
  // Views on the objects above in the order they were added, returned by reference; a later Add
  // call changes the list a caller holds.
  std::vector<const common::TXzqhInfo*> regionList_;
  std::vector<const common::TYhhbInfo*> kindList_;
  std::vector<const common::TBankInfo*> bankList_;
};

}  // namespace velquor::testing
