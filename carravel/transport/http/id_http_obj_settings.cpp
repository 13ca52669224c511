/*
 * Resets the HTTP object's settings and finds the root certificate file and the temporary folder.
 * The reset takes both paths as arguments, so it reads no settings file itself.
 */
#include "carravel/transport/http/id_http_obj_settings.h"

#include "carravel/core/module_path.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "rtl/exception.h"
#include "rtl/private_file.h"
#include "win/path.h"

namespace carravel {

void ResetHttpSettings(HttpSettings& settings, const std::string& defaultTempFolder,
                       const std::string& defaultRootCertFile) {
  // A field not copied below falls back to its initialiser, onWork included: a timeout of 300
  // stays, a port of 8443 becomes 80. Assigning only at the end lets the path arguments refer to
  // strings inside settings.
  HttpSettings defaults;
  defaults.timeout = settings.timeout;
  defaults.responseCode = settings.responseCode;
  defaults.downloadFile = settings.downloadFile;
  defaults.sequenceId = settings.sequenceId;
  defaults.lastSequenceId = settings.lastSequenceId;
  defaults.extraText = settings.extraText;
  defaults.tempFolder = defaultTempFolder;
  defaults.rootCertFile = defaultRootCertFile;
  settings = std::move(defaults);
}

std::string ConfiguredRootCertFile(const std::string& settingsFile, const std::string& folder) {
  const std::string file = RootCertFile(settingsFile);
  return file.empty() ? std::string() : win::ResolvePathFrom(file, win::ResolvePath(folder));
}

std::string DefaultHttpTempFolder() {
  const std::string folder = GetModulePath() + "TEMP\\HTTPTEMP\\";
  // The path is returned even when the folder cannot be made.
  try {
    rtl::CreatePrivateFolders(win::ResolvePath(folder));
  } catch (const rtl::Exception&) {
    // The copies report their own failure when they are written.
  }
  return folder;
}

}  // namespace carravel
