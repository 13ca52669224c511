// The simulator serves the run-time package the build made, byte for byte, at the built-in entry's path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gateway/route_table.h"
#include "rtl/tests/test_files.h"
#include "runtime_package.h"

namespace m7gateway {
namespace {

TEST(RunTimePackageRouteTest, TheBuiltPackageIsServedWhenPresent) {
  rtl::testing::TempFolder folder;
  gateway::RouteTable routes;
  // Without the package in the folder no route is added, so the request below gets 404 instead of
  // an empty file.
  EXPECT_FALSE(AddRunTimePackageRoute(routes, folder.Path()));
  EXPECT_EQ(routes.Answer({"GET", kRunTimePackagePath, "", "", {}}).status, 404);

  std::filesystem::create_directories(folder.Path() + "/Setup");
  // The explicit length and the run of zero bytes make 3009 bytes in all; a body cut at the first
  // zero would differ.
  const std::string bytes = std::string("7z\xBC\xAF\x27\x1C", 6) + std::string(3000, '\0') + "end";
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the route is added.
  std::ofstream(folder.Path() + "/Setup/Tessary_CEF2623.7z", std::ios::binary) << bytes;
  ASSERT_TRUE(AddRunTimePackageRoute(routes, folder.Path()));
  const gateway::GatewayReply reply = routes.Answer({"GET", kRunTimePackagePath, "", "", {}});
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, bytes);
}

}  // namespace
}  // namespace m7gateway
