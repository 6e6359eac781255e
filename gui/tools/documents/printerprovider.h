#pragma once

#include <QStringList>

#include <memory>

class QPrinter;

// Where the print engine gets its printers: the names the system lists, a new
// printer for each task and the dialog in which the user chooses one. Tests
// replace it to print into files or to reject the dialog without a user.
class PrinterProvider
{
public:
    virtual ~PrinterProvider();

    // The printers the system lists (QPrinterInfo).
    virtual QStringList printerNames() const;
    // A high-resolution printer for one task.
    virtual std::unique_ptr<QPrinter> createPrinter() const;
    // The application-modal "Choose Printer" dialog on printer; true when accepted.
    virtual bool choosePrinter(QPrinter *printer) const;
};
