/*
 * Calls the text validators directly, without a page or a window. Most tests are table driven: a
 * row supplies the text, a fresh validator judges it, and the test compares both the returned
 * state and what validate left in the text, which it may rewrite in place. The remaining tests run
 * several calls on one object to check what a single row cannot show, such as how often a signal
 * is emitted, how limits follow a change of type, and how a number grows digit by digit. The
 * default locale is fixed before any validator is built, since numbers are parsed by it.
 */
#include "core/validators/credentialsvalidator.h"
#include "core/validators/doublevalidator.h"
#include "core/validators/emailvalidator.h"
#include "core/validators/intvalidator.h"
#include "core/validators/moneyvalidator.h"
#include "core/validators/passwordvalidator.h"
#include "core/validators/ssnvalidator.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

// Lets the enum serve as a QTest column type; needed before the first addColumn that names it.
Q_DECLARE_METATYPE(QValidator::State)

// The plain text validators of the pages' fields.
class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The Qt number validators take the default locale when constructed. Under one with a
        // decimal comma, texts such as "12.5" would be judged differently.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The rows vary the bottom; the top of 100 and the limit of two decimals are set in
    // doubleValidator().
    void doubleValidator_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("text");

        // A lone minus can still become a number when the bottom is negative, so it is
        // Intermediate; with a bottom of 0 no continuation fits and the next row refuses it.
        QTest::newRow("lone minus, negative bottom") << -10.0 << "-" << QValidator::Intermediate << "-";
        QTest::newRow("lone minus, bottom 0") << 0.0 << "-" << QValidator::Invalid << "-";
        QTest::newRow("plus dropped") << 0.0 << "+12.5" << QValidator::Acceptable << "12.5";
        QTest::newRow("blanks trimmed") << 0.0 << " 7 " << QValidator::Acceptable << "7";
        // An empty field counts as Acceptable, unlike in a plain QDoubleValidator, which reports
        // Intermediate.
        QTest::newRow("empty") << 0.0 << "" << QValidator::Acceptable << "";
        QTest::newRow("top") << 0.0 << "100" << QValidator::Acceptable << "100";
        // The two ends differ: 100.01 above the top of 100 is refused outright, while -11 below a
        // bottom of -10 stays Intermediate in the last row.
        QTest::newRow("a cent above the top") << 0.0 << "100.01" << QValidator::Invalid << "100.01";
        QTest::newRow("three decimals") << 0.0 << "1.234" << QValidator::Invalid << "1.234";
        QTest::newRow("below a negative bottom") << -10.0 << "-11" << QValidator::Intermediate << "-11";
    }

    void doubleValidator()
    {
        QFETCH(double, bottom);
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QFETCH(QString, text);

        DoubleValidator validator;
        validator.setRange(bottom, 100, 2);
        // QDoubleValidator starts with scientific notation, which would admit exponents such as
        // "1e2".
        validator.setNotation(QDoubleValidator::StandardNotation);
        // The cursor stands at the end, as after typing. Its value afterwards is not compared
        // here.
        int pos = int(input.size());
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
    }

    // Rows for a range of -100 to 1000. Leading zeros are removed and a minus in front of them is
    // kept: "-007" becomes "-7".
    void intValidator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("text");

        QTest::newRow("leading zeros") << "00005" << QValidator::Acceptable << "5";
        // One zero has to survive. Removing all four would leave an empty text, which is
        // Acceptable too, so a typed 0 would silently vanish.
        QTest::newRow("zeros alone keep one") << "0000" << QValidator::Acceptable << "0";
        QTest::newRow("zeros behind a minus") << "-007" << QValidator::Acceptable << "-7";
        QTest::newRow("minus and zeros") << "-00" << QValidator::Acceptable << "-0";
        QTest::newRow("plus dropped") << "+3" << QValidator::Acceptable << "3";
        QTest::newRow("empty") << "" << QValidator::Acceptable << "";
        QTest::newRow("lone minus") << "-" << QValidator::Intermediate << "-";
        QTest::newRow("above the top") << "1001" << QValidator::Invalid << "1001";
        // Only zeros ahead of the first other digit may go; cutting these would change 100 into 1.
        QTest::newRow("inner zeros stay") << "100" << QValidator::Acceptable << "100";
    }

    void intValidator()
    {
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QFETCH(QString, text);

        IntValidator validator;
        // The bottom must be negative for the rows that start with a minus to make sense.
        validator.setRange(-100, 1000);
        int pos = int(input.size());
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
    }

    // The type travels as an int, which QTest can store without a further metatype declaration,
    // and is cast back in moneyValidator(). The cursor column matters because inserting or
    // dropping characters in front of the cursor has to move it along.
    void moneyValidator_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");

        const int signedType = MoneyValidator::Signed;
        const int positive = MoneyValidator::UnsignedPositive;
        // The inserted symbol pushes the cursor from 1 to 2, so it stays behind the digit just
        // typed.
        QTest::newRow("first digit") << signedType << true << "5" << 1 << QValidator::Acceptable << "$5" << 2;
        QTest::newRow("digit after the symbol") << signedType << true << "$52" << 3 << QValidator::Acceptable << "$52" << 3;
        // An emptied field gets its symbol back with the cursor behind it, so the next digit lands
        // after the symbol.
        QTest::newRow("everything deleted") << signedType << true << "" << 0 << QValidator::Acceptable << "$" << 1;
        QTest::newRow("symbol left") << signedType << true << "$" << 1 << QValidator::Acceptable << "$" << 1;
        QTest::newRow("not mandatory, empty") << signedType << false << "$" << 1 << QValidator::Acceptable << "$" << 1;
        // The plus goes and the symbol comes, one character each, so the cursor stays at 3.
        QTest::newRow("plus dropped") << signedType << true << "+12" << 3 << QValidator::Acceptable << "$12" << 3;
        QTest::newRow("three decimals") << signedType << true << "$1.234" << 6 << QValidator::Invalid << "$1.234" << 6;
        QTest::newRow("negative") << signedType << true << "$-1.5" << 5 << QValidator::Acceptable << "$-1.5" << 5;
        // The largest amount allowed: symbol, thirteen digits, point and two decimals make 17
        // characters. The next row, with fourteen nines, exceeds the top and is Invalid.
        QTest::newRow("thirteen nines") << signedType << true << "$9999999999999.99" << 17 << QValidator::Acceptable
                                        << "$9999999999999.99" << 17;
        QTest::newRow("beyond the top") << signedType << true << "$99999999999999" << 15 << QValidator::Invalid
                                        << "$99999999999999" << 15;
        QTest::newRow("positive only, minus one") << positive << true << "$-1" << 3 << QValidator::Invalid << "$-1" << 3;
        QTest::newRow("positive only, a cent") << positive << true << "$0.01" << 5 << QValidator::Acceptable << "$0.01" << 5;
        // Zero lies below the bottom of 0.01 but may still grow into "$0.01", so it is
        // Intermediate. "$-1" cannot become positive by typing on and is Invalid.
        QTest::newRow("positive only, zero") << positive << true << "$0" << 2 << QValidator::Intermediate << "$0" << 2;
    }

    void moneyValidator()
    {
        QFETCH(int, type);
        QFETCH(bool, mandatory);
        QFETCH(QString, input);
        QFETCH(int, pos);
        QFETCH(QValidator::State, state);
        QFETCH(QString, text);
        QFETCH(int, cursor);

        MoneyValidator validator{static_cast<MoneyValidator::Type>(type)};
        validator.setMandatory(mandatory);
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
        QCOMPARE(pos, cursor);
    }

    // The type determines the bottom: 0.01 for UnsignedPositive, 0 for Unsigned, and the stored
    // negative limit for Signed.
    void moneyValidatorType()
    {
        MoneyValidator validator;
        QCOMPARE(validator.bottom(), -9999999999999.99);
        QCOMPARE(validator.top(), 9999999999999.99);
        QCOMPARE(validator.decimals(), 2);

        QSignalSpy typeSpy(&validator, &MoneyValidator::typeChanged);
        validator.setType(MoneyValidator::UnsignedPositive);
        QCOMPARE(validator.bottom(), 0.01);
        validator.setType(MoneyValidator::Unsigned);
        QCOMPARE(validator.bottom(), 0.0);
        validator.setType(MoneyValidator::Signed);
        QCOMPARE(validator.bottom(), -9999999999999.99);
        validator.setType(MoneyValidator::Signed);
        // Four calls, three signals: the last one sets the type already in force and must stay
        // silent.
        QCOMPARE(typeSpy.count(), 3);

        // The requested bottom of -50 is not lost while the type is Unsigned: bottom() reports 0
        // until the switch to Signed brings -50 back.
        MoneyValidator unsignedFromStart(MoneyValidator::Unsigned, 100, -50, 0);
        QCOMPARE(unsignedFromStart.bottom(), 0.0);
        unsignedFromStart.setType(MoneyValidator::Signed);
        QCOMPARE(unsignedFromStart.bottom(), -50.0);

        // Fields re-validate when mandatory changes.
        QSignalSpy changedSpy(&validator, &QValidator::changed);
        // The first call changes the value and emits, the repeated one does not, hence a count of
        // 1. The spy is attached this late because the range changes above can emit the same
        // signal.
        validator.setMandatory(false);
        validator.setMandatory(false);
        QCOMPARE(changedSpy.count(), 1);

        const QString typed = QStringLiteral("12.5");
        // validateText answers yes or no for a constant text: "12.5" passes without gaining a
        // symbol, and "1.005" fails for its third decimal.
        QVERIFY(validator.validateText(typed, 4));
        QCOMPARE(typed, QStringLiteral("12.5"));
        QVERIFY(!validator.validateText(QStringLiteral("1.005"), 5));
    }

    // A password that lacks something is Intermediate, since typing on can mend it. A character
    // that may not occur at all, such as a blank, makes it Invalid.
    void passwordValidator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");

        QTest::newRow("all four kinds") << "Abcdefg1!" << QValidator::Acceptable;
        QTest::newRow("underscore is special") << "Abcdefg1_" << QValidator::Acceptable;
        QTest::newRow("no special character") << "Abcdefgh1" << QValidator::Intermediate;
        QTest::newRow("too short") << "Ab1!" << QValidator::Intermediate;
        QTest::newRow("empty") << "" << QValidator::Intermediate;
        QTest::newRow("blank inside") << "Abc efg1!" << QValidator::Invalid;
        // 0x0100 is the first code beyond Latin-1, which ends at 0xff, so this row sits right on
        // the border.
        QTest::newRow("beyond Latin-1") << QString("Abcdefg1!") + QChar(0x0100) << QValidator::Invalid;
        // Without a punctuation mark the text still passes: 0xe9, an accented e, fills the place
        // of the special character.
        QTest::newRow("Latin-1 letter counts as special") << QString("Abcdefg1") + QChar(0xe9) << QValidator::Acceptable;
    }

    void passwordValidator()
    {
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);

        PasswordValidator validator;
        int pos = 0;
        // validate takes the text by reference, so a copy is kept to show that a password is never
        // rewritten in these rows, not even when refused.
        const QString typed = input;
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, typed);
    }

    // validateExtraFilters refreshes the four flags a page can show as a checklist, then announces
    // them with dataChanged.
    void passwordChecklist()
    {
        PasswordValidator validator;
        QSignalSpy spy(&validator, &PasswordValidator::dataChanged);
        validator.validateExtraFilters(QStringLiteral("aB1"));
        QCOMPARE(spy.count(), 1);
        // "aB1" has a digit and letters of both cases, but it is too short and has no special
        // character.
        QVERIFY(!validator.acceptableLength());
        QVERIFY(validator.acceptableDigits());
        QVERIFY(validator.acceptableLetters());
        QVERIFY(!validator.acceptableSpecialCharacters());

        validator.validateExtraFilters(QStringLiteral("aB1"));
        // The same text again still emits: the signal follows each call, not a change of the
        // flags.
        QCOMPARE(spy.count(), 2);
        // Eight characters satisfy the length. The letters flag turns false because there is no
        // capital, so both cases are required.
        validator.validateExtraFilters(QStringLiteral("abcdefg_"));
        QVERIFY(validator.acceptableLength());
        QVERIFY(!validator.acceptableLetters());
        QVERIFY(validator.acceptableSpecialCharacters());
    }

    // Nine digits typed one by one get their dashes, the cursor staying behind the digit.
    void ssnTyping()
    {
        SsnValidator validator;
        QString text;
        const QStringList expected = {"1",       "12",       "123",       "123-4",      "123-45",
                                      "123-45-6", "123-45-67", "123-45-678", "123-45-6789"};
        // Each round feeds the previous result back in, as a field would. In the fourth, "123"
        // plus "4" enters as "1234" with the cursor at 4 and leaves as "123-4" with the cursor at
        // 5. A dash thus appears with the digit behind it, not right after the third digit.
        for (int i = 0; i < 9; ++i) {
            QString candidate = text + QChar('1' + i);
            int pos = int(candidate.size());
            const QValidator::State state = validator.validate(candidate, pos);
            QCOMPARE(candidate, expected.at(i));
            QCOMPARE(pos, candidate.size());
            // Only the ninth digit completes the number; the eight shorter forms are Intermediate.
            QCOMPARE(state, i == 8 ? QValidator::Acceptable : QValidator::Intermediate);
            text = candidate;
        }

        // Deleting the digit right after the second dash leaves the cursor in front of that dash.
        QString deleted = QStringLiteral("123-45-789");
        // Position 7 is just behind the second dash and 6 just in front of it. The eight remaining
        // digits group the same way, so the text itself does not change.
        int pos = 7;
        QCOMPARE(validator.validate(deleted, pos), QValidator::Intermediate);
        QCOMPARE(deleted, QStringLiteral("123-45-789"));
        QCOMPARE(pos, 6);

        QString letters = QStringLiteral("12a");
        pos = 3;
        QCOMPARE(validator.validate(letters, pos), QValidator::Invalid);
    }

    // The count column is the largest number of addresses allowed. It is declared as uint, so the
    // rows write 1u and 5u: QTest insists that a value has exactly the type of its column.
    void emailValidator_data()
    {
        QTest::addColumn<uint>("count");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("text");

        QTest::newRow("address") << 1u << "john.doe@example.com" << QValidator::Acceptable << "john.doe@example.com";
        // A missing dot can still be typed, so this is Intermediate. The blank between two words
        // in the next row cannot become part of an address and is Invalid.
        QTest::newRow("host without dot") << 1u << "john@example" << QValidator::Intermediate << "john@example";
        QTest::newRow("two words") << 1u << "john doe" << QValidator::Invalid << "john doe";
        // When one address is allowed, a trailing comma and blank have no use and are cut from the
        // text.
        QTest::newRow("trailing comma cut") << 1u << "john@example.com, " << QValidator::Acceptable << "john@example.com";
        QTest::newRow("leading blanks cut") << 1u << "  , john@example.com" << QValidator::Acceptable
                                            << "john@example.com";
        QTest::newRow("character outside") << 1u << "john!@example.com" << QValidator::Invalid << "john!@example.com";
        QTest::newRow("two of five") << 5u << "a@b.com, c.d@e.org" << QValidator::Acceptable << "a@b.com, c.d@e.org";
        // With room for more addresses the comma is kept and the text is Intermediate, because
        // another address is expected behind it.
        QTest::newRow("comma of five") << 5u << "a@b.com," << QValidator::Intermediate << "a@b.com,";
        // Exactly at the limit, with uneven blanks around the commas, which are accepted and left
        // as typed. A sixth address makes the next row Invalid.
        QTest::newRow("five of five") << 5u << "a@b.com,b@b.com ,c@b.com , d@b.com,e@b.com" << QValidator::Acceptable
                                      << "a@b.com,b@b.com ,c@b.com , d@b.com,e@b.com";
        QTest::newRow("six of five") << 5u << "a@b.com,b@b.com,c@b.com,d@b.com,e@b.com,f@b.com"
                                     << QValidator::Invalid << "a@b.com,b@b.com,c@b.com,d@b.com,e@b.com,f@b.com";
    }

    void emailValidator()
    {
        QFETCH(uint, count);
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QFETCH(QString, text);

        EmailValidator validator;
        validator.setCount(count);
        int pos = 0;
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
    }

    // Covers the count property, the rewriting fixup, and the one-argument validate that pages
    // call.
    void emailCountAndSignals()
    {
        EmailValidator validator;
        QSignalSpy countSpy(&validator, &EmailValidator::countChanged);
        validator.setCount(5);
        validator.setCount(0);
        validator.setCount(5);
        QCOMPARE(validator.count(), 5u);
        // One signal for three calls: 0 is ignored, and the second 5 changes nothing. Had 0 been
        // taken over, there would be three.
        QCOMPARE(countSpy.count(), 1);

        QSignalSpy validSpy(&validator, &Validator::sigValid);
        QString text = QStringLiteral("a@b.com, ");
        // fixup cuts the trailing comma and blank and reports the repaired text once as valid.
        validator.fixup(text);
        QCOMPARE(text, QStringLiteral("a@b.com"));
        QCOMPARE(validSpy.count(), 1);
        QCOMPARE(validSpy.at(0).at(0).toBool(), true);

        // The page-side check never rewrites and is true only for Acceptable texts.
        bool acceptable = true;
        // Called by name through the meta-object system, which finds only invokable methods, as a
        // page would. The result variable starts as true, so the false expected afterwards must
        // come from the call.
        QVERIFY(QMetaObject::invokeMethod(&validator, "validate", Q_RETURN_ARG(bool, acceptable),
                                          Q_ARG(QString, QStringLiteral("a@b"))));
        QVERIFY(!acceptable);
        QVERIFY(validator.validate(QStringLiteral("a@b.com, c@d.com")));
        // The same text that fixup repaired above is refused here, because this overload judges it
        // as it stands.
        QVERIFY(!validator.validate(QStringLiteral("a@b.com, ")));
    }

    // A static check of one finished text, so the answer is a plain bool with no state for
    // unfinished input. It also takes a label in front of an address in angle brackets.
    void isValidEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        QTest::newRow("label and address") << "John Doe <john@example.com>" << true;
        QTest::newRow("no dot in the host") << "john@example" << false;
        QTest::newRow("twelve letters after the dot") << "john@example.abcdefghijkl" << true;
        QTest::newRow("empty") << "" << false;
    }

    void isValidEmail()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(EmailValidator::isValidEmail(text), valid);
    }

    // Blanks around a word are trimmed, a blank inside makes the text Invalid, and an empty text
    // is Acceptable, where the password validator reports Intermediate.
    void credentialsValidator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("text");

        QTest::newRow("word with blanks around") << "  word  " << QValidator::Acceptable << "word";
        QTest::newRow("two words") << "two words" << QValidator::Invalid << "two words";
        QTest::newRow("empty") << "" << QValidator::Acceptable << "";
    }

    void credentialsValidator()
    {
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QFETCH(QString, text);

        CredentialsValidator validator;
        int pos = 0;
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
    }
};

// The guiless main creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
