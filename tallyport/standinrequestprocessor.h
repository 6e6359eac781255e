#pragma once

// The request processor this build has: it keeps the company file itself (see
// CompanyStore) and answers the qbXML 13.0 messages the desktop exports send, so
// they run end to end without the accounting product. StandInScript steers it in tests.

#include "tallyport/companystore.h"
#include "tallyport/sdkrequestprocessor.h"
#include "tallyport/standinscript.h"

namespace tallyport {

class StandInRequestProcessor : public SdkRequestProcessor
{
public:
    explicit StandInRequestProcessor(StandInScript script = StandInScript::fromEnvironment());

    SdkStatus openConnection(const std::string &appId, const std::string &appName) override;
    SdkStatus beginSession(const std::string &companyFile, int openMode, std::string &ticket) override;
    SdkStatus currentCompanyFileName(const std::string &ticket, std::string &name) override;
    SdkStatus processRequest(const std::string &ticket, const std::string &request, std::string &response) override;
    SdkStatus endSession(const std::string &ticket) override;
    SdkStatus closeConnection() override;

    SdkStatus majorVersion(int &version) override;
    SdkStatus minorVersion(int &version) override;
    SdkStatus releaseLevel(int &level) override;
    SdkStatus releaseNumber(int &number) override;
    SdkStatus qbxmlVersionsForSession(const std::string &ticket, std::vector<std::string> &versions) override;

    // Statuses the stand-in gives on its own.
    static constexpr std::uint32_t ParseFailure = 0x80040400;
    static constexpr std::uint32_t NotConnected = 0x80040402;
    static constexpr std::uint32_t CompanyFileFailure = 0x80040408;
    static constexpr std::uint32_t BadTicket = 0x80040409;

private:
    SdkStatus sessionCheck(const std::string &ticket) const;

    StandInScript m_script;
    CompanyStore m_store;
    bool m_connected = false;
    std::string m_ticket;
    std::string m_companyFile;
};

} // namespace tallyport
