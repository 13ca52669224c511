#pragma once
// The security notice that the user acknowledges once per installation ([sys] aqtx=1 in the settings
// file of the running application). In a merged installation the edition that shows it first holds the
// named mutex "__Muti_Orlisk_SB_AQTS__", and the other one skips it.

#include <functional>

namespace ostrane {

inline constexpr char kNoticeMutexName[] = "__Muti_Orlisk_SB_AQTS__";

// True when the notice is acknowledged (now or before).
bool ShowSecurityNotice();

// The notice dialog: true when the user acknowledged it. Tests replace it; empty restores TfrmAqts.
using NoticeDialog = std::function<bool()>;
void SetNoticeDialog(NoticeDialog dialog);

}  // namespace ostrane
