#pragma once
// What the insurance association views and their dialogs share: their fixed texts, the names they show
// for codes, the tax-authority tree as the pickers load it, and the service's failure text.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "common/intf/cbjfxxgl_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/core/payment_names.h"

namespace vcl {
class TControl;
}

namespace velquor {

extern const char* const kNoUnassociatedText;
extern const char* const kNoValidRegistrationText;
extern const char* const kNoTaxAuthorityText;
extern const char* const kAssociatedText;
extern const char* const kAssociationRefusedPrefix;
// The command the host's main frame is sent when a view gives its first load up.
inline constexpr uintptr_t kGiveUpLoadCommand = 1316;
// The payer status of a deregistered payer.
inline constexpr char kDeregisteredPayer[] = "07";
// The result code of an item the tax side accepted.
inline constexpr char kAcceptedCode[] = "00000";

// "" for a code without a name.
std::string PayerStatusName(const std::string& code);
std::string DivisionName(const std::string& xzqhDm);
// The name of an insurance type by its levy codes: the agency's entry, else the entry for any agency.
std::string LevyInsuranceTypeName(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                                  const std::string& zszmDm);
// The business-system code of an agency; false when the mapping has no entry for it.
bool AgencyBusinessSystem(const std::string& sbjbjgDm, std::string& sbywxtbm);

// One level of the tax-authority tree: the top (parentDm "") or the children of a node, as
// [{"dm", "mc"}] filtered by the text; an empty array without a tree.
nlohmann::json TaxTreeLevel(const std::string& parentDm, const std::string& filter);
std::string TaxTreeName(const std::string& dm);

// The message of the service's error object.
std::string ServiceErrorText(common::ICbjfxxglIntf& service);

// Two buttons symmetric about the middle of a width: the first ending 10 left of it, the second starting
// 10 right of it.
void PlaceButtonPair(vcl::TControl& first, vcl::TControl& second, int width);

}  // namespace velquor
