#pragma once
// SIGINT and SIGTERM end the client as closing its window does: the handler only sets a
// flag, and the displays hand it on as a Quit event at their next poll, so the main loop
// ends and the client tears down normally (screenshot and world dump included).

namespace kv::platform {

// Installs the handlers (once per process; later calls change nothing).
void CatchQuitSignals();
// True once for each time a signal came since the last call.
bool TakeQuitRequest();

}  // namespace kv::platform
