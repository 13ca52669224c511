#pragma once
// The pipe log: one file a day, "Temp\Selvenk_[YYYY-MM-DD].log" under Carravel's own folder, each line
// stamped with the time to the millisecond and the writing thread. A process's first line deletes the
// files dated 7 to 14 days back. Lines never carry keys, plain texts or bodies: callers log names,
// numbers and error texts only.

#include <string>

namespace carravel {

void PipeLog(const std::string& text);
// The file that a line written now goes to.
std::string PipeLogFileName();

}  // namespace carravel
