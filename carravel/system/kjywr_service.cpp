/*
 * Hands the stored-company operations to the DAO that GetIKjywrDao() returns and answers the
 * code-to-name lookups from tables in memory. existsData and getDataJson go through getData, so
 * they read the same source as a direct query. The constructor prepares the two things later calls
 * rely on: the error object and the status names. The navigation block is instead made at its
 * first request and then shared.
 */
#include "carravel/system/kjywr_service.h"

#include <set>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/system/kjywr_tables.h"
#include "carravel/transport/shared_state/share_data.h"
#include "host/tarvex/tarvex.h"
#include "common/error_info.h"
#include "common/kjywr_entity_json.h"
#include "rtl/strings.h"

namespace carravel {

const host::ServiceClassRef kKjywrServiceImplClass =
    host::MakeServiceClass<TKjywrServiceImpl, common::IKjywrService>("TKjywrServiceImpl");

// error_ exists from construction on, so the methods use it without a null check. emplace keeps
// the first name if the table lists a code twice.
TKjywrServiceImpl::TKjywrServiceImpl() : error_(common::NewErrorInfo()) {
  for (const CodeName& status : NsrztTable()) nsrztList_.emplace(status.code, status.name);
}

const common::BusinessPropertyTableBase& TKjywrServiceImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TKjywrServiceImpl> table("TKjywrServiceImpl", TBusinessObject::Table());
  return table;
}

// With an empty old message the result starts with the blank: "" and "x" give " x".
void TKjywrServiceImpl::AppendErrorMessage(const std::string& text) {
  error_->SetMessage(error_->GetMessage() + " " + text);
}

bool TKjywrServiceImpl::getData(common::TKjywrEntityList& list, std::string& error, const std::string& djxh,
                                const std::string& kjywrbm, const std::string& kjywrmc) {
  return GetIKjywrDao()->getData(list, error, djxh, kjywrbm, kjywrmc);
}

bool TKjywrServiceImpl::addOrUpdateData(common::TKjywrEntity& entity, std::string& error) {
  return GetIKjywrDao()->addOrUpdateData(entity, error);
}

bool TKjywrServiceImpl::delData(const std::string& djxh, std::string& error) {
  return GetIKjywrDao()->delData(djxh, error);
}

bool TKjywrServiceImpl::checkDwbh(const std::string& djxh, const std::string& dwbh, std::string& error) {
  return GetIKjywrDao()->checkDwbh(djxh, dwbh, error);
}

bool TKjywrServiceImpl::addOrUpdateByNsrsbh(const std::string& kjywrbm, const std::string& djxh,
                                            const common::TKjywrEntity& entity, std::string& error) {
  return GetIKjywrDao()->addOrUpdateByNsrsbh(kjywrbm, djxh, entity, error);
}

void TKjywrServiceImpl::getDataByDjxh(const std::string& djxh, nlohmann::json& offices) {
  GetIKjywrDao()->getDataByDjxh(djxh, offices);
}

// The query's result and error text are dropped, so a failed read that leaves the list empty
// answers false, just like an unknown djxh.
bool TKjywrServiceImpl::existsData(const std::string& djxh) {
  common::TKjywrEntityList list;
  std::string error;
  getData(list, error, djxh, "", "");
  return !list.empty();
}

// On failure companies keeps what the caller passed in. On success it is first made an array, so
// an empty list gives [] and not null.
bool TKjywrServiceImpl::getDataJson(nlohmann::json& companies, std::string& error) {
  common::TKjywrEntityList list;
  if (!getData(list, error, "", "", "")) return false;
  companies = nlohmann::json::array();
  for (const common::TKjywrEntity& company : list) companies.push_back(common::KjywrEntityToJson(company));
  return true;
}

void TKjywrServiceImpl::GetNavShareData(rtl::ComPtr<common::IShareDataInf>& data) {
  if (navShareData_ == nullptr) {
    navShareData_ = rtl::MakeCom<TShareData>(kNavDataBlock);
    navShareData_->SetTestDebugRule(false);
  }
  data = navShareData_;
}

void* TKjywrServiceImpl::GetMainFrameData() {
  // The host's data objects pass through its module library as plain pointers, handed on unchanged.
  return GetMainFrameDataVO();
}

// An unknown code leaves name untouched, so a default set by the caller survives.
void TKjywrServiceImpl::getNsrztmc(const std::string& code, std::string& name) {
  auto found = nsrztList_.find(code);
  if (found != nsrztList_.end()) name = found->second;
}

// The names come out in table order, not in the order of kinds, and a repeated code counts once.
// For "b, a,b" the set holds A and B, and each table row matching one of them adds its name. Codes
// without a row are skipped, so unknown kinds alone give an empty text, not the edition's default.
void TKjywrServiceImpl::getJfrlxmc(const std::string& kinds, std::string& names) {
  names.clear();
  if (kinds.empty()) {
    names = IsEmployerEdition() ? "用人单位" : "城乡居民虚拟户";
    return;
  }
  std::set<std::string> entries;
  std::string entry;
  // The added comma closes the last entry; without it "a,b" would lose "b". Empty entries, as
  // between a comma and a blank, are not stored.
  for (char c : kinds + ",") {
    if (c == ',' || c == ' ') {
      if (!entry.empty()) entries.insert(rtl::UpperCase(entry));
      entry.clear();
    } else {
      entry += c;
    }
  }
  for (const CodeName& kind : JfrlxTable()) {
    // Each name brings its own comma in front, and the first one is cut off after the loop.
    if (entries.contains(rtl::UpperCase(kind.code))) names += "," + std::string(kind.name);
  }
  if (!names.empty()) names.erase(0, 1);
}

}  // namespace carravel
