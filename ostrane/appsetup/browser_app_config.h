#pragma once
// The configuration the consultation window starts the browser manager with. It opens no remote
// debugging port: any local program could otherwise drive the browser and read the company's pages.

#include <string>

namespace ostrane {

std::string LoadBrowserAppConfig();

}  // namespace ostrane
