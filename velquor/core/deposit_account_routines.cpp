/*
 * Reports a deposit account to the service and shows the host's progress meanwhile.
 * ReportDepositAccount has the caller's routines build the two records, then sends them with the
 * company's own data; ShownProgress owns the display that can be passed along.
 */
#include "velquor/core/deposit_account_routines.h"

#include "common/intf/sbfjn_service_intf.h"
#include "common/service_accessors.h"

namespace velquor {

ShownProgress::ShownProgress(const std::string& text, int32_t maximum, const std::string& caption) {
  common::GetIUIService()->GetProgress(progress_);
  if (!progress_) return;
  progress_->ShowProgress(text, maximum, caption);
  // Stays false when the host gives no display; Get then returns null and Close does nothing.
  shown_ = true;
}

ShownProgress::~ShownProgress() { Close(); }

void ShownProgress::Close() {
  if (!shown_) return;
  // Cleared first, so the destructor does not close the display again after an explicit Close.
  shown_ = false;
  progress_->CloseProgress();
}

bool ReportDepositAccount(const DepositAccountRoutines& routines, const nlohmann::json& account,
                          const common::TYhhbInfo* kind, const common::TXzqhInfo* region,
                          const common::TBankInfo* branch, int32_t operation, host::IProgressView* progress,
                          std::string& error) {
  auto company = common::GetIKjywrInfo();
  const std::string zgswskfjDm = company->GetZgswskfjdm();
  rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm> form;
  routines.buildJbxx(form);
  rtl::ComPtr<common::IDJNsrckzhzhxxVO> record;
  routines.buildData(account, kind, region, branch, record);
  auto service = common::GetISbfjnService();
  if (service->synBcnsrckzhzhbgxx(company->GetDjxh(), "", zgswskfjDm, form.Get(), record.Get(), operation, progress))
    return true;
  // Read only after a failed call; on success the caller's error is left untouched.
  error = service->GetErrorMsg();
  return false;
}

}  // namespace velquor
