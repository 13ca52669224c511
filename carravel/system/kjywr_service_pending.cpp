// The operations of the company-account service that this build does not provide yet: registration
// queries and association confirmation, association registration, the withholding client's
// companies and the navigation data. Each call raises, so a caller never takes a
// missing operation for a failed or an empty answer.
#include <nlohmann/json.hpp>

#include "carravel/system/kjywr_service.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

// noreturn lets the functions below that have a result end without a return statement. The name
// passed in is the only hint to the operation, so it must match the method: "queryNsrxx" raises
// "TKjywrServiceImpl.queryNsrxx is not provided in this build".
[[noreturn]] void NotProvided(const char* operation) {
  throw rtl::Exception(std::string("TKjywrServiceImpl.") + operation + " is not provided in this build");
}

}  // namespace

bool TKjywrServiceImpl::getDKDJData(common::TKjywrEntityList&) { NotProvided("getDKDJData"); }
// The reason travels in the exception alone; the list and the error text stay as the caller passed
// them.
bool TKjywrServiceImpl::queryDataV2(const std::string&, const std::string&, common::TKjywrEntityList&, std::string&,
                                    bool) {
  NotProvided("queryDataV2");
}
bool TKjywrServiceImpl::syncCompanyInfo(const std::string&, const std::string&, std::string&) {
  NotProvided("syncCompanyInfo");
}
bool TKjywrServiceImpl::commitGlgx(const std::string&, const std::string&, std::string&) { NotProvided("commitGlgx"); }
void TKjywrServiceImpl::GetNavShareData(rtl::ComPtr<rtl::IInterface>&) { NotProvided("GetNavShareData"); }
rtl::ComPtr<rtl::IInterface> TKjywrServiceImpl::GetMainFrameData() { NotProvided("GetMainFrameData"); }
// The confirmed flag is not written, so a caller that catches the exception must not read it as an
// answer.
bool TKjywrServiceImpl::IsConfirmGlgx(const std::string&, const std::string&, const std::string&, bool&,
                                      std::string&) {
  NotProvided("IsConfirmGlgx");
}
bool TKjywrServiceImpl::queryNsrxx(const std::string&, common::TKjywrEntityList&, std::string&) {
  NotProvided("queryNsrxx");
}
bool TKjywrServiceImpl::synDwwglcbxxCx(const std::string&, const std::vector<std::string>&, nlohmann::json&,
                                       std::string&) {
  NotProvided("synDwwglcbxxCx");
}
bool TKjywrServiceImpl::synDwgldjsqtj(const std::string&, const std::string&, const std::string&,
                                      const nlohmann::json&, nlohmann::json&, std::string&) {
  NotProvided("synDwgldjsqtj");
}
bool TKjywrServiceImpl::synDwgldjspjgCx(const std::vector<std::string>&, nlohmann::json&, std::string&) {
  NotProvided("synDwgldjspjgCx");
}
// Returning 0 here would read as a company without applications, which is why even the count
// raises.
int32_t TKjywrServiceImpl::countGldjsq(const std::string&) { NotProvided("countGldjsq"); }
// The caller's applications pointer is neither filled nor cleared.
void TKjywrServiceImpl::queryGldjsq(const std::string&, const std::string&,
                                    rtl::ComPtr<common::IDwjfwgldjDAORIntf>&) {
  NotProvided("queryGldjsq");
}
bool TKjywrServiceImpl::saveGldjsq(const common::TKjywrEntity&, const nlohmann::json&, std::string&) {
  NotProvided("saveGldjsq");
}
// With no result and no error parameter, the exception is the only sign that nothing was deleted.
void TKjywrServiceImpl::delGldjsqByDwbh(const std::string&) { NotProvided("delGldjsqByDwbh"); }
// Raises before the progress view is touched, so the caller's display does not advance by the
// given step.
bool TKjywrServiceImpl::synCxSbdjxh(const std::string&, const nlohmann::json&, nlohmann::json&, std::string&,
                                    host::IProgressView*, int32_t) {
  NotProvided("synCxSbdjxh");
}
// The two factories raise as well, instead of leaving a null pointer that would fail only at its
// first use.
void TKjywrServiceImpl::NewGlqrItem(rtl::ComPtr<common::IGlqrItem>&) { NotProvided("NewGlqrItem"); }
void TKjywrServiceImpl::NewGlqrItems(rtl::ComPtr<common::IGlqrItems>&) { NotProvided("NewGlqrItems"); }
bool TKjywrServiceImpl::synGlqrxxCx(const std::string&, rtl::ComPtr<common::IGlqrItems>&, host::IProgressView*) {
  NotProvided("synGlqrxxCx");
}
// There is no error parameter here, so callers depend on the exception text for the reason.
bool TKjywrServiceImpl::synSzCbdjyTsjfsshq(const std::string&, const std::string&, host::IProgressView*) {
  NotProvided("synSzCbdjyTsjfsshq");
}
// succeeded is left unwritten; a caller that catches the exception and shows the count must have
// set it beforehand.
bool TKjywrServiceImpl::synSzCbdjyTsjfsshqBatch(const std::string&, common::IGlqrItems*, int32_t&,
                                                host::IProgressView*) {
  NotProvided("synSzCbdjyTsjfsshqBatch");
}

}  // namespace carravel
