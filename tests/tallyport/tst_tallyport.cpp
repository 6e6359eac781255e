// tallyport as the desktop sender meets it: the real program started with its
// command line, request and response files, the texts it writes and the failures
// it reports; and the text rules of its core that the program cannot easily reach.
#include "tallyport/proxyprogram.h"
#include "tallyportrun.h"

#include <QTest>

using tallyport::SdkStatus;

namespace {

// Expected standard output of a request that succeeds. It matches only after outWithoutTime has
// turned the measured seconds into "T" and withCompany has turned the temporary company path into
// "@C", since both differ from run to run.
const QByteArray OkOut = "COM access to SDK starting ...\n"
                         "Data file name: @C.\n"
                         "Process request OK, dumping the response.\n"
                         "Finished after T seconds\n";
// Expected standard output of a successful -v run. It has no timing line, so no "T" appears here.
const QByteArray VersionOut = "data file name: @C\n\n"
                              "QBXMLRP Request Processor version: 13.0 R1\n"
                              "qbXML spec versions supported:     13.0\n";

// Builds the log of a request that runs to its end: seven calls in this order, their arguments
// separated by tabs. The mode is the digit logged for begin: "0" for -o su, "1" for -o mu in any
// letter case, "2" when no -o is given.
QByteArray requestCalls(const QByteArray &appId, const QByteArray &appName, const QByteArray &mode)
{
    return "create\nopen\t" + appId + "\t" + appName + "\nbegin\t@C\t" + mode + "\nname\nprocess\nend\nclose\n";
}

// Takes the text by value because QByteArray::replace changes its object in place; the output held
// in the run stays as it was.
QByteArray withCompany(QByteArray text, const TallyportRun &run)
{
    return text.replace(run.path(QStringLiteral("company.qbw")).toUtf8(), "@C");
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and calls it once per row
// with a fresh TallyportRun, so no row sees files left by another. The slots without such a
// partner run once.
class TestTallyport : public QObject
{
    Q_OBJECT

private slots:
    void commandLines_data();
    void commandLines();
    void requestFiles_data();
    void requestFiles();
    void responses_data();
    void responses();
    void unopenableResponseFile();
    void sdkFailures_data();
    void sdkFailures();
    void errorLineCutToFit();
    void releaseLetters_data();
    void releaseLetters();
};

// Each row gives the arguments, both output streams, the call log and whether the response file
// was written. Together the rows pin the parsing rule: a request needs two arguments per option
// plus exactly three files, and the files are the last three arguments wherever the options stand.
void TestTallyport::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QByteArray>("calls");
    QTest::addColumn<bool>("answered");

    // Ends without a line break, unlike the message about the unreadable input file further down.
    // The comparison is byte for byte, so that difference counts.
    const QByteArray missingTms = "The company file \"TMS\" cannot be opened: unable to open database file.";
    auto ok = [](const QString &tag, const QStringList &args, const QByteArray &calls) {
        QTest::newRow(qPrintable(tag)) << args << OkOut << QByteArray() << calls << true;
    };
    // For command lines that are turned down: nothing on either stream, no call logged and the
    // response file still reading "old".
    auto nothing = [](const QString &tag, const QStringList &args) {
        QTest::newRow(qPrintable(tag)) << args << QByteArray() << QByteArray() << QByteArray() << false;
    };

    ok("as the sender calls it", {"-i", "TMS", "-n", "Velquor TMS", "@C", "@Q", "@R"},
       requestCalls("TMS", "Velquor TMS", "2"));
    ok("defaults", {"@C", "@Q", "@R"}, requestCalls("", "TallyPort", "2"));
    ok("-o MU", {"-o", "MU", "@C", "@Q", "@R"}, requestCalls("", "TallyPort", "1"));
    ok("-o Mu", {"-o", "Mu", "@C", "@Q", "@R"}, requestCalls("", "TallyPort", "1"));
    ok("-o mU", {"-o", "mU", "@C", "@Q", "@R"}, requestCalls("", "TallyPort", "1"));
    ok("-o SU", {"-o", "SU", "@C", "@Q", "@R"}, requestCalls("", "TallyPort", "0"));
    ok("-O sU", {"-O", "sU", "@C", "@Q", "@R"}, requestCalls("", "TallyPort", "0"));
    ok("repeats count, last wins", {"-i", "A", "-n", "N1", "-i", "B", "-n", "N2", "@C", "@Q", "@R"},
       requestCalls("B", "N2", "2"));
    ok("-I upper case", {"-I", "TMS", "@C", "@Q", "@R"}, requestCalls("TMS", "TallyPort", "2"));
    // Only the character after the dash selects the option, so "-iname" acts as "-i" and takes
    // "TMS" as its value.
    ok("-iname: second character only", {"-iname", "TMS", "@C", "@Q", "@R"}, requestCalls("TMS", "TallyPort", "2"));
    // The argument after an option is used up as its value before it can be read as an option. So
    // "-v" becomes the name instead of asking for the version, and "-x" does not count as an
    // unknown letter.
    ok("value taken whatever it is", {"-n", "-v", "-i", "-x", "@C", "@Q", "@R"}, requestCalls("-x", "-v", "2"));
    ok("non-ASCII name", {"-n", "Spedition Müller", "@C", "@Q", "@R"}, requestCalls("", "Spedition Müller", "2"));

    // Five arguments fit one option plus three files, so the count passes. The last three are
    // "TMS", the request and the response, which makes "TMS" both the value of -i and the company
    // file. Opening it fails at begin, and the log ends there.
    QTest::newRow("positional before options") << QStringList{"@C", "-i", "TMS", "@Q", "@R"}
                                               << QByteArray("COM access to SDK starting ...\n") << missingTms
                                               << QByteArray("create\nopen\tTMS\tTallyPort\nbegin\tTMS\t2\n") << false;
    QTest::newRow("-v and company file") << QStringList{"-v", "@C"} << VersionOut << QByteArray()
                                         << QByteArray("create\nopen\t\tTallyPort\nbegin\t@C\t2\nname\nmajor\nminor\n"
                                                       "level\nnumber\nversions\nend\nclose\n")
                                         << false;
    // With -v the number of arguments is not checked and the last one is the company file, so "x"
    // and "y" have no effect. The options still count: the log shows the id "TMS" and mode 0.
    QTest::newRow("-v with options, no count") << QStringList{"-i", "TMS", "-v", "-o", "su", "x", "y", "@C"}
                                               << VersionOut << QByteArray()
                                               << QByteArray("create\nopen\tTMS\tTallyPort\nbegin\t@C\t0\nname\nmajor\n"
                                                             "minor\nlevel\nnumber\nversions\nend\nclose\n")
                                               << false;
    // The last argument is the company file even when it is the -v itself. The failure comes at
    // begin, before the "data file name" heading is printed, so standard output stays empty.
    QTest::newRow("-v alone names the company file")
        << QStringList{"-v"} << QByteArray()
        << QByteArray("The company file \"-v\" cannot be opened: unable to open database file.")
        << QByteArray("create\nopen\t\tTallyPort\nbegin\t-v\t2\n") << false;

    nothing("no argument", {});
    nothing("-h", {"-h", "@C", "@Q", "@R"});
    nothing("-h after the files", {"@C", "@Q", "@R", "-h"});
    nothing("unknown letter", {"-x", "@C", "@Q", "@R"});
    nothing("- alone", {"-", "@C", "@Q", "@R"});
    nothing("-i last", {"@C", "@Q", "@R", "-i"});
    // An option without its value stops the run even though -v was already seen.
    nothing("-v then -o last", {"-v", "@C", "-o"});
    nothing("-o three characters", {"-o", "mux", "@C", "@Q", "@R"});
    nothing("-o second letter not u", {"-o", "ma", "@C", "@Q", "@R"});
    nothing("-o first letter not m or s", {"-o", "xu", "@C", "@Q", "@R"});
    // One option needs 2 + 3 = 5 arguments and here are four; the next row has no option and four
    // arguments where three are needed.
    nothing("one argument short", {"-i", "TMS", "@Q", "@R"});
    nothing("one argument too many", {"TMS", "@C", "@Q", "@R"});
    // The count is right, 2 + 3 = 5, but the last three arguments are now the response path, "-i"
    // and "TMS". The request file is read before the first call, so a file named "-i" that cannot
    // be read leaves the log and standard output empty.
    QTest::newRow("files before an option: -i is the request file")
        << QStringList{"@C", "@Q", "@R", "-i", "TMS"} << QByteArray()
        << QByteArray("Could not read the XML input file.\n") << QByteArray() << false;
}

void TestTallyport::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, calls);
    QFETCH(bool, answered);

    TallyportRun run;
    run.answerWith("<QBXML/>", "<QBXML/>");
    run.run(arguments);

    // The exit code is 0 in every row, failures included; a caller can tell them apart only by the
    // texts and the response file.
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.crashed);
    QCOMPARE(withCompany(run.outWithoutTime(), run), out);
    QCOMPARE(withCompany(run.err, run), err);
    QCOMPARE(run.calls(), calls);
    QCOMPARE(run.read(QStringLiteral("response.xml")), answered ? QByteArray("<QBXML/>") : QByteArray("old"));
    // A run that made no call must also leave the company file as it was created, empty. A deleted
    // file would fail here too, because read returns "<missing>" for it.
    if (calls.isEmpty())
        QCOMPARE(run.read(QStringLiteral("company.qbw")), QByteArray());
}

