#pragma once
// Units of the Windows version of Kordavin: twips (1440 per inch, 15 per pixel at 96 dpi) and millimetres.

constexpr double kTwipsParPouce = 1440.0;
constexpr double kMmParPouce = 25.4;
constexpr double kTwipsParPixel = 15.0;

constexpr double TwipsEnMm(double twips) { return twips * kMmParPouce / kTwipsParPouce; }
constexpr double MmEnTwips(double mm) { return mm * kTwipsParPouce / kMmParPouce; }
constexpr double TwipsEnPixels(double twips) { return twips / kTwipsParPixel; }
constexpr double PixelsEnTwips(double pixels) { return pixels * kTwipsParPixel; }
// A position or size in twips as the nearest whole pixel, as the forms place their controls.
constexpr int TwipsEnPixelsArrondis(double twips) { return int(TwipsEnPixels(twips) + 0.5); }
