#pragma once
// The forms were laid out in twips (1/1440 inch); sizes given that way are
// turned into pixels of the screen's logical resolution.

namespace vrk {

int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

} // namespace vrk
