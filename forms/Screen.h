// The screen's size and the twips scale (1440 twips to an inch), taken from
// the display's real DPI.
#pragma once

namespace forms::Screen {

int DpiX();
int DpiY();
int WidthTwips();
int HeightTwips();
int WidthPixels();
int HeightPixels();

// Twips to whole pixels at the screen's DPI, rounded to the nearest, and back.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

} // namespace forms::Screen
