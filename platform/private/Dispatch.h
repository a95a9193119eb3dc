#pragma once
// Private to the layer: how events reach the program.

#include <functional>

// Runs an event handler under the application object's standard exception handling: EAbort is
// silent, any other exception is shown in a message box, and the program goes on.
// Returns true when the handler ran to its end, false when it raised (and was handled).
bool DispatchGuarded(const std::function<void()>& handler);

// True while the application object tears the windows down: no event fires then.
bool ApplicationShuttingDown();
