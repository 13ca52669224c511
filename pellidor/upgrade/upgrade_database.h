#pragma once
// The start's database upgrade: decrypts the release's "DBUpgrade.dat" to a private temporary file and
// runs TDBUpgrade over it.

#include <string>

namespace pellidor {

inline constexpr char kUpgradeFileName[] = "DBUpgrade.dat";
inline constexpr char kPellidorSettingsFile[] = "pellidor.ini";

// The key the upgrade file is encrypted with: [Upgrade] FileKey of "pellidor.ini" beside the plug-in;
// "" when missing.
std::string UpgradeFileKey();

// What the run needs from the host, so that a test can give its own.
struct UpgradeSite {
  std::string upgradeFile;  // the encrypted file
  std::string tempFolder;   // where the decrypted copy goes
  std::string key;
};

// The site of the running plug-in: the file in its own sub-application's folder, the temporary folder
// under the host's current one.
UpgradeSite CurrentUpgradeSite();

// True when the database is up to date afterwards; else error says why. Never raises.
bool UpgradeDatabase(const UpgradeSite& site, std::string& error);
bool UpgradeDatabase(std::string& error);

}  // namespace pellidor
