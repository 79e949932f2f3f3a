#pragma once

namespace platform {

// A request from outside to end the process (SIGTERM, SIGINT, SIGHUP) ends its event loops once
// the command in progress is done, instead of ending the process in the middle of it: a save then
// finishes, and no temporary file of it is left behind. Call once the application object exists.
void endEventLoopsOnRequest();

// After the event loops ended: ends the process by the request's signal, as it would have ended
// without the handler, once the caller's clean-up is done; returns when there was no request.
void endAsRequested();

} // namespace platform
