#pragma once
// The dotted focus rectangle of the buttons: every other pixel along the
// edges of a rectangle is inverted, so the frame shows on any background
// and drawing it twice takes it away again.

class QPainter;
class QRect;

void DrawFocusRect(QPainter& painter, const QRect& rect);
