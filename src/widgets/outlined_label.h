// A heading or notice: text in a face colour with a one-pixel outline and an extruded 3-D
// shadow of a given depth, on a transparent background. Word-wrapped text that is taller
// than the label (even at the smallest size fitText allows) starts at its top and is cut off
// at its bottom edge.
#pragma once

#include <QColor>
#include <QLabel>

class OutlinedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit OutlinedLabel(QWidget* parent);

    void setFaceColor(const QColor& color);
    void setOutlineColor(const QColor& color);
    void setExtrudeColor(const QColor& color);
    void setExtrudeDepth(int depth);
    // The flags the text is laid out with in the label's rectangle right now.
    int layoutFlags() const;
    // Where the face of the text is laid out: the contents less the shadow's depth.
    QRect faceRect() const;
    // Whether the whole text fits the face's rectangle as it is laid out.
    bool textFits() const;
    // Makes the font smaller, a pixel at a time but not below `smallestPixels`, until the
    // whole text fits; a text that fits keeps its font.
    void fitText(int smallestPixels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor face_{Qt::yellow};
    QColor outline_{Qt::black};
    QColor extrude_{Qt::black};
    int depth_ = 4;
};