void TestTallyport::requestFiles_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("received");

    // Lengths just below, at and above 4096, and twice that, catch errors at the border of a
    // block. The single "z" at the end shows whether the last character was lost or repeated: for
    // 4096 the text is 4095 "a" and one "z".
    for (int size : {4095, 4096, 4097, 8192}) {
        const QByteArray text = QByteArray(size - 1, 'a') + 'z';
        QTest::newRow(qPrintable(QString::number(size) + " characters")) << text << text;
    }
    QTest::newRow("CR LF read as LF") << QByteArray("<A>\r\n<B/>\r\n</A>\r\n") << QByteArray("<A>\n<B/>\n</A>\n");
    // The CR is byte 4096 and the LF byte 4097, so a reader that takes 4096 bytes at a time gets
    // them in different blocks and must still join them into one LF.
    QTest::newRow("CR LF across the chunk border")
        << QByteArray(4095, 'a') + "\r\nb" << QByteArray(4095, 'a') + "\nb";
    // Only a CR directly followed by an LF is changed. The final "\n\r" has the two in the other
    // order and stays.
    QTest::newRow("lone CR kept") << QByteArray("a\rb\n\r") << QByteArray("a\rb\n\r");
    // The text holds UTF-8 characters of two, three and four bytes, so a conversion through a
    // narrower character set would show.
    QTest::newRow("non-ASCII unchanged") << QByteArray("<Name>Spedition Müller – 東京 😀</Name>")
                                         << QByteArray("<Name>Spedition Müller – 東京 😀</Name>");
}

