#pragma once
// SIGTERM and SIGINT end the program as a normal quit does (the event loop returns, aboutToQuit runs, files of
// the running program are removed), instead of killing it where it stands. The handler only writes a byte to a
// pipe; the quit happens on the main thread when the pipe is read. A second signal kills as usual.

namespace fd {

class TerminationSignals
{
public:
    // Installs the handlers once, for the application object that exists; answers whether they are in place.
    static bool install();
};

} // namespace fd
