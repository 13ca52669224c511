/*
 * Constructs the ticket with a print part of its own.
 */
#include "carravel/services/wszm/wszm_ticket_items.h"

namespace carravel {

TQgsspzcyspxxItem::TQgsspzcyspxxItem() : printItem_(rtl::MakeCom<TQgsspzcyspxxPrintItem>()) {}

}  // namespace carravel
