#pragma once

#include <QObject>
#include <QString>

class EditModel;

// A staff user of the company: the user types (numbers in tokens, key texts in
// list rows) with the texts the pages show. Pages see the types as the enum holder User.
class UserModel : public QObject
{
    Q_OBJECT

public:
    enum Type {
        None = 0,
        Dispatcher = 1,
        Safety = 2,
        Accounting = 3,
        Administrator = 4,
        Trial = 5,
        ShopUser = 6,
        Manager = 7,
        DataEntry = 8,
    };
    Q_ENUM(Type)

    // How the user's load pay is computed (the page's "Load" choice).
    enum class PaymentMethod {
        None = 0,
        Margin = 1,
        Rate = 2,
        GrossPay = 3,
        Total = 4,
        Flat = 5,
    };
    Q_ENUM(PaymentMethod)

    // The values of the gender and tax-form pickers, so the page reads them from one holder.
    enum class Gender {
        None = 0,
        Male = 1,
        Female = 2,
    };
    Q_ENUM(Gender)

    enum class TaxForm {
        None = 0,
        F1099 = 1,
        W2 = 2,
    };
    Q_ENUM(TaxForm)

    using QObject::QObject;

    // The shown text of a type; empty for a value outside the enumeration.
    static QString typeName(int type);
    // Saves the document of settlement `id` to the local file `fileName` for the
    // editor: a reply error goes to the editor's error(); an empty document or a
    // file that cannot be written gives "Could not write the file to selected
    // directory!" and leaves a file already there as it was. An id that cannot
    // name a record sends nothing.
    static void downloadSettlement(EditModel *editor, const QString &id, const QString &fileName);
};
