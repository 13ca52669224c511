#pragma once
// A registration import template made ready for the company: its code-list sheets (the fourth to the
// eighteenth) filled with the codes the company may use, which the data sheets' drop-downs offer.

#include <string>

namespace office {
class Workbook;
}

namespace velquor {

// Raises rtl::Exception when a sheet is missing or a list cannot be written.
void FillRegistrationCodeLists(office::Workbook& book);
// The file (a copy of a template) filled and saved in place, under the host's wait hint; false with
// the reason.
bool PrepareRegistrationTemplate(const std::string& file, std::string& error);

}  // namespace velquor
