#pragma once
// What the deposit-account view hands its edit dialog: building the two report records, the checks
// before and after a save, and closing the view; and the progress display both show while they report.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/sbfjn_records_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {
struct TBankInfo;
struct TXzqhInfo;
struct TYhhbInfo;
}  // namespace common

namespace velquor {

struct DepositAccountRoutines {
  std::function<void(rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>& form)> buildJbxx;
  // The bank kind, region and branch, when given, replace the account's codes.
  std::function<void(const nlohmann::json& account, const common::TYhhbInfo* kind, const common::TXzqhInfo* region,
                     const common::TBankInfo* branch, rtl::ComPtr<common::IDJNsrckzhzhxxVO>& record)>
      buildData;
  // False refuses the save; the reason may be empty.
  std::function<bool(const nlohmann::json& account, std::string& reason)> beforeSave;
  // 1 the save is seen in the list read back, 0 it is not, -1 the list could not be read.
  std::function<int(const nlohmann::json& account, bool isNew)> afterSave;
  std::function<void()> closeView;
};

// The host's progress display, shown for the object's life.
class ShownProgress {
public:
  ShownProgress(const std::string& text, int32_t maximum, const std::string& caption);
  ~ShownProgress();
  ShownProgress(const ShownProgress&) = delete;
  ShownProgress& operator=(const ShownProgress&) = delete;

  host::IProgressView* Get() const { return progress_.Get(); }
  // Closed before the object ends.
  void Close();

private:
  rtl::ComPtr<host::IProgressView> progress_;
  bool shown_ = false;
};

// The account reported as added (0), changed (1) or removed (2) with the company's records; false with
// the service's error text.
bool ReportDepositAccount(const DepositAccountRoutines& routines, const nlohmann::json& account,
                          const common::TYhhbInfo* kind, const common::TXzqhInfo* region,
                          const common::TBankInfo* branch, int32_t operation, host::IProgressView* progress,
                          std::string& error);

}  // namespace velquor
