#include "gui/tools/documents/printerprovider.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

PrinterProvider::~PrinterProvider() = default;

QStringList PrinterProvider::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

std::unique_ptr<QPrinter> PrinterProvider::createPrinter() const
{
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

bool PrinterProvider::choosePrinter(QPrinter *printer) const
{
    QPrintDialog dialog(printer);
    dialog.setWindowTitle(QCoreApplication::translate("PrintEngine", "Choose Printer"));
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}
