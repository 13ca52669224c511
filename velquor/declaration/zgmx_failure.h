#pragma once
// The texts of an employee-details download and how its failure is told.

namespace host {
class IRcsbMx;
}

namespace velquor {

inline constexpr char kAskZgmxDownload[] = "是否下载职工明细数据？";
inline constexpr char kZgmxDownloadHint[] = "正在下载，请稍候";

// The item's failure text as a warning: a time-out ("10042") unchanged, anything else after
// "获取职工明细数据失败：".
void ShowZgmxFailure(host::IRcsbMx& item);

}  // namespace velquor
