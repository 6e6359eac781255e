/*
 * Checks phone number handling at three levels: the C++ wrapper called directly, the field
 * validator, and objects created from QML source held in strings. Each table slot whose name ends
 * in _data fills rows for the test slot of the same name, which Qt Test then runs once per row.
 * The locale and the QML type registration are set up once before the first test, and the page
 * tests depend on both. The wrapper is a single instance shared by the tests and parented to the
 * application object, so an application must exist while they run.
 */
#include "core/validators/libphonenumberwebkitwrapper.h"
#include "core/validators/moneyvalidator.h"
#include "core/validators/qdatetimevalidator.h"
#include "core/validators/qphonenumbervalidator.h"
#include "gui/tools/registration/registertypes.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// QTest columns and QFETCH carry values by metatype, so the enum is declared here, outside the
// class and ahead of the first column that uses it.
Q_DECLARE_METATYPE(QValidator::State)

// Phone numbers through libphonenumber-js, and the validators as pages create them.
class TestPhoneNumbers : public QObject
{
    Q_OBJECT

private:
    // Compiles QML held in memory and returns its root object, or null after logging the
    // component's errors, so callers check the pointer before reading properties. The caller owns
    // the object. Declare the engine before the returned pointer: locals are destroyed in reverse
    // order, and the object must go before the engine it lives in.
    static std::unique_ptr<QObject> createFromPage(QQmlEngine &engine, const QByteArray &source)
    {
        QQmlComponent component(&engine);
        // The address serves as the base for relative imports and as the name in error messages;
        // no resource has to exist under it, because the source is passed in directly.
        component.setData(source, QUrl(QStringLiteral("qrc:/test/page.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errorString();
        return object;
    }

private slots:
    // Qt Test calls this slot once, before any other test of the class.
    void initTestCase()
    {
        // A QLocale or validator built later picks up this default, so the US texts expected below
        // do not depend on the settings of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Has to come before a page that imports the tms modules is compiled; an unknown import
        // makes the component fail and createFromPage return null.
        registerTypes();
    }

    // One input per row with its validity and its three written forms. A number without a country
    // code is read as a +1 number: "506-234-5678" gives "+15062345678".
    void wrapper_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("international");
        QTest::addColumn<QString>("e164");
        QTest::addColumn<QString>("e164WithExtension");

        QTest::newRow("US digits") << "2015550123" << true << "+1 201 555 0123" << "+12015550123" << "+12015550123";
        QTest::newRow("US formatted") << "(201) 555-0123" << true << "+1 201 555 0123" << "+12015550123"
                                      << "+12015550123";
        QTest::newRow("US international") << "+1 201 555 0123" << true << "+1 201 555 0123" << "+12015550123"
                                          << "+12015550123";
        QTest::newRow("Canada") << "506-234-5678" << true << "+1 506 234 5678" << "+15062345678" << "+15062345678";
        QTest::newRow("United Kingdom") << "+44 20 7946 0958" << true << "+44 20 7946 0958" << "+442079460958"
                                        << "+442079460958";
        QTest::newRow("Mexico") << "+52 55 1234 5678" << true << "+52 55 1234 5678" << "+525512345678"
                                << "+525512345678";
        // The three forms treat an extension differently: the international one writes "ext. 12",
        // plain E.164 drops it, and E.164 with extension appends "x12" without a blank.
        QTest::newRow("extension") << "201-555-0123 x12" << true << "+1 201 555 0123 ext. 12" << "+12015550123"
                                   << "+12015550123x12";
        // From here on the rows are refused texts. Each format hands the input back unchanged, so
        // a caller can show the result without first asking whether the number is valid.
        QTest::newRow("too short") << "12" << false << "12" << "12" << "12";
        QTest::newRow("incomplete") << "201-555-01" << false << "201-555-01" << "201-555-01" << "201-555-01";
        QTest::newRow("unknown area code") << "099-555-0123" << false << "099-555-0123" << "099-555-0123"
                                           << "099-555-0123";
        // Text without a single digit must answer like a number that is merely invalid: false, and
        // the text itself from each format.
        QTest::newRow("library throws") << "abc" << false << "abc" << "abc" << "abc";
        QTest::newRow("empty") << "" << false << "" << "" << "";
    }

    void wrapper()
    {
        QFETCH(QString, phone);
        QFETCH(bool, valid);
        QFETCH(QString, international);
        QFETCH(QString, e164);
        QFETCH(QString, e164WithExtension);

        const LibphonenumberWebkitWrapper *numbers = LibphonenumberWebkitWrapper::instance();
        QCOMPARE(numbers->isValidNumber(phone), valid);
        QCOMPARE(numbers->formatInternational(phone), international);
        QCOMPARE(numbers->formatE164(phone, false), e164);
        QCOMPARE(numbers->formatE164(phone, true), e164WithExtension);
    }

    // Many numbers in one call answer as each alone, in their order, including the
    // "+1" and ten digits texts that are kept without asking the library.
    void wrapperManyAtOnce()
    {
        const QStringList phones{
            "2015550123", "(201) 555-0123", "+1 201 555 0123", "506-234-5678", "+44 20 7946 0958",
            "+52 55 1234 5678", "201-555-0123 x12", "12", "201-555-01", "099-555-0123", "abc", "",
            // E.164 texts: valid, in an unassigned area code, toll free, too short, too long, with a
            // prefix the library drops, with an area code of 0 or 1, with an extension, with a blank.
            "+12015550123", "+12005550123", "+18005550199", "+1201555012", "+120155501234", "+4402079460958",
            "+10015550123", "+11015550123", "+12015550123x5", "+1201555012 ", "+15062345678", "+442079460958",
            "+19999999999", "+1 2015550123",
            // Texts met again, asked of the library once.
            "2015550123", "506-234-5678", "201-555-0123 x12", "abc", "12", "+44 20 7946 0958"};
        const LibphonenumberWebkitWrapper *numbers = LibphonenumberWebkitWrapper::instance();
        const QStringList international = numbers->formatInternational(phones);
        const QStringList e164 = numbers->formatE164(phones, false);
        const QStringList e164WithExtension = numbers->formatE164(phones, true);
        // Sizes are compared first because at(i) below requires an index inside the list; a failed
        // QCOMPARE leaves the test before the loop.
        QCOMPARE(international.size(), phones.size());
        QCOMPARE(e164.size(), phones.size());
        QCOMPARE(e164WithExtension.size(), phones.size());
        for (qsizetype i = 0; i < phones.size(); ++i) {
            // The text is passed to QVERIFY2 as its message, so a failure tells which number
            // differed and not just that one did.
            const QByteArray row = phones.at(i).toUtf8();
            // The single calls serve as the reference here, which is why no expected texts are
            // listed; their own results are pinned down by the rows of wrapper().
            QVERIFY2(international.at(i) == numbers->formatInternational(phones.at(i)), row);
            QVERIFY2(e164.at(i) == numbers->formatE164(phones.at(i), false), row);
            QVERIFY2(e164WithExtension.at(i) == numbers->formatE164(phones.at(i), true), row);
        }
        // No numbers in gives no numbers out, not a list with one empty text.
        QCOMPARE(numbers->formatE164(QStringList(), false), QStringList());
    }

    // Repeated calls give the same pointer, and its parent is the application object. QObject
    // ownership therefore deletes the wrapper along with the application, and callers must not
    // delete it.
    void wrapperIsOne()
    {
        QCOMPARE(LibphonenumberWebkitWrapper::instance(), LibphonenumberWebkitWrapper::instance());
        QCOMPARE(LibphonenumberWebkitWrapper::instance()->parent(), QCoreApplication::instance());
    }

    // The input and pos columns are what the field hands over; text and cursor are what validate
    // must leave in the same two variables.
    void validator_data()
    {
        QTest::addColumn<bool>("extensions");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");

        // With extensions off a letter is Invalid, so the keystroke is rejected, and neither text
        // nor cursor may change.
        QTest::newRow("letter refused") << false << "201a" << 4 << QValidator::Invalid << "201a" << 4;
        QTest::newRow("punctuation while incomplete")
            << false << "+1 (201) 555-01" << 15 << QValidator::Intermediate << "+1 (201) 555-01" << 15;
        // The digit that completes the number triggers the rewrite. The text grows from 14 to 15
        // characters, and the cursor moves from the old end, 14, to the new end, 15.
        QTest::newRow("last digit formats") << false << "(201) 555-0123" << 14 << QValidator::Acceptable
                                            << "+1 201 555 0123" << 15;
        // Here the rewrite shortens the text from 17 to 15 characters, but a cursor in the middle
        // stays at 5 and does not jump to the end.
        QTest::newRow("shorter form keeps the cursor") << false << "+1 (201) 555-0123" << 5 << QValidator::Acceptable
                                                       << "+1 201 555 0123" << 5;
        QTest::newRow("empty") << false << "" << 0 << QValidator::Intermediate << "" << 0;
        QTest::newRow("invalid number") << false << "099-555-0123" << 12 << QValidator::Intermediate
                                        << "099-555-0123" << 12;
        // With extensions on, a complete number is accepted but left exactly as typed, without
        // being rewritten to the international form.
        QTest::newRow("extension as typed") << true << "201-555-0123 x12" << 16 << QValidator::Acceptable
                                            << "201-555-0123 x12" << 16;
        // The letter x is Intermediate here, not Invalid, since an extension may still be typed
        // behind it.
        QTest::newRow("extension, incomplete") << true << "201-555 x" << 9 << QValidator::Intermediate << "201-555 x"
                                               << 9;
    }

    void validator()
    {
        QFETCH(bool, extensions);
        QFETCH(QString, input);
        QFETCH(int, pos);
        QFETCH(QValidator::State, state);
        QFETCH(QString, text);
        QFETCH(int, cursor);

        QPhoneNumberValidator validator;
        validator.setExtentionEnabled(extensions);
        QSignalSpy validSpy(&validator, &Validator::sigValid);
        // Both arguments are passed by reference and may be rewritten, so the comparisons that
        // follow look at the result and not at the fetched row.
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
        QCOMPARE(pos, cursor);
        if (state != QValidator::Invalid) {
            // An accepted text emits the signal twice, an unfinished one once, and the last
            // emission carries the final answer. Checking the count first also ensures that last()
            // has an entry to return. Emissions for Invalid input are left unchecked.
            QCOMPARE(validSpy.count(), state == QValidator::Acceptable ? 2 : 1);
            QCOMPARE(validSpy.last().at(0).toBool(), state == QValidator::Acceptable);
        }
    }

    // fixup rewrites a valid number to the international form while extensions are off and leaves
    // it as typed while they are on.
    void validatorFixup()
    {
        QPhoneNumberValidator validator;
        QString text = QStringLiteral("201.555.0123");
        validator.fixup(text);
        QCOMPARE(text, QStringLiteral("+1 201 555 0123"));

        validator.setExtentionEnabled(true);
        // Set again because the first fixup replaced the text; otherwise the second half would
        // start from an already formatted number.
        text = QStringLiteral("201.555.0123");
        validator.fixup(text);
        QCOMPARE(text, QStringLiteral("201.555.0123"));
    }

    // The pages' singleton runs the same library.
    void pageSingleton()
    {
        QQmlEngine engine;
        // The bindings run while the object is created, so the answers can be read from its
        // properties at once. A binding that throws would leave its string property empty, so the
        // "abc" expected from garbage also shows that no exception reached the page.
        auto page = createFromPage(engine, "import QtQml\nimport tms.utils 1.0\nQtObject {\n"
                                           "  property string international: LibPhoneNumber.formatInternational('2015550123')\n"
                                           "  property string e164: LibPhoneNumber.formatE164('201-555-0123 x7', true)\n"
                                           "  property bool valid: LibPhoneNumber.isValidNumber('2015550123', 'US')\n"
                                           "  property string garbage: LibPhoneNumber.formatInternational('abc')\n"
                                           "}\n");
        QVERIFY(page);
        QCOMPARE(page->property("international").toString(), QStringLiteral("+1 201 555 0123"));
        QCOMPARE(page->property("e164").toString(), QStringLiteral("+12015550123x7"));
        QVERIFY(page->property("valid").toBool());
        QCOMPARE(page->property("garbage").toString(), QStringLiteral("abc"));
    }

    // The compiler's notes on the minified library stay out of the log; the same
    // notes on any other script still reach it.
    void libraryCompilesQuietly()
    {
        const QtMessageHandler previous = Startup::quietenPhoneLibraryNotes();
        // QVERIFY and QCOMPARE return from the slot on failure, so a guard puts the earlier
        // handler back on each way out; otherwise the filter would stay installed for later tests.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        // Set before the script is compiled, because it acts on warnings that arrive afterwards:
        // one that matches makes this test fail.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("used before its declaration")));
        {
            QQmlEngine engine;
            auto page = createFromPage(engine, "import QtQml\n"
                                               "import \"qrc:///qml/helpers/libphonenumber.js\" as PhoneNumbers\n"
                                               "QtObject { property string e164: PhoneNumbers.formatE164('2015550123') }\n");
            QVERIFY(page);
            // The result proves that the script was really compiled and run; a quiet log from a
            // script that never loaded would prove nothing.
            QCOMPARE(page->property("e164").toString(), QStringLiteral("+12015550123"));
        }

        const QLoggingCategory compiler("qt.qml.compiler");
        const char other[] = "qrc:/qml/helpers/other.js:1:5 Variable \"a\" is used before its declaration at 1:9.";
        // Expects exactly this warning: the test fails if it never arrives. A message consumed
        // here is not held against failOnWarning, although its text matches that pattern.
        QTest::ignoreMessage(QtWarningMsg, other);
        qCWarning(compiler, "%s", other);
    }

    // Creates each validator under its QML name. One type that cannot be created fails the whole
    // component, so a non-null page already covers those with no further check below.
    void pageCreatedValidators()
    {
        QQmlEngine engine;
        auto page = createFromPage(engine, "import QtQml\nimport tms.validators 1.0\nQtObject {\n"
                                           "  property var money: MoneyValidator {}\n"
                                           "  property var date: DateTimeValidator {}\n"
                                           "  property var phone: PhoneNumberValidator { extentionEnabled: true }\n"
                                           "  property var email: EmailValidator { count: 5 }\n"
                                           "  property bool emailAcceptable: email.validate('a@b.com, c@d.com')\n"
                                           "  property var password: PasswordValidator {}\n"
                                           "  property var integer: IntValidator { top: 10 }\n"
                                           "  property var decimal: DoubleValidator { decimals: 1 }\n"
                                           "  property var ssn: SsnValidator {}\n"
                                           "}\n");
        QVERIFY(page);
        // The cast gives null when the QML name is bound to another C++ class, so each pointer is
        // verified before use.
        auto *money = qobject_cast<MoneyValidator *>(page->property("money").value<QObject *>());
        QVERIFY(money);
        // MoneyValidator {} sets nothing, so these values are the defaults a page gets.
        QCOMPARE(money->bottom(), -9999999999999.99);
        QCOMPARE(money->top(), 9999999999999.99);
        QCOMPARE(money->decimals(), 2);
        QCOMPARE(money->type(), MoneyValidator::Signed);

        auto *date = qobject_cast<QDateTimeValidator *>(page->property("date").value<QObject *>());
        QVERIFY(date);
        QCOMPARE(date->type(), QDateTimeValidator::DateTime);
        QCOMPARE(date->formatString(), QStringLiteral("M/d/yyyy"));

        auto *phone = qobject_cast<QPhoneNumberValidator *>(page->property("phone").value<QObject *>());
        QVERIFY(phone);
        QVERIFY(phone->extentionEnabled());
        // The page calls the one-argument validate, which returns a bool; two addresses pass
        // because count is 5.
        QVERIFY(page->property("emailAcceptable").toBool());
    }
};

// Creates the application object before the tests run, which the wrapper needs as its parent. The
// moc include follows because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestPhoneNumbers)
#include "tst_phonenumbers.moc"
