#pragma once

// Test hook of the stand-in request processor: a script file, named by the
// environment variable TALLYPORT_STANDIN_SCRIPT, that steers single calls so that
// every branch of the program can be reached. One instruction per line:
//   fail <call> <hex status>                  the call fails, no error information
//   fail <call> <hex status> info [text...]   ... with error information and this description
//   fail <call> <hex status> unreadable       ... with error information that cannot be read
//   wait <call> <milliseconds>                the call waits first
//   status <code> <severity> [message...]     every message is answered with this status
//   respond <file>                            the request is answered with this file's bytes
//   log <file>                                each call appends a line: name and arguments
//   keep <file>                               the request text is written to this file
//   references unchecked                      records may name list elements the company file
//                                             does not hold (requests built from made-up ids)
// Calls: create open begin name process end close major minor level number versions.

#include "tallyport/companystore.h"
#include "tallyport/sdkrequestprocessor.h"

#include <map>
#include <optional>
#include <string>

namespace tallyport {

class StandInScript
{
public:
    using ForcedStatus = CompanyStore::ForcedStatus;

    // The script named by the environment; an empty script when none is named.
    static StandInScript fromEnvironment();
    static StandInScript fromText(const std::string &text);

    // Waits as told for `call`, then gives the status it is told to fail with (or success).
    SdkStatus enter(const std::string &call, const std::string &logLine = {}) const;

    const std::optional<ForcedStatus> &forcedStatus() const { return m_forcedStatus; }
    const std::string &respondFile() const { return m_respondFile; }
    const std::string &keepFile() const { return m_keepFile; }
    bool referencesChecked() const { return m_referencesChecked; }

private:
    std::map<std::string, SdkStatus> m_failures;
    std::map<std::string, int> m_waits;
    std::optional<ForcedStatus> m_forcedStatus;
    std::string m_respondFile;
    std::string m_logFile;
    std::string m_keepFile;
    bool m_referencesChecked = true;
};

} // namespace tallyport
