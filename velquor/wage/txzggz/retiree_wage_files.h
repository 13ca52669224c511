#pragma once
// The files of the retirees' wage views, over their service: the exports of rows, the retirees' list,
// the import template and the import of wages. Names are "退休职工工资信息" with the current time; an
// existing file is refused with its message and never overwritten, also when it appears between the
// choice and the template copy; a failed copy ends with "导出失败：" and the reason.

#include <functional>
#include <string>

#include "host/hntxzggz_intf.h"

namespace velquor {

std::string RetireeServiceError(host::IhntxzggzIntf& wages);

// kExists: the chosen name exists; kCopyFailed: the template could not be copied; kFailed: the service
// refused.
enum class RetireeExport { kDone, kCancelled, kExists, kCopyFailed, kFailed };

// The rows into a new copy of the template; failure receives the reason of every outcome but the first two.
RetireeExport ExportRetireeRows(host::IhntxzggzIntf& wages, host::Ihntxzggz_items& rows, std::string& failure);
// "下载退休职工": every retiree's lines, for the user to fill and import.
void ExportAllRetirees(host::IhntxzggzIntf& wages);
// "导入模板下载": a copy of the template that fails ends silently.
void DownloadRetireeTemplate(host::IhntxzggzIntf& wages);
// The wages of a workbook the user picks; reload runs after a successful import, before the message.
void ImportRetireeWages(host::IhntxzggzIntf& wages, const std::function<void()>& reload);

}  // namespace velquor
