#include "tallyport/proxyprogram.h"

#include <cctype>
#include <cstdio>
#include <ostream>

namespace tallyport {

namespace {

constexpr std::size_t ChunkSize = 4096;
constexpr std::size_t ErrorLineCapacity = 2048; // bytes, the terminating zero included
constexpr std::size_t TimingLineCapacity = 100;

char optionLetter(const std::string &argument)
{
    return argument.size() < 2 ? '\0' : char(std::tolower(static_cast<unsigned char>(argument[1])));
}

bool readOpenMode(const std::string &value, int &mode)
{
    if (value.size() != 2 || std::tolower(static_cast<unsigned char>(value[1])) != 'u')
        return false;
    switch (std::tolower(static_cast<unsigned char>(value[0]))) {
    case 'm': mode = 1; return true;
    case 's': mode = 0; return true;
    default: return false;
    }
}

std::string hexStatus(std::uint32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(code));
    return text;
}

// The system's own text for a status. This platform has no message table for
// SDK statuses, so the fallbacks below always apply.
std::string systemMessage(std::uint32_t)
{
    return {};
}

// Cuts `text` to at most `size` bytes without splitting a UTF-8 sequence.
std::string cutUtf8(const std::string &text, std::size_t size)
{
    if (text.size() <= size)
        return text;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return text.substr(0, size);
}

// Runs the calls of a session; the first failing one writes its failure text.
class SessionCalls
{
public:
    explicit SessionCalls(std::ostream &err) : m_err(err) {}

    bool ok(const SdkStatus &status)
    {
        if (!status.failed())
            return true;
        m_err << failureText(status);
        return false;
    }

    // Connection, session and the company file's name: the first calls of both flows.
    bool open(SdkRequestProcessor &processor, const CommandLine &line, std::string &ticket, std::string &companyName)
    {
        return ok(processor.openConnection(line.appId, line.appName))
            && ok(processor.beginSession(line.companyFile, line.openMode, ticket))
            && ok(processor.currentCompanyFileName(ticket, companyName));
    }

private:
    std::ostream &m_err;
};

} // namespace

CommandLine parseCommandLine(const std::vector<std::string> &args)
{
    CommandLine line;
    const std::size_t count = args.size();
    if (count < 2)
        return line;

    bool invalid = false;
    std::size_t expected = 1 + 3;
    for (std::size_t i = 1; i < count; ++i) {
        const std::string &argument = args[i];
        if (argument.empty() || argument[0] != '-')
            continue;
        const char letter = optionLetter(argument);
        switch (letter) {
        case 'h':
            invalid = true;
            break;
        case 'v':
            line.versionMode = true;
            expected += 1;
            break;
        case 'i':
        case 'n':
        case 'o':
            expected += 2;
            if (i + 1 >= count) {
                invalid = true;
                break;
            }
            ++i;
            if (letter == 'i')
                line.appId = args[i];
            else if (letter == 'n')
                line.appName = args[i];
            else if (!readOpenMode(args[i], line.openMode))
                invalid = true;
            break;
        default:
            return line; // an unknown option ends the program at once
        }
    }
    if (invalid)
        return line;

    if (line.versionMode) {
        line.companyFile = args[count - 1];
    } else {
        if (count != expected)
            return line;
        line.companyFile = args[count - 3];
        line.requestFile = args[count - 2];
        line.responseFile = args[count - 1];
    }
    line.valid = true;
    return line;
}

int runProgram(const std::vector<std::string> &args, ProxyIo &io)
{
    const CommandLine line = parseCommandLine(args);
    if (!line.valid)
        return 0;
    if (line.versionMode)
        printVersionInfo(line, io);
    else
        runRequest(line, io);
    return 0;
}

void runRequest(const CommandLine &line, ProxyIo &io)
{
    std::string request;
    if (!readRequestFile(line.requestFile, request)) {
        io.err << "Could not read the XML input file.\n";
        return;
    }

    io.out << "COM access to SDK starting ...\n";
    const std::int64_t started = io.clockMs();

    std::unique_ptr<SdkRequestProcessor> processor;
    const SdkStatus created = io.createProcessor(processor);
    if (created.failed() || !processor) {
        const std::int64_t ended = io.clockMs();
        printComError(created, io.err);
        io.out << timingLine(ended - started);
        return;
    }

    SessionCalls calls(io.err);
    std::string ticket;
    std::string companyName;
    std::string response;
    if (!calls.open(*processor, line, ticket, companyName))
        return;
    io.out << "Data file name: " << companyName << ".\n";

    if (!calls.ok(processor->processRequest(ticket, request, response)))
        return;
    io.out << "Process request OK, dumping the response.\n";

    if (std::FILE *file = std::fopen(line.responseFile.c_str(), "wb")) {
        const std::string text = responseFileText(response);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    } else {
        io.err << "Could not open output file" << line.responseFile << ".\n";
    }

    if (!calls.ok(processor->endSession(ticket)) || !calls.ok(processor->closeConnection()))
        return;
    io.out << timingLine(io.clockMs() - started);
}

