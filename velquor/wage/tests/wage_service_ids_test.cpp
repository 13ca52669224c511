// The interface ids through which the wage views ask the service library for the host's wage services.

#include <gtest/gtest.h>

#include <string>

#include "host/dwgzze_manager_intf.h"
#include "host/hntxzggz_intf.h"
#include "host/jfgz_nd_zjnb_intf.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "host/jxyltxj_intf.h"
#include "host/njfgz_intf.h"
#include "host/njfgz_items_intf.h"
#include "host/njfgz_syfqe_intf.h"
#include "host/xcbyg_gzsb_intf.h"

namespace velquor {
namespace {

// Compares the id constant each interface declares with the same id written out as text, so a
// changed digit in a host header fails here rather than when a view asks for the service.
TEST(WageServiceIdsTest, EachServiceIsAskedForByItsPublishedId) {
  struct Row {
    // Labels the failure message and takes no part in the check.
    const char* service;
    rtl::Guid iid;
    const char* published;
  };
  // A row names its interface twice, as text and as type; the two must change together, or a
  // failure is reported under the wrong service.
  const Row rows[] = {
      {"Injfgz_ryIntf", host::Injfgz_ryIntf::IID, "{3D486F5C-847B-41CB-A0B6-9EA8B1100DE3}"},
      {"Injfgz_xzIntf", host::Injfgz_xzIntf::IID, "{1727E681-0BAA-4BA5-BEF6-A5FCFC2479EC}"},
      {"Injfgz_syfqe_aryIntf", host::Injfgz_syfqe_aryIntf::IID, "{7DD2A5F7-829C-4BFE-8A54-C3A419ABA51D}"},
      {"Injfgz_syfqe_axzIntf", host::Injfgz_syfqe_axzIntf::IID, "{0E989DAF-8CDF-4312-9C53-A732FA33B0B6}"},
      {"Injfgz_qc", host::Injfgz_qc::IID, "{5CDD35B8-8EFB-420C-8D54-F719B9FDDE1F}"},
      {"IDwgzzeManager", host::IDwgzzeManager::IID, "{87A053D6-E404-4EF3-AC3B-7E5E99E07D24}"},
      {"IJfgztz_Nd_3300_ServiceIntf", host::IJfgztz_Nd_3300_ServiceIntf::IID, "{2B81D9D2-5C94-4B4E-8C7C-E80A73B91FE5}"},
      {"IXjSyspzxxIntf", host::IXjSyspzxxIntf::IID, "{A93A5992-EC69-4EF0-8D00-1A92393783F5}"},
      {"IXcbygGzsbMgr", host::IXcbygGzsbMgr::IID, "{4617FB0D-2E86-4B48-8A2B-F84C6AA3ABDD}"},
      {"IJfgz_Nd_Zjnb_ServiceIntf", host::IJfgz_Nd_Zjnb_ServiceIntf::IID, "{155C2C36-D397-45FF-90EC-92A0F10F371E}"},
      {"IhntxzggzIntf", host::IhntxzggzIntf::IID, "{D2605B21-9697-4FD0-AC16-8410B6E7099A}"},
      {"IjxyltxjIntf", host::IjxyltxjIntf::IID, "{E75968A9-8486-4B83-ADD8-8F0DFD5C0E36}"},
  };
  // The comparison is by text, so the literals need the form ToString gives: braces, hyphens,
  // upper-case hex digits. EXPECT_EQ lets the loop go on, so one run reports every id that
  // differs.
  for (const Row& row : rows) EXPECT_EQ(row.iid.ToString(), row.published) << row.service;
}

}  // namespace
}  // namespace velquor
