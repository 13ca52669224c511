#pragma once
// The folders the user's processes share (the pipes to the child process, the window hosts) must be the
// user's own: in one another local user made first, the start-up could reach neither its child nor its
// peers, and would wait for them without end.

namespace ostrane {

// True when they are usable; otherwise the user is shown (and the log gets) which folder is not theirs.
bool CheckUserFolders();

}  // namespace ostrane
