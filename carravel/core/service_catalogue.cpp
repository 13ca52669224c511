/*
 * Holds the table that ties service names and interface ids to the classes behind them, and queues
 * it for registration during static initialization. ServiceCatalogue gives out the same table to
 * read, so the rows queued and the rows listed cannot differ. Adding a service takes one row here
 * and the include of its class.
 */
#include "carravel/core/service_catalogue.h"

#include "carravel/core/class_repository_service.h"
#include "carravel/data/czy_dao.h"
#include "carravel/data/czy_service.h"
#include "carravel/data/group_service.h"
#include "carravel/data/group_service_dao.h"
#include "carravel/data/hall_dao.h"
#include "carravel/data/hall_service.h"
#include "carravel/data/kjywr_dao.h"
#include "carravel/data/kjywr_info.h"
#include "carravel/data/sqlite_db.h"
#include "carravel/system/cskz_gz.h"
#include "carravel/system/message_convert.h"
#include "carravel/system/sys_differ.h"
#include "carravel/services/ui_ex_service.h"
#include "common/intf/class_repository_service_intf.h"
#include "common/intf/group_service_intf.h"
#include "common/intf/hall_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_intf.h"
#include "common/intf/ui_ex_service_intf.h"

namespace carravel {

namespace {

// One row per built service class, in the published registration order; a row joins with its class.
constexpr ServiceRegistration kServiceCatalogue[] = {
    {"ICzyService", common::ICzyService::IID, &kCzyServiceImplClass},
    {"ICzyDao", common::ICzyDao::IID, &kCzyDaoImplClass},
    {"IKjywrDao", common::IKjywrDao::IID, &kKjywrDaoImplClass},
    {"IKjywrInfo", common::IKjywrInfo::IID, &kKjywrInfoImplClass},
    {"ISysDifferService", common::ISysDifferService::IID, &kSysDifferClass},
    {"IClassRepositoryService", common::IClassRepositoryService::IID, &kClassRepositoryServiceImplClass},
    {"ICskzGzService", common::ICskzGzService::IID, &kCskzGzImplClass},
    {"IMessageConvertService", common::IMessageConvertService::IID, &kMessageConvertClass},
    {"IHallService", common::IHallService::IID, &kHallServiceClass},
    {"IHallDAO", common::IHallDAO::IID, &kHallDAOClass},
    {"IGroupService", common::IGroupService::IID, &kGroupServiceClass},
    {"IGroupServiceDAO", common::IGroupServiceDAO::IID, &kGroupServiceDAOClass},
    {"IUIExService", common::IUIExService::IID, &kUIExServiceClass},
    {"ISQLiteDb", common::ISQLiteDb::IID, &kSQLiteDbImplClass},
};

// The comma expression makes the queueing call and then yields true, so that initializing a
// constant does the work once. The table is constexpr and therefore complete before this dynamic
// initialization runs. It is passed as a template argument, which needs an object with static
// storage.
const bool queued = (QueueServiceRegistrations<kServiceCatalogue>(), true);

}  // namespace

// Naming queued here counts as a use of the constant, which has no other reader.
std::span<const ServiceRegistration> ServiceCatalogue() {
  (void)queued;
  // A view without a copy; the table has static storage, so the span does not dangle when the
  // function returns.
  return kServiceCatalogue;
}

}  // namespace carravel
