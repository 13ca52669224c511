#pragma once
// How Carravel's service classes reach the host: each is registered in the host's named class list under
// the GUID text of the interface it implements, from where the service library creates it by that text.
//
// Loading the plug-in only queues the work: per row of a registration table one register and one
// unregister procedure, in row order. ServicesInit then registers the classes first row first,
// ServicesFinal removes them last row first, each procedure inside its own guard.

#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "common/host_protocol.h"
#include "common/service_procedures.h"
#include "rtl/class_ref.h"
#include "rtl/guid.h"

namespace carravel {

struct ServiceRegistration {
  std::string_view interfaceName;
  rtl::Guid iid;
  const rtl::ClassRef* serviceClass;  // a host::ServiceClassRef whose objects implement iid
};

namespace registration_detail {

template <const auto& Rows, std::size_t Row>
void RegisterRow() {
  common::RegisterServiceClass(Rows[Row].iid, Rows[Row].serviceClass);
}

template <const auto& Rows, std::size_t Row>
void UnregisterRow() {
  common::UnregisterServiceClass(Rows[Row].iid);
}

template <const auto& Rows, std::size_t... Row>
void QueueRows(std::index_sequence<Row...>) {
  ((common::AddServiceInitProc(&RegisterRow<Rows, Row>), common::AddServiceFinalProc(&UnregisterRow<Rows, Row>)),
   ...);
}

}  // namespace registration_detail

// Queues the register and unregister procedures of every row of the table Rows (an array of
// ServiceRegistration with static storage). Queuing the same table again adds nothing.
template <const auto& Rows>
void QueueServiceRegistrations() {
  registration_detail::QueueRows<Rows>(std::make_index_sequence<std::size(Rows)>{});
}

}  // namespace carravel
