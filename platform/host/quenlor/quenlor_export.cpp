// The one export of Quenlor: a new database service for the caller.
#include "host/quenlor/quenlor_service.h"

extern "C" __attribute__((visibility("default"))) void NewDBService(quenlor::IDBService** service) {
  if (service == nullptr) return;
  try {
    *service = rtl::MakeCom<quenlor::DBService>().Detach();
  } catch (...) {
    *service = nullptr;  // nothing crosses the export
  }
}
