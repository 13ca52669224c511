
/*
 * Ties each service interface of the plugin to the class that implements it, and queues the whole
 * table for registration during static initialisation. A row holds the interface's name, its IID
 * and the address of a class reference defined beside the implementation, as kTzggDaoImplClass is
 * in tzgg_dao.cpp. The same array serves two readers: QueueServiceRegistrations takes it as a
 * template argument, and ServiceCatalogue hands it out as a span. Both therefore see the same rows
 * in the same order, and a new service needs its row here and the headers of its class and its
 * interface.
 */
#include "carravel/core/class_repository_service.h"
#include "carravel/plugin/service_catalogue.h"
#include "carravel/data/czy_dao.h"
#include "carravel/data/czy_service.h"
#include "carravel/data/group_service.h"
#include "carravel/data/group_service_dao.h"
#include "carravel/data/hall_dao.h"
#include "carravel/data/hall_service.h"
#include "carravel/data/kjywr_dao.h"
#include "carravel/data/kjywr_info.h"
#include "carravel/data/sqlite_db.h"
#include "carravel/data/tzgg_dao.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_service.h"
#include "carravel/services/ryxx/ryxx_service.h"
#include "carravel/services/sbfjn/sbfjn_service.h"
#include "carravel/services/seal/seal_service.h"
#include "carravel/services/tax_doc/tax_doc_service.h"
#include "carravel/services/sfxy/sfxy_service.h"
#include "carravel/services/tfgl/tfgl_service.h"
#include "carravel/services/ui_ex_service.h"
#include "carravel/services/wszm/wszm_service.h"
#include "carravel/services/yhxx/yhxx_service.h"
#include "carravel/services/zcpt_service.h"
#include "carravel/system/base_dict.h"
#include "carravel/system/cskz_gz.h"
#include "carravel/system/global_var.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/message_convert.h"
#include "carravel/system/sys_differ.h"
#include "carravel/system/syspzxx.h"
#include "carravel/system/tzgg_service.h"
#include "carravel/system/user_rights.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "common/intf/base_dict_intf.h"
#include "common/intf/cbjfxxgl_intf.h"
#include "common/intf/class_repository_service_intf.h"
#include "common/intf/global_var_intf.h"
#include "common/intf/group_service_intf.h"
#include "common/intf/hall_intf.h"
#include "common/intf/http_client_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/intf/ryxx_service_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/intf/seal_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/tax_doc_service_intf.h"
#include "common/intf/sfxy_service_intf.h"
#include "common/intf/tfgl_service_intf.h"
#include "common/intf/tzgg_intf.h"
#include "common/intf/ui_ex_service_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/intf/wszm_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/intf/zcpt_service_intf.h"

namespace carravel {

namespace {

// One row per built service class, in the published registration order; a row joins with its class.
constexpr ServiceRegistration kServiceCatalogue[] = {
    {"ICzyService", common::ICzyService::IID, &kCzyServiceImplClass},
    {"ICzyDao", common::ICzyDao::IID, &kCzyDaoImplClass},
    {"IKjywrService", common::IKjywrService::IID, &kKjywrServiceImplClass},
    {"IKjywrDao", common::IKjywrDao::IID, &kKjywrDaoImplClass},
    {"IKjywrInfo", common::IKjywrInfo::IID, &kKjywrInfoImplClass},
    {"ISysDifferService", common::ISysDifferService::IID, &kSysDifferClass},
    {"IHttpClient", common::IHttpClient::IID, &kIdHttpObjClass},
    {"INetCommIntf", common::INetCommIntf::IID, &kNetCommObjClass},
    {"IClassRepositoryService", common::IClassRepositoryService::IID, &kClassRepositoryServiceImplClass},
    {"ITzggService", common::ITzggService::IID, &kTzggServiceImplClass},
    {"ITzggDao", common::ITzggDao::IID, &kTzggDaoImplClass},
    {"ICskzGzService", common::ICskzGzService::IID, &kCskzGzImplClass},
    {"IMessageConvertService", common::IMessageConvertService::IID, &kMessageConvertClass},
    {"IHallService", common::IHallService::IID, &kHallServiceClass},
    {"IHallDAO", common::IHallDAO::IID, &kHallDAOClass},
    {"IGlobalVar", common::IGlobalVar::IID, &kGlobalVarClass},
    {"ISealService", common::ISealService::IID, &kSealServiceClass},
    {"IWszmService", common::IWszmService::IID, &kWszmServiceClass},
    {"IGroupService", common::IGroupService::IID, &kGroupServiceClass},
    {"IGroupServiceDAO", common::IGroupServiceDAO::IID, &kGroupServiceDAOClass},
    {"ISbfjnService", common::ISbfjnService::IID, &kSbfjnServiceClass},
    {"IYhxxServiceIntf", common::IYhxxServiceIntf::IID, &kYhxxServiceImplClass},
    {"ISfxyServiceIntf", common::ISfxyServiceIntf::IID, &kSfxyServiceImplClass},
    {"IRyxxServiceIntf", common::IRyxxServiceIntf::IID, &kRyxxServiceImplClass},
    {"ISyspzxxIntf", common::ISyspzxxIntf::IID, &kSyspzxxImplClass},
    {"ITfglServiceIntf", common::ITfglServiceIntf::IID, &kTfglServiceImplClass},
    {"ITaxDocService", common::ITaxDocService::IID, &kTaxDocServiceClass},
    {"IZcptServiceIntf", common::IZcptServiceIntf::IID, &kZcptServiceImplClass},
    {"IUIExService", common::IUIExService::IID, &kUIExServiceClass},
    {"IBaseDictService", common::IBaseDictService::IID, &kBaseDictIntfClass},
    {"ICbjfxxglIntf", common::ICbjfxxglIntf::IID, &kCbjfxxglImplClass},
    {"IUserRightsService", common::IUserRightsService::IID, &kuserRightsImplClass},
    {"ISQLiteDb", common::ISQLiteDb::IID, &kSQLiteDbImplClass},
};

// The comma expression calls the function for its effect and then yields true, which gives a
// namespace-scope constant something to hold; its initialiser is what makes the call run without
// anyone asking for it. The order of initialisation between source files is not fixed, so the
// class references named in the rows may not be constructed yet at this point. Their addresses are
// already valid, which is why the table stores pointers and not copies. The array has to stay
// constexpr with static storage, or it could not be a template argument.
const bool registrationsQueued = (QueueServiceRegistrations<kServiceCatalogue>(), true);

}  // namespace

// Reading the flag counts as a use, so the compiler does not report the constant as unused. A call
// from elsewhere also ties this source file to its caller: a linker takes an object file out of a
// static library only when something refers to it, and the queueing above comes along with this
// function.
std::span<const ServiceRegistration> ServiceCatalogue() {
  (void)registrationsQueued;
  // The span points into the static array and copies nothing, so it stays valid while the library
  // is loaded. Its length comes from the array type: an added row is included without a count to
  // update. Positions follow the table, for example index 0 is ICzyService and index 10 is
  // ITzggDao.
  return kServiceCatalogue;
}

}  // namespace carravel
