#pragma once
// Accessors of the home page's operations of the host's services (host/home_host_intf.h), of the refund
// service (its company-load hook) and of the document-delivery service, each raising
// common::EServiceAccessError with its failure text when the service cannot be had.

#include "common/intf/tax_doc_service_intf.h"
#include "host/dwtfgl_service_intf.h"
#include "host/home_host_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IPlatformManagerHome> GetIPlatformManagerHome();
rtl::ComPtr<host::ICompanyUnitFacts> GetICompanyUnitFacts();
rtl::ComPtr<host::IEmployeeUnitHooks> GetIEmployeeUnitHooks();
rtl::ComPtr<host::IRegistrationChoice> GetIRegistrationChoice();
rtl::ComPtr<host::IReminderDetails> GetIReminderDetails();
rtl::ComPtr<common::ITaxDocService> GetITaxDocService();
rtl::ComPtr<host::IDeclarationUnitHooks> GetIDeclarationUnitHooks();
rtl::ComPtr<host::IPaymentUnitHooks> GetIPaymentUnitHooks();
rtl::ComPtr<host::IWageUnitHooks> GetIWageUnitHooks();
rtl::ComPtr<host::_DwtfglServiceIntf> Get_DwtfglServiceIntf();

}  // namespace velquor
