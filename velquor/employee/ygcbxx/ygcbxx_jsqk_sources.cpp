// Where a month's reception rows come from: the month's password cache, else the employee service's
// asynchronous query, batch by batch, which writes the cache once the month is over.

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "velquor/employee/ygcbxx/ygcbxx_jsqk_cx_view.h"
#include "velquor/employee/reception_cache.h"
#include "velquor/employee/reception_accessors.h"
#include "velquor/employee/reception_poll.h"
#include "velquor/employee/reception_service_error.h"
#include "velquor/core/record_text.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kInsuranceReceptionTimeoutQuestion[] =
    "查询超时，系统将在%d秒后自动继续查询，您也可以点击【确定】按钮立即查询，或者点击【取消】按钮结束本次查询。";

// rfind from position 0 can match only at the start, so the rest of the text is not searched.
bool BeginsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// A missing file, an unreadable one and an exception all give false, which lets Query go on to the
// live query.
bool TFrmYgcbxxJsqkCx::ReadCache(const std::string& month) {
  try {
    const std::string file = ReceptionCacheFile(month);
    // The folder holds the company's serial number: only the file's own name is logged.
    common::LogInfo("[YgcbxxJsqkCx]从缓存文件[" + win::ExtractFileName(file) + "]中查找");
    if (file.empty() || !win::FileExists(file)) {
      common::LogInfo("[YgcbxxJsqkCx]缓存文件不存在");
      return false;
    }
    common::LogInfo("[YgcbxxJsqkCx]缓存文件存在，开始解密解压");
    nlohmann::json raw;
    std::string error;
    if (!ReadReceptionCache(file, raw, error)) {
      common::LogError("[TFrmYgcbxxJsqkCx.GetCacheData]异常：" + error);
      return false;
    }
    ShowMonth(raw);
    return true;
  } catch (const std::exception& e) {
    common::LogError("[TFrmYgcbxxJsqkCx.GetCacheData]异常：" + std::string(e.what()));
    return false;
  }
}

// Each answer names the start time and continuation id of the next request. On false, raw may hold
// the batches read so far, and the caller must drop it.
bool TFrmYgcbxxJsqkCx::FetchBatches(const std::string& month, nlohmann::json& raw, common::TWaitHint& hint) {
  auto employees = GetIEmployeeReceptionService();
  std::string start = month + "-01 00:00:00";
  std::string continuation;
  for (;;) {
    std::string handle;
    if (!employees->StartYgcbxxReceptionQuery(handle, start, continuation)) {
      // The wait hint is taken away before the warning is shown.
      hint.Hide();
      WarnReceptionServiceError();
      return false;
    }
    nlohmann::json batch;
    const PollOutcome outcome = PollUntilReady([&] { return employees->PollYgcbxxReceptionQuery(handle, batch); },
                                               hint, "正在查询...", kInsuranceReceptionTimeoutQuestion);
    if (outcome == PollOutcome::Failed) WarnReceptionServiceError();
    // Outcomes other than Failed and Ready end the query without a warning from here.
    if (outcome != PollOutcome::Ready) return false;
    continuation = RecordText(batch, "cbid");
    start = RecordText(batch, "cssjc");
    const auto rows = batch.find("cbjfxxList");
    const bool hasRows = rows != batch.end() && rows->is_array() && !rows->empty();
    // The month is done when the next start lies outside it or the batch is empty: for "2024-05",
    // a next start of "2024-06-01 00:00:00" gives "2024-06" and ends the loop.
    const bool last = start.substr(0, 7) != month || !hasRows;
    if (hasRows) {
      for (const auto& row : *rows) {
        // The last batch can run past the end of the month, so its rows are checked one by one;
        // earlier batches are taken whole.
        if (!last || BeginsWith(RecordText(row, "cbcssjc"), month)) raw.push_back(row);
      }
    }
    if (last) return true;
  }
}

bool TFrmYgcbxxJsqkCx::NetQuery(const std::string& month, common::TWaitHint& hint) {
  try {
    common::LogInfo("[YgcbxxJsqkCx]实时查询");
    nlohmann::json raw = nlohmann::json::array();
    if (!FetchBatches(month, raw, hint)) return false;
    // The current month can still gain rows, so only a finished one is cached. Zero-padded months
    // compare correctly as text: "2024-09" is less than "2024-10".
    if (month < rtl::FormatDateTime("yyyy-mm", rtl::Now())) {
      std::string error;
      const std::string file = ReceptionCacheFile(month);
      // A failed cache write is logged and no more; the rows just fetched are still shown.
      if (file.empty() || !WriteReceptionCache(file, raw, error)) {
        common::LogError("[TFrmYgcbxxJsqkCx.NetQuery]缓存写入失败：" + error);
      }
    }
    ShowMonth(raw);
    return true;
  } catch (const std::exception& e) {
    common::LogError("[TFrmYgcbxxJsqkCx.NetQuery]异常：" + std::string(e.what()));
    return false;
  }
}

}  // namespace velquor
