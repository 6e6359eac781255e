/*
 * Turns the chosen resolution and paper format into page sizes in millimetres and pixels, both
 * from one pair of inch helpers.
 */
#include "gui/tools/scanner/scannerconfig.h"

namespace {

// Letter is 8.5 x 11 inches; A4 is asked for as 8.3 x 11.7.
constexpr double kMmPerInch = 25.4;

double widthInches(int outputFormat)
{
    return outputFormat == ScannerConfig::Letter ? 8.5 : 8.3;
}

double heightInches(int outputFormat)
{
    return outputFormat == ScannerConfig::Letter ? 11.0 : 11.7;
}

} // namespace

int ScannerConfig::dpi() const
{
    return resolution == Dpi150 ? 150 : 300;
}

double ScannerConfig::pageWidthMm() const
{
    return widthInches(outputFormat) * kMmPerInch;
}

double ScannerConfig::pageHeightMm() const
{
    return heightInches(outputFormat) * kMmPerInch;
}

int ScannerConfig::pageWidthPixels() const
{
    return int(dpi() * widthInches(outputFormat) + 1e-9);
}

int ScannerConfig::pageHeightPixels() const
{
    // int() cuts off fractions, so the tiny addend keeps a product just under a whole number from
    // losing a pixel: 300 x 11.7 gives 3510.
    return int(dpi() * heightInches(outputFormat) + 1e-9);
}
