// A picture file printed in a box of a book page: decoded no larger than the box holds at
// 300 dots per inch (a camera picture is decoded at that size directly, never whole), upright
// by its EXIF orientation, scaled to fit the box with its proportions kept and centred. One
// picture is decoded at a time and dropped once drawn, so that a book of many photos never
// holds more than one.
#pragma once

#include <QRectF>
#include <QString>

class BookPages;

// The most dots per inch a printed picture keeps.
inline constexpr int kPictureDotsPerInch = 300;

// Draws the picture into `box`; where the file is missing, too large or does not decode, the
// album's notice naming the file is written in the box instead. True when the picture was
// drawn.
bool PaintPictureFile(BookPages& pages, QRectF box, const QString& path);

// The size in pixels a picture printed in `box` needs at kPictureDotsPerInch on a device of
// `dotsPerInch`.
QSize PictureFrame(QRectF box, int dotsPerInch);
