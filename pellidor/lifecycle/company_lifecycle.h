#pragma once
// What the host tells the portal around a company: it became current, it logs out, the connections
// close. The logout acts only from its second call after loading: the first follows the start.

#include <cstdint>

namespace pellidor {

inline constexpr uint32_t kCompanyDataReadyMessage = 0x8307;

// The start-up progress, the company's local data and the home page's notice; raises what they raise.
bool CompanySwitchedNotify();
// Clears the hall edition's data, reminds of arrears and closes the connections and the local data, from
// the second call on; false when something raised.
bool FreeDLLProc();
bool CloseCustomDBConn();
bool InitCompany();

// Starts counting the logouts again, as a freshly loaded plug-in does.
void ResetLogoutCounterForTesting();

}  // namespace pellidor
