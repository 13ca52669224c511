#pragma once
// Texts the communication object's operations share.

#include <cstdint>

namespace carravel::net_comm_text {

inline constexpr char kSystemError[] = "系统异常，请稍后再试。";
// The text of an exception in a post or a batch (no full stop).
inline constexpr char kSystemErrorShort[] = "系统异常，请稍后再试";
inline constexpr char kWaitingForFeedback[] = "连接超时";
inline constexpr char kGoOnWaitingQuestion[] =
    "调用接口超时，系统将在%d秒后自动继续获取，您也可以点击【确定】按钮继续获取，或者点击【取消】按钮结束本次等待。";
inline constexpr int32_t kGoOnWaitingSeconds = 15;
inline constexpr char kGoOnWaitingCaption[] = "提示";

}  // namespace carravel::net_comm_text
