/*
 * Judges a typed character by its code alone, so spaces, hyphens and full-width digits are turned
 * away.
 */
#include "velquor/payment/account_key.h"

namespace velquor {

namespace {

constexpr char32_t kBackspaceKey = 8;
constexpr char32_t kPaste = 22;  // Ctrl+V

}  // namespace

bool AccountKeyAccepted(char32_t key) {
  return key == kBackspaceKey || key == kPaste || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= 'a' && key <= 'z');
}

}  // namespace velquor
