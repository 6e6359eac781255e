#include "tallyport/standinscript.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tallyport {

namespace {

std::string restOfLine(std::istringstream &words)
{
    std::string rest;
    std::getline(words, rest);
    const std::size_t first = rest.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : rest.substr(first);
}

} // namespace

StandInScript StandInScript::fromEnvironment()
{
    const char *path = std::getenv("TALLYPORT_STANDIN_SCRIPT");
    if (!path || !*path)
        return {};
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return fromText(text.str());
}

StandInScript StandInScript::fromText(const std::string &text)
{
    StandInScript script;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string instruction;
        words >> instruction;
        if (instruction == "fail") {
            std::string call, code, kind;
            words >> call >> code >> kind;
            SdkStatus status;
            status.code = std::uint32_t(std::strtoul(code.c_str(), nullptr, 16));
            if (kind == "info") {
                status.hasErrorInfo = true;
                status.description = restOfLine(words);
            } else if (kind == "unreadable") {
                status.hasErrorInfo = true;
                status.descriptionReadable = false;
            }
            script.m_failures[call] = status;
        } else if (instruction == "wait") {
            std::string call;
            int ms = 0;
            words >> call >> ms;
            script.m_waits[call] = ms;
        } else if (instruction == "status") {
            ForcedStatus forced;
            words >> forced.code >> forced.severity;
            forced.message = restOfLine(words);
            script.m_forcedStatus = forced;
        } else if (instruction == "respond") {
            script.m_respondFile = restOfLine(words);
        } else if (instruction == "log") {
            script.m_logFile = restOfLine(words);
        } else if (instruction == "keep") {
            script.m_keepFile = restOfLine(words);
        } else if (instruction == "references") {
            script.m_referencesChecked = restOfLine(words) != "unchecked";
        }
    }
    return script;
}

SdkStatus StandInScript::enter(const std::string &call, const std::string &logLine) const
{
    if (!m_logFile.empty()) {
        if (std::FILE *log = std::fopen(m_logFile.c_str(), "ab")) {
            const std::string line = call + (logLine.empty() ? "" : "\t" + logLine) + "\n";
            std::fwrite(line.data(), 1, line.size(), log);
            std::fclose(log);
        }
    }
    if (const auto wait = m_waits.find(call); wait != m_waits.end())
        std::this_thread::sleep_for(std::chrono::milliseconds(wait->second));
    if (const auto failure = m_failures.find(call); failure != m_failures.end())
        return failure->second;
    return SdkStatus::ok();
}

} // namespace tallyport
