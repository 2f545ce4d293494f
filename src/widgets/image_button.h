// A flat button drawn as a glyph with a caption over it. The caption keeps its leading
// blanks (they leave room for the glyph) and its "&" accelerator; while the pointer is over
// the button the caption turns white and the hover glyph, if any, replaces the glyph.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

class ImageButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ImageButton(QWidget* parent);

    // A null hover glyph keeps the glyph while hovering.
    void setGlyphs(const QPixmap& glyph, const QPixmap& disabledGlyph, const QPixmap& hoverGlyph);
    // A hidden caption leaves the glyph alone; the accelerator still works.
    void setCaptionShown(bool shown);
    bool captionShown() const { return caption_shown_; }
    // The default button of its window: Enter clicks it (see SkinnedWindow).
    void setDefault(bool isDefault) { default_ = isDefault; }
    bool isDefault() const { return default_; }
    bool isHovered() const { return hovered_; }
    // The colour the caption is drawn in right now.
    QColor captionColor() const;

    QSize sizeHint() const override;

  signals:
    // The pointer came over the button at this screen position.
    void entered(QPoint globalPos);
    void left();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QPixmap glyph_;
    QPixmap disabled_glyph_;
    QPixmap hover_glyph_;
    bool caption_shown_ = true;
    bool default_ = false;
    bool hovered_ = false;
};