void TestTallyport::requestFiles()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, received);

    TallyportRun run;
    run.answerWith("<QBXML/>", request);
    run.run({"@C", "@Q", "@R"});

    // Checked first, so that a failed run shows its own message and not just a missing "kept.xml".
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.read(QStringLiteral("kept.xml")), received);
    QCOMPARE(run.read(QStringLiteral("response.xml")), QByteArray("<QBXML/>"));
}

// Each row pairs the processor's answer with the bytes in the response file. Text before the first
// "<" is dropped and replaced by an XML declaration, and every LF is written as CR LF.
void TestTallyport::responses_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("written");

    const QByteArray declaration = "<?xml version=\"1.0\"?>\r\n";
    // An empty answer gets no declaration, yet the file is still emptied: "old" must be gone.
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("begins with <") << QByteArray("<QBXML>\n<A/>\n</QBXML>\n")
                                   << QByteArray("<QBXML>\r\n<A/>\r\n</QBXML>\r\n");
    QTest::newRow("junk first") << QByteArray("junk<QBXML/>") << declaration + "<QBXML/>";
    // Even a single line break before the markup counts as text in front of it: it is dropped and
    // the declaration is put in its place.
    QTest::newRow("blank line first") << QByteArray("\n<QBXML>\n</QBXML>") << declaration + "<QBXML>\r\n</QBXML>";
    QTest::newRow("no < at all") << QByteArray("no markup\n") << declaration;
}

void TestTallyport::responses()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, written);

    TallyportRun run;
    run.answerWith(answer, "<QBXML/>");
    run.run({"-i", "TMS", "-n", "Velquor TMS", "@C", "@Q", "@R"});

    // Standard output is the same for every answer, so junk or missing markup is not reported to
    // the caller.
    QCOMPARE(withCompany(run.outWithoutTime(), run), OkOut);
    QCOMPARE(run.read(QStringLiteral("response.xml")), written);
}

// The folder does not exist, so the file cannot be created. The processor has done its work by
// then: the session is still ended and closed, the timing line is printed, and only standard error
// tells that the response was lost.
void TestTallyport::unopenableResponseFile()
{
    TallyportRun run;
    run.answerWith("<QBXML/>", "<QBXML/>");
    const QString response = run.path(QStringLiteral("no such folder/response.xml"));
    run.run({"@C", "@Q", response});

    QCOMPARE(run.err, "Could not open output file" + response.toUtf8() + ".\n");
    QCOMPARE(withCompany(run.outWithoutTime(), run), OkOut);
    QCOMPARE(run.calls(), requestCalls("", "TallyPort", "2"));
    QCOMPARE(run.exitCode, 0);
}

