#pragma once
// The service that the host's test plug-in hands out, and the plug-in's extra exports for the tests.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace host::testing {

struct ITestEcho : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4A84A6A9-D871-4433-98B6-654680CCD0EF}");

  virtual std::string Echo(const std::string& text) = 0;
};

inline constexpr char kTestPluginFile[] = "libtestplugin.so";

// extern "C" void TestPlugin_Report(std::string* out): "appHandle=<n>;serviceDll=<path>"
inline constexpr char kTestPluginReportExport[] = "TestPlugin_Report";
using TestPluginReportProc = void (*)(std::string* out);
// extern "C" int32_t TestPlugin_LiveEchoes(): the plug-in's echo objects alive now.
inline constexpr char kTestPluginLiveEchoesExport[] = "TestPlugin_LiveEchoes";
using TestPluginLiveEchoesProc = int32_t (*)();

}  // namespace host::testing
