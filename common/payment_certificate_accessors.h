#pragma once
// Accessors of the side interfaces of the payment manager, the employee service and the company service
// that the payment certificates ask.

#include "host/company_payment_record_query_intf.h"
#include "host/employee_insured_lookup_intf.h"
#include "host/payment_record_query_intf.h"
#include "rtl/com_ptr.h"

namespace common {

rtl::ComPtr<host::IPaymentRecordQuery> GetIPaymentRecordQuery();
rtl::ComPtr<host::IEmployeeInsuredLookup> GetIEmployeeInsuredLookup();
rtl::ComPtr<host::ICompanyPaymentRecordQuery> GetICompanyPaymentRecordQuery();

}  // namespace common