// Each row makes one or more calls fail through a script line of the form "fail", call,
// hexadecimal code, then optionally "info" with a description, or "unreadable". The expected log
// shows which calls still follow the failure.
void TestTallyport::sdkFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QByteArray>("calls");
    QTest::addColumn<bool>("answered");

    const QStringList request{"-i", "TMS", "-n", "Velquor TMS", "@C", "@Q", "@R"};
    // The three texts build on each other, so the one a row expects tells how far the request got:
    // nothing opened, the file name read, or the request processed.
    const QByteArray start = "COM access to SDK starting ...\n";
    const QByteArray named = start + "Data file name: @C.\n";
    const QByteArray processed = named + "Process request OK, dumping the response.\n";
    const QByteArray upToName = "create\nopen\tTMS\tVelquor TMS\nbegin\t@C\t2\nname\n";
    const QByteArray longText(5000, 'x');

    // A failed create is the one failure of a request that still prints the timing line. It also
    // has its own form of message, with a leading tab and a line end.
    QTest::newRow("create, no error information") << request << "fail create 80040154" << start + "Finished after T seconds\n"
                                                   << QByteArray("\tError = 80040154\n") << QByteArray("create\n") << false;
    QTest::newRow("create, with description") << request << "fail create 80040154 info Class not registered"
                                              << start + "Finished after T seconds\n"
                                              << QByteArray("\tError = 80040154, Class not registered\n")
                                              << QByteArray("create\n") << false;
    QTest::newRow("create, description unreadable") << request << "fail create 80040154 unreadable"
                                                    << start + "Finished after T seconds\n"
                                                    << QByteArray("\tError = 80040154, error getting error text.\n")
                                                    << QByteArray("create\n") << false;
    // Without a description, codes from 0x80040200 to 0x8004FFFF are shown as their distance from
    // 0x80040200: 0x0201 gives 1, 0x0401 gives 513 and 0xFFFF gives 65535 - 512 = 65023. The code
    // 0x80050000 lies outside and is printed in hexadecimal.
    QTest::newRow("open, 0x80040201") << request << "fail open 80040201" << start << QByteArray("IDispatch error #1")
                                      << QByteArray("create\nopen\tTMS\tVelquor TMS\n") << false;
    QTest::newRow("begin, 0x8004FFFF") << request << "fail begin 8004FFFF" << start
                                       << QByteArray("IDispatch error #65023")
                                       << QByteArray("create\nopen\tTMS\tVelquor TMS\nbegin\t@C\t2\n") << false;
    // An empty description is treated as none, so the number is shown instead of a blank message.
    QTest::newRow("begin, empty description") << request << "fail begin 80040201 info" << start
                                              << QByteArray("IDispatch error #1")
                                              << QByteArray("create\nopen\tTMS\tVelquor TMS\nbegin\t@C\t2\n") << false;
    QTest::newRow("name, 0x80050000") << request << "fail name 80050000" << start
                                      << QByteArray("Unknown error 0x80050000") << upToName << false;
    // After a failure in a request no further call is made: the log stops at process, without end
    // or close.
    QTest::newRow("process, with description") << request << "fail process 80040400 info Bad qbXML text" << named
                                               << QByteArray("Bad qbXML text") << upToName + "process\n" << false;
    // Here the description is written in full, unlike the line for a failed create, which
    // comErrorLine cuts.
    QTest::newRow("process, 5000 characters") << request << "fail process 80040400 info " + QString::fromLatin1(longText)
                                              << named << longText << upToName + "process\n" << false;
    // The response is written before end is called, so it is in the file although the run then
    // fails.
    QTest::newRow("end: written, no close, no timing") << request << "fail end 80040401" << processed
                                                       << QByteArray("IDispatch error #513")
                                                       << upToName + "process\nend\n" << true;
    QTest::newRow("close: no timing") << request << "fail close 80040401 info Closed already" << processed
                                      << QByteArray("Closed already") << upToName + "process\nend\nclose\n" << true;

    const QStringList version{"-v", "@C"};
    const QByteArray versionHead = "data file name: @C\n\n";
    const QByteArray noVersions = "No supported versions available! Check for missing DTDs\n";
    QTest::newRow("version: create fails") << version << "fail create 80040154" << QByteArray()
                                           << QByteArray("\tError = 80040154\n") << QByteArray("create\n") << false;
    QTest::newRow("version: begin fails") << version << "fail begin 80040408 info No company file" << QByteArray()
                                          << QByteArray("No company file")
                                          << QByteArray("create\nopen\t\tTallyPort\nbegin\t@C\t2\n") << false;
    // Unlike a request, a version query that fails while reading still calls end and close. The
    // error line comes after the "No supported versions" line.
    QTest::newRow("version: major fails") << version << "fail major 80004005" << versionHead
                                          << noVersions + "\tError = 80004005\n"
                                          << QByteArray("create\nopen\t\tTallyPort\nbegin\t@C\t2\nname\nmajor\nend\nclose\n")
                                          << false;
    QTest::newRow("version: list fails") << version << "fail versions 80004005 info No DTD"
                                         << versionHead + "QBXMLRP Request Processor version: 13.0 R1\n"
                                         << noVersions + "\tError = 80004005, No DTD\n"
                                         << QByteArray("create\nopen\t\tTallyPort\nbegin\t@C\t2\nname\nmajor\nminor\nlevel\n"
                                                       "number\nversions\nend\nclose\n")
                                         << false;
    // Two script lines make two calls fail. The message of the failed end takes the place of the
    // error line for level, and close is not called.
    QTest::newRow("version: read and end fail") << version << "fail level 80004005\nfail end 80040401" << versionHead
                                                << noVersions + "IDispatch error #513"
                                                << QByteArray("create\nopen\t\tTallyPort\nbegin\t@C\t2\nname\nmajor\nminor\n"
                                                              "level\nend\n")
                                                << false;
}

