#pragma once
// The gateway's answer that the login has expired ("19008", "19009"): the user is told once, the
// platform's database connections are closed and the host is asked to close its databases.

#include <string>

namespace carravel {

// False (after telling the user and the host) for an expired login; true for any other code.
bool CheckLoginExpired(const std::string& errorCode);

}  // namespace carravel
