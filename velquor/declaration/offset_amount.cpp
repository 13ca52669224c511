/*
 * Reads an amount text by way of Currency and gives 0 when it does not parse.
 */
#include "velquor/declaration/offset_amount.h"

#include "common/common_utils.h"
#include "common/currency.h"

namespace velquor {

double AmountOfText(std::string_view text) {
  common::Currency amount;
  return common::TCommonUtils::TryStrToAmount(text, amount) ? amount.ToDouble() : 0;
}

}  // namespace velquor
