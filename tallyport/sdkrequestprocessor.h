#pragma once

// The request processor of the accounting product's desktop SDK, as tallyport
// calls it: one connection, one session on a company file, one request. Every
// call gives a status; a failed one may carry the processor's error description.
// createRequestProcessor() makes the processor this build has.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tallyport {

// A COM-style status: a set high bit means failure.
struct SdkStatus
{
    std::uint32_t code = 0;
    // The processor left error information for the failure.
    bool hasErrorInfo = false;
    // Whether the description of that information could be read at all.
    bool descriptionReadable = true;
    std::string description; // UTF-8

    bool failed() const { return (code & 0x80000000u) != 0; }
    static SdkStatus ok() { return {}; }
};

class SdkRequestProcessor
{
public:
    virtual ~SdkRequestProcessor() = default;

    virtual SdkStatus openConnection(const std::string &appId, const std::string &appName) = 0;
    // openMode: 0 single-user, 1 multi-user, 2 either.
    virtual SdkStatus beginSession(const std::string &companyFile, int openMode, std::string &ticket) = 0;
    virtual SdkStatus currentCompanyFileName(const std::string &ticket, std::string &name) = 0;
    virtual SdkStatus processRequest(const std::string &ticket, const std::string &request,
                                     std::string &response) = 0;
    virtual SdkStatus endSession(const std::string &ticket) = 0;
    virtual SdkStatus closeConnection() = 0;

    virtual SdkStatus majorVersion(int &version) = 0;
    virtual SdkStatus minorVersion(int &version) = 0;
    // 1 alpha, 2 beta, 3 release; anything else reads as a pre-release.
    virtual SdkStatus releaseLevel(int &level) = 0;
    virtual SdkStatus releaseNumber(int &number) = 0;
    virtual SdkStatus qbxmlVersionsForSession(const std::string &ticket, std::vector<std::string> &versions) = 0;
};

// Replaces whatever `processor` holds with a new processor. A failure leaves it empty;
// a success may leave it empty too, which the flows treat as nothing to do.
SdkStatus createRequestProcessor(std::unique_ptr<SdkRequestProcessor> &processor);

} // namespace tallyport
