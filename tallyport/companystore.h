#pragma once

// The company file of the stand-in request processor: an SQLite store of the lists
// and transactions that qbXML 13.0 add, modify and query messages work on. An empty
// file becomes a new company file on first use, holding the lists of demobooks.xml
// (terms, tax codes and what the demo names). Each request runs in one transaction.

#include <string>

struct sqlite3;

namespace tallyport {

class CompanyStore
{
public:
    struct ForcedStatus
    {
        std::string code;
        std::string severity;
        std::string message;
    };

    CompanyStore() = default;
    ~CompanyStore();
    CompanyStore(const CompanyStore &) = delete;
    CompanyStore &operator=(const CompanyStore &) = delete;

    // Empty on success, otherwise why `path` cannot serve as a company file.
    std::string open(const std::string &path);
    void close();

    // Answers a qbXML request. False, with `error` set and nothing stored, when the
    // request cannot be read. `forced`, when given, answers every message with it.
    bool answer(const std::string &request, std::string &response, std::string &error,
                const ForcedStatus *forced = nullptr);

    // A record that names a list element the store does not hold is refused (3140),
    // unless switched off for requests made up of invented ids.
    void setReferencesChecked(bool checked) { m_referencesChecked = checked; }

private:
    sqlite3 *m_db = nullptr;
    bool m_referencesChecked = true;
};

} // namespace tallyport
