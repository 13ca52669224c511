#pragma once
// The regional-differences library where the plug-ins look for it, under the employer module's folder
// ("AppModules\MIREX\Common\Base\Kelvane.dll"): the build keeps it out of there, since the built folder's
// tests expect it missing, so the host links the application folder's own library there for its run and
// takes the link away when the run ends.

#include <string>

namespace m7host {

inline constexpr char kRegionalLibraryLink[] = "AppModules/MIREX/Common/Base/libkelvane.so";

class RegionalLibraryLink {
public:
  // Links appDir's "libkelvane.so" (appDir with a trailing delimiter) when the module folder lacks the
  // library; nothing when appDir holds no library or the module folder has one already.
  explicit RegionalLibraryLink(const std::string& appDir);
  ~RegionalLibraryLink();
  RegionalLibraryLink(const RegionalLibraryLink&) = delete;
  RegionalLibraryLink& operator=(const RegionalLibraryLink&) = delete;

private:
  std::string link_;  // the link made for this run, "" when none was
};

}  // namespace m7host
