#pragma once
// The slide show's rules as plain functions: which folder entries are
// pictures, how many are kept, and how a time setting reads.

#include <QString>
#include <QStringList>
#include <array>

constexpr int kMaxSlidePictures = 256;
using SlidePictureNames = std::array<QString, kMaxSlidePictures>;

// True when the last four characters of a name, in lower case, are
// ".bmp", ".jpg", ".gif" or ".png" (so "PHOTO.JPG" is one, "a.jpeg" is not).
bool IsSlidePictureName(const QString& name);

// Copies the picture names of a folder listing, in listing order, into
// names until 256 are stored; returns how many were stored.
int CollectSlidePictures(const QStringList& listing, SlidePictureNames& names);

// A time setting in seconds, as milliseconds. A text that is not empty and
// compares as text not less than "0" is valid, and its number is its
// leading decimal integer ("10" 10 s, "x" 0 s); any other text gives
// defaultMs. Values too large for a timer stop at the longest one.
int SlideTimeMs(const QString& text, int defaultMs);
