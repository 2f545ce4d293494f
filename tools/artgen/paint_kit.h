// Small drawing helpers shared by the artwork pieces.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

// The scale the pictures are drawn at: 1, or 2 for the twice-size drawings the program shows
// above a window size of 100 %. Drawing code keeps its coordinates; the canvas scales them.
void SetDrawingScale(int scale);
// A transparent canvas of the given size, in pixels of the drawing scale.
QImage Canvas(int width, int height);
// Saves a picture; at a drawing scale of 2 under the name with "@2x" before its extension.
// Reports a failure on stderr.
bool Save(const QImage& image, const QString& path);
// A painter with antialiasing on.
void Smooth(QPainter& painter);
// A vertical gradient brush from top to bottom of the rectangle.
QBrush VerticalShade(const QRectF& rect, const QColor& top, const QColor& bottom);
// A wooden board: grain lines over a warm gradient, clipped to the path.
void PaintWood(QPainter& painter, const QPainterPath& shape, const QColor& light,
               const QColor& dark, int seed);
// Sprinkles soft specks over the path (chalk dust, paper fibre), deterministic by seed.
void PaintSpecks(QPainter& painter, const QPainterPath& shape, const QColor& color, int count,
                 int seed);
