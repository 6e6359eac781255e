#pragma once

#include <QObject>

// One e-mail sent through the server. For now it names the company's sending
// configurations a message can go out with; pages see them as EmailConfigType.
class EmailMessage
{
    Q_GADGET

public:
    enum EmailConfigType {
        General = 0,
        User = 1,
        Settlements = 2,
        Invoicing = 3,
    };
    Q_ENUM(EmailConfigType)
};
