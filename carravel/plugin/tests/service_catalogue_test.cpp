/*
 * Compares the table from ServiceCatalogue, row by row, with a separate list of the interface
 * names, GUID texts and class names that other plug-ins depend on. A further test creates an
 * object from the class in each row and asks it for the row's GUID, so a row pairing an interface
 * with the wrong class fails even if its texts agree with the list. That test needs a menu file
 * and a regional option in place before the first object is created, which its fixture provides.
 */
#include "carravel/plugin/service_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "carravel/services/tests/service_test_support.h"
#include "carravel/system/sys_differ.h"
#include "host/plugin_protocol.h"
#include "rtl/com_ptr.h"

namespace {

// The expected texts are literals, independent of the catalogue's own constants, so a change to a
// GUID or class name there shows up as a failure here. A deliberate change needs both places
// edited.
struct PublishedRow {
  const char* interfaceName;
  const char* guidText;
  const char* className;
};

// Every service Carravel publishes to the other plug-ins, in its registration order.
const PublishedRow kPublishedOrder[] = {
    {"ICzyService", "{E6662CA9-E23A-4052-A590-23BCE59BBCF0}", "TCzyServiceImpl"},
    {"ICzyDao", "{C9F47FF1-53E9-49D8-91E7-B101968A7C3C}", "TCzyDaoImpl"},
    {"IKjywrService", "{FBCC84A3-B260-4B7D-B923-F8A8CA74B55E}", "TKjywrServiceImpl"},
    {"IKjywrDao", "{CA80AD46-56AC-4B2C-9B3C-7288042226C9}", "TKjywrDaoImpl"},
    {"IKjywrInfo", "{5D797133-EFF1-4BE0-99EF-C9A3FDDBEA57}", "TKjywrInfoImpl"},
    {"ISysDifferService", "{A22D6A37-4373-4FF5-BE98-035B6498551F}", "TSysDiffer"},
    {"IHttpClient", "{B090CDDC-4970-4487-9A80-11BCEC534A97}", "TIdHttpObj"},
    {"INetCommIntf", "{2B7C15F4-F384-4A25-870D-A6FA1EA8A61B}", "TNetCommObj"},
    {"IClassRepositoryService", "{9653ACE2-C8FB-43B6-8829-003E725E081E}", "TClassRepositoryServiceImpl"},
    {"ITzggService", "{ABDBB8A9-60F7-40D3-B565-221C95103E32}", "TTzggServiceImpl"},
    {"ITzggDao", "{7C108789-57C0-4E71-8826-08D0EE6455C8}", "TTzggDaoImpl"},
    {"ICskzGzService", "{909353E3-8EB1-4F4C-A3E2-3AB02DC1A4E9}", "TCskzGzImpl"},
    {"IMessageConvertService", "{8DAC3470-E72A-4C5D-A06D-B97C2BEB8907}", "TMessageConvert"},
    {"IHallService", "{A9588AF2-6E22-4E78-9AF2-974689A2EA59}", "THallService"},
    {"IHallDAO", "{6AEB1383-8E52-4B78-AE0B-4D20F0EF0080}", "THallDAO"},
    {"IGlobalVar", "{7E6CAE6F-0566-4E6C-B1F9-2C5F8D7B274F}", "TGlobalVar"},
    {"ISealService", "{D708CC47-4227-413C-923B-9081DC838BD0}", "TSealService"},
    {"IWszmService", "{D8E3BA39-915C-4C5D-9B6E-26DA0F57BE00}", "TWszmService"},
    {"IGroupService", "{79731195-A391-4D41-8D43-2D6FAB1F7E77}", "TGroupService"},
    {"IGroupServiceDAO", "{C4E7D293-358C-4DAB-B888-AE012590F944}", "TGroupServiceDAO"},
    {"ISbfjnService", "{E4D9F325-3FAA-400D-9BFC-D33B036673B5}", "TSbfjnService"},
    {"IYhxxServiceIntf", "{7FCA9893-E0F0-4958-86D3-A5AE766C9AF0}", "TYhxxServiceImpl"},
    {"ISfxyServiceIntf", "{73AC86D4-CA65-4F39-81D5-333E9F105F99}", "TSfxyServiceImpl"},
    {"IRyxxServiceIntf", "{713DA3B4-1C8F-4951-9AFC-E3D170821A80}", "TRyxxServiceImpl"},
    {"ISyspzxxIntf", "{2C8E1E96-2998-4B7C-ACB6-E0AEDE54C99E}", "TSyspzxxImpl"},
    {"ITfglServiceIntf", "{FD2E83F7-F271-405D-949B-CC29080BB626}", "TTfglServiceImpl"},
    {"ITaxDocService", "{6D6EE95C-842E-4888-A9CE-B97F4A89F2D6}", "TTaxDocService"},
    {"IZcptServiceIntf", "{A8D7ADEC-E101-4064-A8D4-A332587F05A6}", "TZcptServiceImpl"},
    {"IUIExService", "{B1D1DC81-1AC5-4E63-9EDA-10C33C13E721}", "TUIExService"},
    {"IBaseDictService", "{8932FF56-03AE-4829-A577-13F5EDD3FB05}", "TBaseDictIntf"},
    {"ICbjfxxglIntf", "{E598C63F-4295-43D9-A5B7-10F78DF65F68}", "TCbjfxxglImpl"},
    {"IUserRightsService", "{15B8E6E3-7345-49B1-86CF-8B843E678D53}", "TuserRightsImpl"},
    {"ISQLiteDb", "{23AFD404-E135-4A53-8BDE-0A05F8FFA4EF}", "TSQLiteDbImpl"},
};

// The sizes must agree before the loop, which indexes kPublishedOrder by the catalogue's row
// count. Position counts too: with ICzyService and ICzyDao swapped, both rows 0 and 1 would fail
// although every service is still present.
TEST(ServiceCatalogueTest, HoldsEveryPublishedServiceInThePublishedOrder) {
  const auto rows = carravel::ServiceCatalogue();
  ASSERT_EQ(rows.size(), std::size(kPublishedOrder));
  for (size_t i = 0; i < rows.size(); ++i) {
    const PublishedRow& published = kPublishedOrder[i];
    SCOPED_TRACE(published.interfaceName);
    EXPECT_EQ(rows[i].interfaceName, published.interfaceName);
    // ToString writes the GUID in braces with upper-case digits, and this is a plain text
    // comparison, so the list above has to use exactly that form.
    EXPECT_EQ(rows[i].iid.ToString(), published.guidText);
    EXPECT_EQ(rows[i].serviceClass->ClassName(), published.className);
  }
}

// What the two services need at creation: the host's menu file, and the regional option through the
// regional-differences service.
class ServiceCatalogueObjectsTest : public ::testing::Test {
protected:
  // host_ is a member and therefore already built when this body runs, so its folder can be filled
  // here, ahead of the Create calls in the test.
  ServiceCatalogueObjectsTest() {
    host_.folder.WriteMenu("<MENUS></MENUS>");
    host_.folder.Write("AppComs/Difference/Differ.json", R"({"topAreaCode":"44","differs":[]})");
    carravel::testing::ServeClass<common::ISysDifferService, carravel::TSysDiffer>();
  }
  carravel::testing::ServiceFixtureHost host_;
};

TEST_F(ServiceCatalogueObjectsTest, EveryClassMakesAnObjectOfTheInterfaceItIsFiledUnder) {
  const auto rows = carravel::ServiceCatalogue();
  ASSERT_EQ(rows.size(), std::size(kPublishedOrder));
  for (const auto& row : rows) {
    // Names the row in failure messages, which would otherwise all point at the same line of the
    // loop.
    SCOPED_TRACE(row.interfaceName);
    // The table stores the general class reference, which cannot create objects by itself; As
    // gives the creating kind, or null for a row whose class is of another kind.
    const auto* serviceClass = row.serviceClass->As<rtl::IInterface>();
    ASSERT_NE(serviceClass, nullptr) << "no service class";
    rtl::ComPtr<rtl::IInterface> object(serviceClass->Create());
    // An ASSERT ends the whole test, so the rows after a class that creates nothing go unchecked
    // until that one is mended.
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(rtl::Supports(object.Get(), row.iid));
  }
}

// Looks the row up by GUID instead of by index, so it holds wherever the row stands. The end check
// has to come first, because found is dereferenced right after it.
TEST(ServiceCatalogueTest, HoldsTheClassRepository) {
  auto rows = carravel::ServiceCatalogue();
  auto found = std::find_if(rows.begin(), rows.end(), [](const carravel::ServiceRegistration& row) {
    return row.iid.ToString() == "{9653ACE2-C8FB-43B6-8829-003E725E081E}";
  });
  ASSERT_NE(found, rows.end());
  EXPECT_EQ(found->serviceClass->ClassName(), "TClassRepositoryServiceImpl");
}

}  // namespace
