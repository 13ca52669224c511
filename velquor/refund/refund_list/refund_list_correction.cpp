// The management view's 更正: the correction dialog on the row; a corrected account goes into the local
// store and, once stored, into the row. The grid is not reloaded.

#include "common/service_accessors.h"
#include "velquor/refund/correct_account_dialog.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_list/refund_list_view.h"

namespace velquor {

void TfrmDwtfsqgl::CorrectAccount(int gridRow) {
  nlohmann::json& row = rows_[static_cast<size_t>(gridRow - 1)];
  nlohmann::json account;
  if (!ShowCorrectAccount(row, account) || !account.is_object()) return;
  rtl::ComPtr<host::IDwtfglDAOIntf> store = GetIDwtfglDAOIntf();
  if (!store->SaveAccountCorrection(account)) {
    std::string error;
    store->GetErrorMsg(error);
    common::GetIUIService()->ShowInfo(error, 0);
    return;
  }
  for (const char* key : {"yhzh", "zhmc", "yhyywdDm"}) row[key] = RefundPathText(account, key);
}

}  // namespace velquor
