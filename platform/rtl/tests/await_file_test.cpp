#include "rtl/tests/await_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "rtl/tests/test_files.h"

namespace rtl::testing {
namespace {

// A file made by another thread while the wait runs, whichever way it comes: written in place, or
// renamed into place as an atomic writer does.
TEST(AwaitFileTest, ReturnsOnceAnotherThreadMakesTheFile) {
  for (const bool renamed : {false, true}) {
    TempFolder folder;
    const std::string path = folder.Path() + "/ready";
    std::thread maker([&] {
      const std::string written = renamed ? path + ".tmp" : path;
      std::ofstream(written) << "url=x\n";
      if (renamed) std::filesystem::rename(written, path);
    });
    EXPECT_TRUE(AwaitFile(path)) << "renamed " << renamed;
    maker.join();
  }
}

TEST(AwaitFileTest, FalseWhenTheFileNeverComes) {
  TempFolder folder;
  std::ofstream(folder.Path() + "/other") << "";
  EXPECT_FALSE(AwaitFile(folder.Path() + "/ready", 50));
  EXPECT_FALSE(AwaitFile(folder.Path() + "/missing-folder/ready", 50));
}

}  // namespace
}  // namespace rtl::testing
