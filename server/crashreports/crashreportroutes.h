#pragma once

namespace standin {

class Router;

// Crash dumps the client uploads at its next start: "POST /crashreports"
// (outside the API, no session: a crash can happen before sign-in), a
// multipart/form-data body with the dump in "upload_file_minidump" and the
// texts "ver", "prod", "build" and "os". The dump goes to "crashreports/" in
// the data folder under a name the server makes up; its description goes to
// the crash_reports table. The test control lists what arrived.
class CrashReportRoutes
{
public:
    static void install(Router &rootRouter);
    // "crashreports" under "/test-control/".
    static void installTestControl(Router &testControlRouter);
};

} // namespace standin
