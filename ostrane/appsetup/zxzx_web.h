#pragma once
// ShowZxzxWeb and CloseZxzxWeb: the intelligent Q&A ("dwZnnf", case ignored) in the consultation window,
// and the online consultation: in area "51" in the same window, elsewhere in the consultation program
// Tolmane, started with its parameters file. Both first make sure the browser run time is there
// (SetupCef). Main thread only.

#include <functional>
#include <string>

namespace ostrane::zxzx {

// Whether the browser run time is ready; SetupCef's work unless a test sets another (empty restores it).
using TCefReadyCheck = std::function<bool()>;
void SetCefReadyCheck(TCefReadyCheck check);

void ShowZxzxWeb(bool isM7, const std::string& navigationId, const std::string& unitName, const std::string& unitId,
                 const std::string& position);
// Closes the consultation window when it exists.
void CloseZxzxWeb();

void ShowZnnfWindow(bool isM7);
void OpenOnlineConsultation(bool isM7, const std::string& navigationId, const std::string& unitName,
                            const std::string& unitId, const std::string& position, const std::string& version);

}  // namespace ostrane::zxzx
