#pragma once

// The tallyport program as functions: its command line, the request flow that hands
// one qbXML request to the SDK's request processor and writes the answer into a file,
// and the version flow. Texts are UTF-8 std::strings; output goes to the streams
// of a ProxyIo, so the flows run the same inside a test as in the program.

#include "tallyport/sdkrequestprocessor.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tallyport {

struct CommandLine
{
    bool valid = false; // false: the program ends without output
    bool versionMode = false;
    std::string appId;
    std::string appName = "TallyPort";
    int openMode = 2; // 0 single-user, 1 multi-user, 2 either
    std::string companyFile;
    std::string requestFile;
    std::string responseFile;
};

using ProcessorFactory = std::function<SdkStatus(std::unique_ptr<SdkRequestProcessor> &)>;

struct ProxyIo
{
    std::ostream &out;
    std::ostream &err;
    ProcessorFactory createProcessor;
    // Milliseconds of a steady clock; the timing line is the difference of two readings.
    std::function<std::int64_t()> clockMs;
};

// args[0] is the program itself.
CommandLine parseCommandLine(const std::vector<std::string> &args);
// Applies the command line and runs the flow it names. Always 0.
int runProgram(const std::vector<std::string> &args, ProxyIo &io);

void runRequest(const CommandLine &commandLine, ProxyIo &io);
void printVersionInfo(const CommandLine &commandLine, ProxyIo &io);

// The whole file, CR LF read as LF; false when it cannot be read or holds nothing.
bool readRequestFile(const std::string &path, std::string &text);
// What goes into the response file for `response`, line ends already CR LF.
std::string responseFileText(const std::string &response);

// The line printComError writes for `status` (empty for a success), at most 2047 bytes.
std::string comErrorLine(const SdkStatus &status);
void printComError(const SdkStatus &status, std::ostream &err);
// What a failing SDK call writes to standard error (no line end of its own).
std::string failureText(const SdkStatus &status);
std::string timingLine(std::int64_t elapsedMs);
std::string versionLine(int major, int minor, int releaseLevel, int releaseNumber);

} // namespace tallyport
