/*
 * Load() decodes into a local image and touches the members after that succeeded, so picture, size
 * and name stay in step. Draw() picks between a plain copy and a scaled one. The scaled copy is
 * kept until a different stretched size or a new picture comes.
 */
#include "controls/SkinImage.h"

#include "controls/PictureReader.h"
#include "platform/DeviceFs.h"

#include <QPainter>

CSkinImage::CSkinImage(QSize bound)
    : name(QStringLiteral("")), decodeBound(bound.boundedTo(QSize(kMaxSide, kMaxSide)))
{
}

CSkinImage::~CSkinImage() = default;

bool CSkinImage::Load(const QString& devicePath)
{
    if (IsLoaded() && name.Length() > 0 && name.Equals(devicePath))
        return true;
    const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(devicePath);
    if (!file)
        return false;
    QImage decoded = ReadPicture(*file, decodeBound);
    if (decoded.isNull())
        return false;
    picture = std::move(decoded);
    // Draw() compares sizes alone, so a stale copy would show the old photo at the same size.
    stretched = QImage();
    width = picture.width();
    height = picture.height();
    name.Set(devicePath);
    return true;
}

bool CSkinImage::Draw(QPainter& painter, int x, int y, int drawWidth, int drawHeight) const
{
    if (picture.isNull())
        return true;
    if (drawWidth == -1 && drawHeight == -1) {
        painter.drawImage(QPoint(x, y), picture);
        return true;
    }
    const QSize size(drawWidth, drawHeight);
    // Also taken when one side is -1: (-1, 200) draws nothing.
    if (size.isEmpty())
        return true;
    if (size == picture.size()) {
        painter.drawImage(QPoint(x, y), picture);
        return true;
    }
    if (stretched.size() != size)
        stretched = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QPoint(x, y), stretched);
    return true;
}
