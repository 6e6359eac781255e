#pragma once

#include <QMetaType>

// The scan settings of one scanner, as the scan page offers them.
class ScannerConfig
{
public:
    enum Resolution { Dpi300 = 0, Dpi150 = 1 };
    enum Color { Grayscale = 0, BlackAndWhite = 1, FullColor = 2 };
    enum OutputFormat { Letter = 0, A4 = 1 };

    int resolution = Dpi150;
    int color = BlackAndWhite;
    int outputFormat = Letter;
    bool scanBothSides = false;

    // 150 for resolution 1, 300 for any other value.
    int dpi() const;
    // The page in millimetres: Letter 215.9 x 279.4, A4 (any other value) 210.82 x 297.18.
    double pageWidthMm() const;
    double pageHeightMm() const;
    // The page in pixels at dpi(), as the scanner is asked for it.
    int pageWidthPixels() const;
    int pageHeightPixels() const;

    bool operator==(const ScannerConfig &other) const = default;
};

Q_DECLARE_METATYPE(ScannerConfig)
