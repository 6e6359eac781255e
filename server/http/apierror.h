#pragma once

#include <QString>

#include <exception>

namespace standin {

// Thrown by route code to answer with an error status and {"message": text};
// the dispatcher turns it into the reply, so handlers stay straight-line.
class ApiError : public std::exception
{
public:
    ApiError(int status, QString message)
        : m_status(status), m_message(std::move(message)) {}

    int status() const { return m_status; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "ApiError"; }

private:
    int m_status;
    QString m_message;
};

} // namespace standin
