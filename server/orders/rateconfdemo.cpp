// Writes the demo rate confirmations, in the layout the stand-in reads, into the
// folder given as the only argument.
#include "server/orders/rateconfreader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The application object has to exist before writePdf is called, because QFont and QPainter
    // need Qt's GUI font system to draw text.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tms-rateconfdemo <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath on "." creates the folder itself with any missing parents, and succeeds if it is
    // already there.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (const auto &[variant, name] : {std::pair{0, "rate-confirmation-RC-40017.pdf"},
                                        std::pair{1, "rate-confirmation-RC-40018.pdf"}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        const QByteArray pdf = standin::RateConfReader::writePdf(standin::RateConfReader::demoLines(variant));
        // Comparing the written count with the size also catches a short write. The first failure
        // ends the run, so files written earlier stay.
        if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
            std::fprintf(stderr, "tms-rateconfdemo: cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
