#pragma once
// The two procedure lists the host protocol runs: init procedures when the host starts the plug-in's
// services (first added, first run), final procedures when it ends them (last added, first run). Each
// procedure runs inside its own guard, so one that raises never stops the others.

namespace common {

using ServiceProc = void (*)();

// Appends the procedure unless it is null or already listed.
void AddServiceInitProc(ServiceProc proc);
void AddServiceFinalProc(ServiceProc proc);

void RunServiceInitProcs();
void RunServiceFinalProcs();

// Frees both lists (the plug-in is being unloaded); a later use starts with empty ones.
void FreeServiceProcs();

}  // namespace common
