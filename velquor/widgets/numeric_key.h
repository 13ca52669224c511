#pragma once
// The key handler of number edits: a refused key becomes 0.

#include <cstdint>

namespace vcl {
class TCustomEdit;
}

namespace velquor {

// Digits, ".", "-" and backspace only; at most maxLength characters (0 or below refuses every key);
// "-" only when negatives are allowed, once and at the start; "." once and only with decimals; at most
// maxDecimals digits after the ".".
void FilterNumericKey(vcl::TCustomEdit& edit, char32_t& key, int maxLength, bool allowNegative, int maxDecimals);

}  // namespace velquor
