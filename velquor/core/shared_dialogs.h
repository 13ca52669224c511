#pragma once
// The dialogs that views of another feature open. The feature that owns a dialog fills its entry when the
// plug-in loads (as view classes are filed); a view of another feature opens the dialog through here, never
// through the owner's header, so that the features stay siblings. A test may put an observer in an entry
// and restore the entry afterwards.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

struct SharedDialogs {
  // The detail rows of a construction-project fee declaration record, with the record's tax office.
  std::function<void(const nlohmann::json& rows, const std::string& zgswjgDm)> constructionRecordDetails;
  // The detail rows of a platform-enterprise occupational-injury declaration record.
  std::function<void(const nlohmann::json& record, const nlohmann::json& details)> injuryRecordDetails;
  // The items of an assessed declaration record.
  std::function<void(int recordId, int sbms, int printFlag, const std::string& yzpzxh)> assessedDeclarationDetails;
  // The quick declare-and-pay dialog of the pending payable items.
  std::function<void()> quickDeclareAndPay;
  // The security check before a payment; true when the user passed it.
  std::function<bool()> securityCheck;
};

// The plug-in's entries.
SharedDialogs& Dialogs();

}  // namespace velquor
