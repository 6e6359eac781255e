#include "tallyport/standinrequestprocessor.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tallyport {

namespace {

SdkStatus failure(std::uint32_t code, const std::string &description)
{
    SdkStatus status;
    status.code = code;
    status.hasErrorInfo = true;
    status.description = description;
    return status;
}

} // namespace

SdkStatus createRequestProcessor(std::unique_ptr<SdkRequestProcessor> &processor)
{
    processor.reset();
    StandInScript script = StandInScript::fromEnvironment();
    const SdkStatus status = script.enter("create");
    if (!status.failed())
        processor = std::make_unique<StandInRequestProcessor>(std::move(script));
    return status;
}

StandInRequestProcessor::StandInRequestProcessor(StandInScript script)
    : m_script(std::move(script))
{
    m_store.setReferencesChecked(m_script.referencesChecked());
}

SdkStatus StandInRequestProcessor::openConnection(const std::string &appId, const std::string &appName)
{
    const SdkStatus status = m_script.enter("open", appId + "\t" + appName);
    if (!status.failed())
        m_connected = true;
    return status;
}

SdkStatus StandInRequestProcessor::beginSession(const std::string &companyFile, int openMode, std::string &ticket)
{
    const SdkStatus status = m_script.enter("begin", companyFile + "\t" + std::to_string(openMode));
    if (status.failed())
        return status;
    if (!m_connected)
        return failure(NotConnected, "A connection must be opened before a session can begin.");
    const std::string error = m_store.open(companyFile);
    if (!error.empty())
        return failure(CompanyFileFailure, error);
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_ticket = "{" + std::to_string(stamp) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "}";
    m_companyFile = companyFile;
    ticket = m_ticket;
    return status;
}

SdkStatus StandInRequestProcessor::sessionCheck(const std::string &ticket) const
{
    if (m_ticket.empty() || ticket != m_ticket)
        return failure(BadTicket, "The ticket names no open session.");
    return SdkStatus::ok();
}

SdkStatus StandInRequestProcessor::currentCompanyFileName(const std::string &ticket, std::string &name)
{
    SdkStatus status = m_script.enter("name");
    if (!status.failed())
        status = sessionCheck(ticket);
    if (!status.failed())
        name = m_companyFile;
    return status;
}

SdkStatus StandInRequestProcessor::processRequest(const std::string &ticket, const std::string &request,
                                                  std::string &response)
{
    if (!m_script.keepFile().empty()) {
        std::ofstream keep(m_script.keepFile(), std::ios::binary | std::ios::trunc);
        keep << request;
    }
    SdkStatus status = m_script.enter("process");
    if (!status.failed())
        status = sessionCheck(ticket);
    if (status.failed())
        return status;
    if (!m_script.respondFile().empty()) {
        std::ifstream file(m_script.respondFile(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        response = text.str();
        return status;
    }
    const auto &forced = m_script.forcedStatus();
    std::string error;
    if (!m_store.answer(request, response, error, forced ? &*forced : nullptr))
        return failure(ParseFailure, error);
    return status;
}

SdkStatus StandInRequestProcessor::endSession(const std::string &ticket)
{
    SdkStatus status = m_script.enter("end");
    if (!status.failed())
        status = sessionCheck(ticket);
    if (!status.failed()) {
        m_store.close();
        m_ticket.clear();
    }
    return status;
}

SdkStatus StandInRequestProcessor::closeConnection()
{
    const SdkStatus status = m_script.enter("close");
    if (!status.failed())
        m_connected = false;
    return status;
}

SdkStatus StandInRequestProcessor::majorVersion(int &version)
{
    version = 13;
    return m_script.enter("major");
}

SdkStatus StandInRequestProcessor::minorVersion(int &version)
{
    version = 0;
    return m_script.enter("minor");
}

SdkStatus StandInRequestProcessor::releaseLevel(int &level)
{
    level = 3;
    return m_script.enter("level");
}

SdkStatus StandInRequestProcessor::releaseNumber(int &number)
{
    number = 1;
    return m_script.enter("number");
}

SdkStatus StandInRequestProcessor::qbxmlVersionsForSession(const std::string &ticket,
                                                          std::vector<std::string> &versions)
{
    SdkStatus status = m_script.enter("versions");
    if (!status.failed())
        status = sessionCheck(ticket);
    if (!status.failed())
        versions = {"13.0"};
    return status;
}

} // namespace tallyport
