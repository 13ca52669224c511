// The HTTP object's trusted roots come from the plug-in's settings unless a caller sets others.

#include <gtest/gtest.h>

#include "carravel/transport/http/id_http_obj_settings.h"
#include "rtl/tests/test_files.h"

namespace carravel {
namespace {

TEST(IdHttpObjSettingsTest, TheSettingsRootFileIsTheDefaultRelativeToTheFolder) {
  rtl::testing::TempFolder folder;
  const std::string settings = folder.File("carravel.ini");
  const std::string base = folder.Path() + "/";
  // An empty name stays empty instead of turning into the folder itself, a relative name gets the
  // folder put before it, and an absolute path is taken unchanged.
  const std::pair<const char*, std::string> cases[] = {
      {"", ""},
      {"certs/ca.pem", base + "certs/ca.pem"},
      {"/etc/gateway/ca.pem", "/etc/gateway/ca.pem"},
  };
  for (const auto& [named, expected] : cases) {
    rtl::testing::WriteBytes(settings, std::string("[Gateway]\nRootCertFile=") + named + "\n");
    EXPECT_EQ(ConfiguredRootCertFile(settings, base), expected) << named;
  }

  // The root file starts with another value, so the check after the reset shows that the given
  // default replaces what a caller had set.
  HttpSettings http;
  http.rootCertFile = "/elsewhere/ca.pem";
  ResetHttpSettings(http, "/tmp/copies/", base + "certs/ca.pem");
  EXPECT_EQ(http.rootCertFile, base + "certs/ca.pem");
  EXPECT_EQ(http.tempFolder, "/tmp/copies/");
}

}  // namespace
}  // namespace carravel
