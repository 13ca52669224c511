#pragma once
// The program on a virtual clock (--virtual-clock): time starts at the machine's time and moves only when
// the main thread waits and no post or call to the child is open, so that a script's waits, the views'
// count-downs and polls take no real time while every round trip still runs for real. It keeps within
// two minutes of the machine's clock (waiting in real time when a run would go further ahead), as the
// gateway checks each post's date. A benchmark times the program's own work this way.

namespace m7host {

// Installs the virtual clock for the rest of the process; the calling thread (the main thread) takes part.
void RunOnVirtualClock();

}  // namespace m7host