void TestTallyport::sdkFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, script);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, calls);
    QFETCH(bool, answered);

    TallyportRun run;
    // The answer is set up in every row because those failing at end or close still write it; the
    // split lets a row give several script lines.
    run.answerWith("<QBXML/>", "<QBXML/>", script.split(QLatin1Char('\n')));
    run.run(arguments);

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(withCompany(run.outWithoutTime(), run), out);
    QCOMPARE(withCompany(run.err, run), err);
    QCOMPARE(run.calls(), calls);
    QCOMPARE(run.read(QStringLiteral("response.xml")), answered ? QByteArray("<QBXML/>") : QByteArray("old"));
}

// The error line keeps within 2,048 bytes, its line end included, and never
// splits a UTF-8 character of the description.
void TestTallyport::errorLineCutToFit()
{
    SdkStatus status;
    status.code = 0x80040154;
    status.hasErrorInfo = true;
    // The text before the description is 19 bytes long, so this description is far beyond the
    // limit and must be cut.
    status.description = std::string(2030, 'x') + "\xC3\xBC" + std::string(3000, 'y');
    const std::string line = tallyport::comErrorLine(status);
    QVERIFY(line.size() <= 2047);
    // The lower bound makes sure that no more is cut away than the limit asks for.
    QVERIFY(line.size() >= 2040);
    QCOMPARE(line.substr(0, 21), std::string("\tError = 80040154, xx"));
    QCOMPARE(line.back(), '\n');
    // Decoding replaces a broken UTF-8 sequence with U+FFFD, which encodes to other bytes, so the
    // round trip gives the same line only if no character was split.
    QVERIFY(QString::fromUtf8(line.data(), qsizetype(line.size())).toUtf8() == QByteArray::fromStdString(line));

    status.description = "short";
    QCOMPARE(tallyport::comErrorLine(status), std::string("\tError = 80040154, short\n"));
}

// Levels 1, 2 and 3 give A, B and R; 0 and 4, just outside that range, both give P. The number
// after the letter is the last argument of versionLine, here 2.
void TestTallyport::releaseLetters_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("1 alpha") << 1 << QByteArray("QBXMLRP Request Processor version: 13.0 A2\n");
    QTest::newRow("2 beta") << 2 << QByteArray("QBXMLRP Request Processor version: 13.0 B2\n");
    QTest::newRow("3 release") << 3 << QByteArray("QBXMLRP Request Processor version: 13.0 R2\n");
    QTest::newRow("0 other") << 0 << QByteArray("QBXMLRP Request Processor version: 13.0 P2\n");
    QTest::newRow("4 other") << 4 << QByteArray("QBXMLRP Request Processor version: 13.0 P2\n");
}

void TestTallyport::releaseLetters()
{
    QFETCH(int, level);
    QFETCH(QByteArray, line);
    QCOMPARE(QByteArray::fromStdString(tallyport::versionLine(13, 0, level, 2)), line);
}

// Sets up a QCoreApplication without a GUI, so the tests need no display. The moc file included
// below is required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTallyport)
#include "tst_tallyport.moc"
