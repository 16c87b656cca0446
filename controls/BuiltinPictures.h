#pragma once
// The pictures built into the program, addressed by their resource ids.
//
// Bitmaps (opaque, Format_RGB32; the part around the shape is the colour of
// the top-left pixel, so the automatic key colour leaves it out, and that
// colour is nowhere inside the shape):
//   143 the product logo (150 x 40, on white, as the about page shows it);
//   219 to 224 and 230 caption plates of 70 x 30 (219 Movie, 220 Mp3,
//   221 Navigation, 222 Program, 224 System, 230 Game); 24 x 24 menu icons
//   (223 red cross, 225 monitor, 226 traffic light, 227 calendar, 228 alarm
//   clock, 229 tools); 250 the "Etc" plate (24 x 24); 197 a radar screen in
//   a square bezel (64 x 64, shown as it stands by the GPS time window).
// Icons (Format_ARGB32_Premultiplied, with transparency):
//   139 games shortcut and 141 programs shortcut (24 x 24); 142 and 198 a
//   close mark (24 x 24); 148 unticked and 149 ticked check mark (16 x 16);
//   153 play with the play list and 182 plain play (32 x 32); 190 left and
//   191 right arrow, 194 and 193 the same greyed (32 x 32); 205 plus and
//   206 minus (24 x 24); 212 a plain window frame (32 x 32).

#include <QImage>

// A null image for an id that is not a built-in bitmap (or icon).
QImage BuiltinBitmap(int id);
QImage BuiltinIcon(int id);
