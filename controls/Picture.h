#pragma once
// Bitmap slots and the two operations that fill them. A slot owns its
// picture; an up and a down slot may share one picture, which lives as long
// as a slot (or a button borrowing it) still holds it.

#include "controls/KeyColour.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

using BitmapSlot = std::shared_ptr<const QImage>;

// Decodes a ".bmp", ".jpg", ".gif" or ".png" file of the device into the
// slot, never larger than maxSize (a larger picture is scaled down inside
// it, keeping its proportions). False only when the file cannot be opened,
// which leaves the slot as it was; a file that does not decode empties it.
// A picture decoded before, unchanged since, comes from the picture cache
// (platform/PictureCache.h) instead.
// cacheKey, when given, is set to the name the picture cache holds the
// picture under (platform::FindCachedPictureByKey reads it again): read back
// from there, or decoded and written there once the event loop is back. It
// is emptied when the cache will not hold the picture (a file changed a
// moment ago, say).
bool DecodePicture(QSize maxSize, BitmapSlot& slot, const QString& devicePath, QByteArray* cacheKey = nullptr);

// Makes the slot's picture exactly width x height: stretched, or white when
// the slot is empty. A picture of that size already is left alone, and so is
// the slot when the size is not positive. The new picture is the slot's own;
// a slot that shared the old one keeps it.
void FitBitmapToSize(BitmapSlot& slot, int width, int height);

// A button picture named by its device file, decoded for maxSize.
struct PictureFile {
    QString devicePath;
    QSize maxSize;
};

// PrepareForButton of the file's picture as DecodePicture gives it. A
// picture prepared before for the same key colour and button size, from a
// file unchanged since, is read back from the picture cache without
// decoding the file; one decoded is written there once the event loop is
// back. inCache tells whether the cache holds the part or will, and
// cacheKey names the entry, which ReadBackButtonPicture reads again without
// the file. None when the file cannot be opened; a file that does not
// decode gives an empty ButtonPicture.
std::optional<ButtonPicture> PrepareFileForButton(const PictureFile& file, quint32 keyColour, QSize buttonSize,
                                                  bool* inCache = nullptr, QByteArray* cacheKey = nullptr);
std::optional<ButtonPicture> ReadBackButtonPicture(const QByteArray& cacheKey);

// Several buttons' pictures at once, each as PrepareFileForButton gives it.
// A file several buttons show is decoded once, as far as the lowest and
// widest of them reaches, and the files are decoded side by side on the
// processor's cores.
struct ButtonPictureRequest {
    PictureFile file;
    quint32 keyColour = 0;
    QSize buttonSize;
};
struct PreparedButtonPicture {
    std::optional<ButtonPicture> picture; // none: the file cannot be opened
    bool inCache = false;
    QByteArray cacheKey;
};
std::vector<PreparedButtonPicture> PrepareFilesForButtons(const std::vector<ButtonPictureRequest>& requests);
