// The period rules of the dictionary: each item's agency and insurance type must be declarable now.

#include <exception>

#include "common/dictionary_tables.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

// Asks the dictionary's period rules about each item of a selection, after preparing them once for
// a fixed payer kind. Refusals of single items are gathered and shown in one message, and false
// means either a refusal or an exception. Where the rules cannot be obtained, the selection
// passes.
constexpr char kPayerKind[] = "3";

void ShowRuleMessage(const std::string& text) {
  common::GetIUIService()->ShowMessageWithButton(text, "确定", "提示信息");
}

}  // namespace

bool TfrmHdsbbbtx::CheckSBYXQ(const host::RcsbMxGroups& groups) {
  common::LogTrace trace("TfrmHdsbbbtx.CheckSBYXQ");
  try {
    common::DictTable table;
    common::GetDictSbqxRules(table);
    rtl::ComPtr<host::ISbqxRules> rules = table != nullptr ? table.As<host::ISbqxRules>() : nullptr;
    if (rules == nullptr) return true;
    std::string message;
    const int32_t prepared = rules->Prepare(kPayerKind, message);
    if (prepared == -1) {
      ShowRuleMessage(message);
      return false;
    }
    // Only 3 leads on to the item checks: -1 has refused above, and another result passes the
    // selection without looking at its items.
    if (prepared != 3) return true;
    std::string collected;
    EveryGroupItem(groups, [&](host::IRcsbMx& item) {
      std::string itemMessage;
      if (rules->CheckItem(kPayerKind, ItemText(item, &host::IRcsbMx::GetSbjbjgDm), itemMessage,
                           ItemText(item, &host::IRcsbMx::GetSylxDm), ItemText(item, &host::IRcsbMx::GetXzlxDm)) == -1) {
        // Two refused items thus give one dialog with two entries, not two dialogs.
        collected += "\n\r" + itemMessage;
      }
      return true;
    });
    if (collected.empty()) return true;
    ShowRuleMessage(collected);
    return false;
  } catch (const std::exception& e) {
    common::LogError("[TfrmHdsbbbtx.CheckSBYXQ]" + std::string(e.what()));
    return false;
  }
}

}  // namespace velquor
