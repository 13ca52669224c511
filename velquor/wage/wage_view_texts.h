#pragma once
// Texts several wage views show alike: the question before staged rows are let go, the outcome of a
// partly accepted submission, the export failures and an incomplete entry.

namespace velquor {

inline constexpr char kClearStagedQuestion[] = "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？";
// Total, accepted and refused rows, then the refusal.
inline constexpr char kPartlyAcceptedFormat[] =
    "本次共提交[%d]条数据\r\n成功[%d]条，请在“申报记录”模块获取申报结果\r\n失败[%d]条，错误原因 \r\n%s";
inline constexpr char kExportFailedPrefix[] = "导出失败：";
inline constexpr char kExportFileExistsFormat[] = "[%s]已经存在，请选择其他文件名";
inline constexpr char kIncompleteEntryText[] = "信息填写不完整";

}  // namespace velquor
