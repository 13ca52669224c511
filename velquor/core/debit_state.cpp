/*
 * Maps debit codes to payment state numbers by exact comparison: "01" gives 3, "1" gives -1.
 */
#include "velquor/core/debit_state.h"

namespace velquor {

int32_t PaymentStateOfDebitCode(const std::string& kkztDm) {
  if (kkztDm == "01") return 3;
  if (kkztDm == "02") return 4;
  if (kkztDm == "00") return 6;
  if (kkztDm == "04") return 0;
  if (kkztDm == "03") return 5;
  return -1;
}

}  // namespace velquor
