#include "carravel/core/service_catalogue.h"

#include "carravel/core/class_repository_service.h"
#include "common/intf/class_repository_service_intf.h"

namespace carravel {

namespace {

// One row per service class, in registration order. A row stays commented out until its class is
// built; the GUID and the implementing class it will carry are kept in the comment.
constexpr ServiceRegistration kServiceCatalogue[] = {
    // {"ICzyService", rtl::Guid::Parse("{E6662CA9-E23A-4052-A590-23BCE59BBCF0}"), &kCzyServiceImplClass},
    // {"ICzyDao", rtl::Guid::Parse("{C9F47FF1-53E9-49D8-91E7-B101968A7C3C}"), &kCzyDaoImplClass},
    // {"IKjywrService", rtl::Guid::Parse("{FBCC84A3-B260-4B7D-B923-F8A8CA74B55E}"), &kKjywrServiceImplClass},
    // {"IKjywrDao", rtl::Guid::Parse("{CA80AD46-56AC-4B2C-9B3C-7288042226C9}"), &kKjywrDaoImplClass},
    // {"IKjywrInfo", rtl::Guid::Parse("{5D797133-EFF1-4BE0-99EF-C9A3FDDBEA57}"), &kKjywrInfoImplClass},
    // {"ISysDifferService", rtl::Guid::Parse("{A22D6A37-4373-4FF5-BE98-035B6498551F}"), &kSysDifferClass},
    // {"IHttpClient", rtl::Guid::Parse("{B090CDDC-4970-4487-9A80-11BCEC534A97}"), &kIdHttpObjClass},
    // {"INetCommIntf", rtl::Guid::Parse("{2B7C15F4-F384-4A25-870D-A6FA1EA8A61B}"), &kNetCommObjClass},
    {"IClassRepositoryService", common::IClassRepositoryService::IID, &kClassRepositoryServiceImplClass},
    // {"ITzggService", rtl::Guid::Parse("{ABDBB8A9-60F7-40D3-B565-221C95103E32}"), &kTzggServiceImplClass},
    // {"ITzggDao", rtl::Guid::Parse("{7C108789-57C0-4E71-8826-08D0EE6455C8}"), &kTzggDaoImplClass},
    // {"ICskzGzService", rtl::Guid::Parse("{909353E3-8EB1-4F4C-A3E2-3AB02DC1A4E9}"), &kCskzGzImplClass},
    // {"IMessageConvertService", rtl::Guid::Parse("{8DAC3470-E72A-4C5D-A06D-B97C2BEB8907}"), &kMessageConvertClass},
    // {"IHallService", rtl::Guid::Parse("{A9588AF2-6E22-4E78-9AF2-974689A2EA59}"), &kHallServiceClass},
    // {"IHallDAO", rtl::Guid::Parse("{6AEB1383-8E52-4B78-AE0B-4D20F0EF0080}"), &kHallDAOClass},
    // {"IGlobalVar", rtl::Guid::Parse("{7E6CAE6F-0566-4E6C-B1F9-2C5F8D7B274F}"), &kGlobalVarClass},
    // {"ISealService", rtl::Guid::Parse("{D708CC47-4227-413C-923B-9081DC838BD0}"), &kSealServiceClass},
    // {"IWszmService", rtl::Guid::Parse("{D8E3BA39-915C-4C5D-9B6E-26DA0F57BE00}"), &kWszmServiceClass},
    // {"IGroupService", rtl::Guid::Parse("{79731195-A391-4D41-8D43-2D6FAB1F7E77}"), &kGroupServiceClass},
    // {"IGroupServiceDAO", rtl::Guid::Parse("{C4E7D293-358C-4DAB-B888-AE012590F944}"), &kGroupServiceDAOClass},
    // {"ISbfjnService", rtl::Guid::Parse("{E4D9F325-3FAA-400D-9BFC-D33B036673B5}"), &kSbfjnServiceClass},
    // {"IYhxxServiceIntf", rtl::Guid::Parse("{7FCA9893-E0F0-4958-86D3-A5AE766C9AF0}"), &kYhxxServiceImplClass},
    // {"ISfxyServiceIntf", rtl::Guid::Parse("{73AC86D4-CA65-4F39-81D5-333E9F105F99}"), &kSfxyServiceImplClass},
    // {"IRyxxServiceIntf", rtl::Guid::Parse("{713DA3B4-1C8F-4951-9AFC-E3D170821A80}"), &kRyxxServiceImplClass},
    // {"ISyspzxxIntf", rtl::Guid::Parse("{2C8E1E96-2998-4B7C-ACB6-E0AEDE54C99E}"), &kSyspzxxImplClass},
    // {"ITfglServiceIntf", rtl::Guid::Parse("{FD2E83F7-F271-405D-949B-CC29080BB626}"), &kTfglServiceImplClass},
    // {"ITaxDocService", rtl::Guid::Parse("{6D6EE95C-842E-4888-A9CE-B97F4A89F2D6}"), &kTaxDocServiceClass},
    // {"IZcptServiceIntf", rtl::Guid::Parse("{A8D7ADEC-E101-4064-A8D4-A332587F05A6}"), &kZcptServiceImplClass},
    // {"IUIExService", rtl::Guid::Parse("{B1D1DC81-1AC5-4E63-9EDA-10C33C13E721}"), &kUIExServiceClass},
    // {"IBaseDictService", rtl::Guid::Parse("{8932FF56-03AE-4829-A577-13F5EDD3FB05}"), &kBaseDictIntfClass},
    // {"ICbjfxxglIntf", rtl::Guid::Parse("{E598C63F-4295-43D9-A5B7-10F78DF65F68}"), &kCbjfxxglImplClass},
    // {"IUserRightsService", rtl::Guid::Parse("{15B8E6E3-7345-49B1-86CF-8B843E678D53}"), &kUserRightsImplClass},
    // {"ISQLiteDb", rtl::Guid::Parse("{23AFD404-E135-4A53-8BDE-0A05F8FFA4EF}"), &kSQLiteDbImplClass},
};

const bool queued = (QueueServiceRegistrations<kServiceCatalogue>(), true);

}  // namespace

std::span<const ServiceRegistration> ServiceCatalogue() {
  (void)queued;
  return kServiceCatalogue;
}

}  // namespace carravel
