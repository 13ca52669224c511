#pragma once
// The keys an account-number box lets through.

namespace velquor {

// Typed characters of an account number: digits and ASCII letters, Backspace
// and Ctrl+V; pasted text is not filtered.
bool AccountKeyAccepted(char32_t key);

}  // namespace velquor
