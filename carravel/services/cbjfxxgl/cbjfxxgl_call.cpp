/*
 * Carries one gateway operation from request to result, turning exceptions derived from
 * std::exception into an error message, a log line and a return value. RunCbjfxxglOperation gets
 * the body from prepare, posts it, and hands the reply text to read, whose answer becomes its own.
 * A read callback can pass that text to ReadTaxMlReply or ReadJsonRows, which catch their own
 * parsing failures, so these do not reach the runner's handler. The helpers at the end pull single
 * texts out of an XML entry or a JSON row.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_call.h"

#include <exception>
#include <utility>
#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_class_name.h"
#include "carravel/services/reply_reading.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kCaption[] = "进度";
constexpr int32_t kProgressMax = 100;
constexpr int32_t kFirstStep = 20;
constexpr int32_t kPostRange = 100;

std::string Routine(const std::string& operation) { return std::string(kCbjfxxglClassName) + "." + operation; }

// Closes the progress object once, whichever way the operation ends: at Close, else when the operation
// leaves (after its failure's lines are written).
class ProgressClosing {
public:
  ProgressClosing() = default;
  ~ProgressClosing() { Close(); }
  // Two copies would each close the same display, so copying is ruled out.
  ProgressClosing(const ProgressClosing&) = delete;
  ProgressClosing& operator=(const ProgressClosing&) = delete;

  // The pointer must not be null, since it is dereferenced unchecked. The returned reference is
  // borrowed from progress_ and must not be used after Close.
  host::IProgressView& Hold(rtl::ComPtr<host::IProgressView> progress) {
    progress_ = std::move(progress);
    return *progress_;
  }
  void Close() {
    // The member is emptied before CloseProgress runs, so a second Close, or the destructor after
    // a throw from CloseProgress, finds null and does nothing.
    if (progress_ != nullptr) std::exchange(progress_, nullptr)->CloseProgress();
  }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

void ReadFailed(common::IErrorInfo& error, const std::string& operation, const std::string& message) {
  error.SetMessage("反馈报文异常：" + message);
  common::LogError("[" + Routine(operation) + ".parseResp]异常：" + message);
}

}  // namespace

bool RunCbjfxxglOperation(common::IErrorInfo& error, const CbjfxxglOperation& operation,
                          const std::function<RequestBody()>& prepare,
                          const std::function<bool(const std::string& data)>& read) {
  common::LogEnter(Routine(operation.name));
  // Declared outside the try block, so its destructor runs after the catch block has written its
  // lines.
  ProgressClosing closing;
  try {
    if (operation.refreshRules) GetIBaseDictService()->sbgzwjCx(operation.progress, false);
    host::IProgressView& progress = closing.Hold(ProgressOrDefault(operation.progress));
    progress.ShowProgress(operation.progressText, kProgressMax, kCaption);
    StepProgress(&progress, kFirstStep);
    std::string failure;
    // prepare() is evaluated as an argument, before PostSync starts; if it throws, nothing is
    // posted.
    rtl::ComPtr<common::TRequest> request = PostSync({.taskId = operation.taskId,
                                                      .body = prepare(),
                                                      .encoding = BodyEncoding::Local,
                                                      .progress = &progress,
                                                      .range = kPostRange},
                                                     failure);
    if (request == nullptr) {
      error.SetMessage(failure);
      return false;
    }
    // A false answer still counts as a finished run: the display is closed and the leave line is
    // written.
    const bool result = read(request->GetReplyData());
    closing.Close();
    common::LogLeave(Routine(operation.name));
    return result;
  } catch (const std::exception& e) {
    error.SetMessage(e.what());
    common::LogError("[" + Routine(operation.name) + "]异常：" + e.what());
    return false;
  }
}

bool ReadTaxMlReply(common::IErrorInfo& error, const std::string& operation, const std::string& data,
                    const std::string& secondCode, const std::function<void(const TaxMlReply&)>& read) {
  // Remembers for the catch block whether the failure came before or after the code check.
  bool accepted = false;
  try {
    const TaxMlReply reply(data);
    const std::string code = ReplyText(reply, "code");
    // The emptiness test keeps an empty code from matching an empty secondCode. With secondCode
    // "", code "00001" is refused with a message starting "【00001】".
    if (!rtl::SameText(code, "00000") && (secondCode.empty() || !rtl::SameText(code, secondCode))) {
      error.SetMessage("【" + code + "】" + ReplyText(reply, "message"));
      return false;
    }
    accepted = true;
    read(reply);
    return true;
  } catch (const std::exception& e) {
    ReadFailed(error, operation, e.what());
    return accepted;
  }
}

bool ReadJsonRows(common::IErrorInfo& error, const std::string& operation, const std::string& data,
                  const std::function<void(const nlohmann::json& row)>& addRow) {
  try {
    // Data that is no JSON array (none, "null", an object, broken text) is how the gateway says "none".
    const nlohmann::json rows = rtl::ParseJsonOrDiscarded(data);
    if (!rows.is_array()) return true;
    // Elements are passed on whatever their type. If addRow throws at the third, the first two
    // stay added and the answer is False.
    for (const nlohmann::json& row : rows) addRow(row);
    return true;
  } catch (const std::exception& e) {
    ReadFailed(error, operation, e.what());
    return false;
  }
}

void ForEachEntry(const pugi::xml_node& list, const std::function<void(const pugi::xml_node& entry)>& visit) {
  for (const pugi::xml_node& entry : list.children()) {
    // children() can also yield text or comment nodes, which are skipped here; a null list node
    // has no children, so visit is not called.
    if (entry.type() == pugi::node_element) visit(entry);
  }
}

std::string ChildText(const pugi::xml_node& entry, const char* name) { return entry.child(name).text().get(); }

std::string JsonRowText(const nlohmann::json& row, const char* key) {
  std::string text;
  common::GetIBaseFuncs()->GetJsonValue(row, key, text);
  return text;
}

}  // namespace carravel
