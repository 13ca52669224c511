/*
 * Holds the decisions of the handler step as functions without shared state: they check the
 * entries, turn them into JSON members, decide whether attachments are offered and open the
 * attachment pages. HandlerFormKeys checks nothing again, so FirstHandlerRefusal should have
 * answered with an empty text before its result is used. Both trim the typed texts in the same
 * way, so what was checked is what is sent.
 */
#include "velquor/refund/refund_handler_checks.h"

#include <algorithm>

#include "common/common_utils.h"
#include "rtl/strings.h"
#include "velquor/core/refund_detail_row.h"
#include "win/shell.h"
#include "win/window.h"

namespace velquor {

namespace {

constexpr uint32_t kPagePauseMs = 200;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string PercentEncoded(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Works byte by byte, so a multi-byte character becomes several escapes: "/" turns into "%2F"
  // and a UTF-8 "中" into "%E4%B8%AD". The unsigned type matters: with a negative char the shift
  // would give an index outside kHex.
  for (unsigned char c : text) {
    if (IsAsciiAlnum(static_cast<char>(c)) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

}  // namespace

bool IsValidIdCardNumber(const std::string& number) {
  // Bytes stand for characters here: a non-ASCII character fails either way.
  if (number.size() == 15) return std::all_of(number.begin(), number.end(), IsAsciiDigit);
  if (number.size() == 18) return std::all_of(number.begin(), number.end(), IsAsciiAlnum);
  return false;
}

// Returns at the first failure, so the order of the lines decides which message the user sees and
// which control gets the focus. Without accounts the two bank checks are skipped.
RefundHandlerRefusal FirstHandlerRefusal(const RefundHandlerChoice& choice) {
  if (choice.withAccounts && choice.yhhbDm.empty()) return {"请选择退费银行", "cbbYhhb"};
  if (choice.withAccounts && choice.account.empty()) return {"请选择退费银行账户", "cbbYhzh"};
  if (choice.tdsfyylxDm.empty()) return {"请选择退费原因", "cbbTfyy"};
  if (choice.tfsqlyDm.empty()) return {"请选择退费申请理由", "cbbSqly"};
  if (rtl::Trim(choice.name).empty()) return {"请输入办理人姓名", "edtBlrxm"};
  if (choice.zjlxDm.empty()) return {"请选择证件类型", "cbbZjlx"};
  const std::string number = rtl::Trim(choice.zjhm);
  if (number.empty()) return {"请输入证件号码", "edtZjhm"};
  // The format is checked for type "201" alone; with other types a number that is not blank is
  // enough.
  if (choice.zjlxDm == "201" && !IsValidIdCardNumber(number)) return {"请输入正确的证件号码", "edtZjhm"};
  if (rtl::Trim(choice.phone).empty()) return {"请输入联系电话", "edtLxdh"};
  // Attachments are compulsory only in area "31", and only when the button to pick them was
  // offered.
  if (choice.attachmentButton && choice.area == "31" && !choice.attachmentsPicked) {
    return {"退费申请业务请上传附报资料", "btnFbzlsc"};
  }
  return {};
}

nlohmann::json HandlerFormKeys(const RefundHandlerChoice& choice, const nlohmann::json& account,
                               const std::string& bankName) {
  nlohmann::json keys = {{"tdsfyylxDm", choice.tdsfyylxDm},   {"sqly", choice.sqly},
                         {"tfyymc", choice.tdsfyylxMc},       {"blryxm", rtl::Trim(choice.name)},
                         {"jbrsfzjlxDm", choice.zjlxDm},      {"jbrsfzjhm", rtl::Trim(choice.zjhm)},
                         {"jbrlxdh", rtl::Trim(choice.phone)}, {"tfsqlyDm", choice.tfsqlyDm},
                         {"tfsqxxly", rtl::Trim(choice.detail)}};
  // Without accounts these four members are absent, not empty, and account and bankName are not
  // used.
  if (choice.withAccounts) {
    keys["yhyywdDm"] = RefundPathText(account, "yhyywdDm");
    keys["zhmc"] = RefundPathText(account, "zhmc");
    keys["yhzh"] = RefundPathText(account, "yhzh");
    keys["tfyhmc"] = bankName;
  }
  return keys;
}

bool AttachmentButtonVisible(const std::string& enableGzltf, const nlohmann::json& config) {
  if (!rtl::SameText(enableGzltf, "Y") || !config.is_object()) return false;
  // A missing list becomes null and fails the array test below. The object check has to come first
  // because value() throws on other JSON types.
  const nlohmann::json params = config.value("xtcsList", nlohmann::json());
  const nlohmann::json types = config.value("glxxList", nlohmann::json());
  if (!params.is_array() || !types.is_array() || types.empty()) return false;
  return std::any_of(params.begin(), params.end(), [](const nlohmann::json& param) {
    return RefundPathText(param, "csbm") == "SBF00001072021011" && rtl::SameText(RefundPathText(param, "mrz"), "Y");
  });
}

bool OpenAttachmentPages(const std::string& address, const std::vector<std::string>& tdsfuuids) {
  if (!rtl::StartsText("https://", address)) return false;
  for (const std::string& tdsfuuid : tdsfuuids) {
    // The encoded id is appended directly, so the address must already end where the id belongs,
    // for example in "?id=". The result of the call is not looked at: true at the end means the
    // pages were requested.
    win::ShellExecute(0, "open", address + PercentEncoded(tdsfuuid), "", "", win::SW_SHOWNORMAL);
    common::TCommonUtils::Delay(kPagePauseMs);
  }
  return true;
}

}  // namespace velquor