void printVersionInfo(const CommandLine &line, ProxyIo &io)
{
    std::unique_ptr<SdkRequestProcessor> processor;
    const SdkStatus created = io.createProcessor(processor);
    if (created.failed()) {
        printComError(created, io.err);
        return;
    }
    if (!processor)
        return;

    SessionCalls calls(io.err);
    std::string ticket;
    std::string companyName;
    if (!calls.open(*processor, line, ticket, companyName))
        return;
    io.out << "data file name: " << companyName << "\n\n";

    SdkStatus readFailure;
    auto read = [&](const SdkStatus &status) {
        if (status.failed())
            readFailure = status;
        return !status.failed();
    };
    int major = 0, minor = 0, level = 0, number = 0;
    std::vector<std::string> versions;
    if (read(processor->majorVersion(major)) && read(processor->minorVersion(minor))
        && read(processor->releaseLevel(level)) && read(processor->releaseNumber(number))) {
        io.out << versionLine(major, minor, level, number);
        if (read(processor->qbxmlVersionsForSession(ticket, versions))) {
            for (const std::string &version : versions)
                io.out << "qbXML spec versions supported:     " << version << "\n";
        }
    }
    if (readFailure.failed())
        io.err << "No supported versions available! Check for missing DTDs\n";

    if (!calls.ok(processor->endSession(ticket)) || !calls.ok(processor->closeConnection()))
        return;
    printComError(readFailure, io.err);
}

bool readRequestFile(const std::string &path, std::string &text)
{
    text.clear();
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string raw;
    char chunk[ChunkSize];
    std::size_t got = 0;
    do {
        got = std::fread(chunk, 1, ChunkSize, file);
        raw.append(chunk, got);
    } while (got == ChunkSize);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return false;

    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        text.push_back(raw[i]);
    }
    return !text.empty();
}

std::string responseFileText(const std::string &response)
{
    std::string body;
    if (!response.empty() && response[0] == '<') {
        body = response;
    } else if (!response.empty()) {
        body = "<?xml version=\"1.0\"?>\n";
        const std::size_t first = response.find('<');
        if (first != std::string::npos)
            body.append(response, first, std::string::npos);
    }
    std::string text;
    text.reserve(body.size() + body.size() / 32);
    for (char c : body) {
        if (c == '\n')
            text.push_back('\r');
        text.push_back(c);
    }
    return text;
}

std::string comErrorLine(const SdkStatus &status)
{
    if (!status.failed())
        return {};
    const std::string head = "\tError = " + hexStatus(status.code);
    if (!status.hasErrorInfo)
        return head + "\n";
    const std::string description =
        status.descriptionReadable ? status.description : std::string("error getting error text.");
    const std::size_t room = ErrorLineCapacity - 1 - head.size() - 3; // ", " and "\n"
    return head + ", " + cutUtf8(description, room) + "\n";
}

void printComError(const SdkStatus &status, std::ostream &err)
{
    err << comErrorLine(status);
}

std::string failureText(const SdkStatus &status)
{
    if (status.hasErrorInfo && status.descriptionReadable && !status.description.empty())
        return status.description;
    std::string text = systemMessage(status.code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.empty()) {
        char buffer[64];
        if (status.code >= 0x80040201u && status.code <= 0x8004FFFFu)
            std::snprintf(buffer, sizeof buffer, "IDispatch error #%d", int(status.code - 0x80040200u));
        else
            std::snprintf(buffer, sizeof buffer, "Unknown error 0x%0lX", static_cast<unsigned long>(status.code));
        text = buffer;
    }
    return text.empty() ? std::string("Can't process request.\n") : text;
}

std::string timingLine(std::int64_t elapsedMs)
{
    char line[TimingLineCapacity];
    std::snprintf(line, sizeof line, "Finished after %3.3f seconds\n", double(elapsedMs) / 1000.0);
    return line;
}

std::string versionLine(int major, int minor, int releaseLevel, int releaseNumber)
{
    const char letter = releaseLevel == 1 ? 'A' : releaseLevel == 2 ? 'B' : releaseLevel == 3 ? 'R' : 'P';
    char line[128];
    std::snprintf(line, sizeof line, "QBXMLRP Request Processor version: %d.%d %c%d\n", major, minor, letter,
                  releaseNumber);
    return line;
}

} // namespace tallyport
