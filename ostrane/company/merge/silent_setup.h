#pragma once
// Runs the other edition's installer without its pages and reports its progress to a window.
//
// The installer is started as a program with its own arguments (no shell). It learns the window that
// takes its progress from the environment variable "SetupProgressWindow" and sends that window message
// 2912 with the percentage in WParam; only sends from the installer's process count. It may instead write
// "Per=<percent>" into the progress block named after its path (share_memory_file.h): the window then gets
// (100 + percent) / 2, so 40 shows as 70.

#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace ostrane {

inline constexpr win::UINT kSetupProgressMessage = 2912;
inline constexpr char kSetupProgressVariable[] = "SetupProgressWindow";
inline constexpr uint32_t kLeastSetupPatienceMs = 60000;

// The installer's arguments for a silent installation into folder (a normalised folder). False with a
// reason when the folder holds a double quote.
bool SilentSetupArguments(const std::string& folder, std::vector<std::string>& arguments, std::string& error);

// Starts the installer and waits for it while handling this thread's messages, posting 2912 (percent,
// 100) to progressWindow as its progress arrives. True when it ends with exit code 0. False with
// "安装文件不存在：" + path when setupFile is no regular file (nor one under its program name), "安装超时失败！" when no progress
// arrives within timeoutMs (60000 at least; the installer is then ended), or the reason it could not
// start or failed.
bool RunSetupSilently(win::HWND progressWindow, const std::string& setupFile, const std::vector<std::string>& arguments,
                      std::string& error, uint32_t timeoutMs);

}  // namespace ostrane
