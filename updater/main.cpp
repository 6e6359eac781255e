// updater: finds the update of the client in this folder and installs it, with a
// progress dialog and a message that says whether it worked. No arguments are read.
#include "updater/installer.h"
#include "updater/programidentity.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    updater::ProgramIdentity::apply();

    updater::Installer installer;
    installer.run(); // requests the end of the program when the event loop starts
    return app.exec();
}
