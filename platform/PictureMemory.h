#pragma once
// Pixel memory for large pictures that are filled whole right after they
// are made (a picture read back from the picture cache, the menu's frame).
// The memory is committed in one step instead of page by page as the first
// pixels reach each page, which for a screen-sized picture is several
// hundred separate faults.

#include <QImage>
#include <QSize>

class QWidget;

namespace platform {

// A picture of `size` in `format` (a 32-bit format) whose pixels are
// undefined until written; lines are exactly width * 4 bytes. Falls back to
// an ordinary QImage when the memory cannot be committed in one step; null
// when the size is empty or the memory is exhausted.
QImage CommittedPicture(QSize size, QImage::Format format);

// Commits the memory of the picture a window is painted into, when the
// window system gives it as a picture in this process, in one step. For a
// window about to be painted for the first time. Does nothing where the
// kernel cannot do so.
void CommitWindowPicture(QWidget& window);

// Gives the memory that decoders have freed back to the system: the C
// library keeps freed heap for its own reuse, which after the pictures of a
// screen were decoded is a megabyte held for the whole run.
void ReturnFreedPictureMemory();

} // namespace platform
