/*
 * Builds a palette for a tick box or radio button that colours the caption apart from its
 * indicator. The caption uses WindowText, while Text and Base paint the box and its mark. These
 * are black on white while enabled and dark grey on light grey when disabled.
 */
#include "kit/choice_caption.h"

#include <QAbstractButton>
#include <QPalette>

void SetChoiceCaptionColor(QAbstractButton* choice, const QColor& caption,
                           const QColor& disabledCaption) {
    QPalette colours = choice->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::WindowText, caption);
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::Base, Qt::white);
    }
    colours.setColor(QPalette::Disabled, QPalette::WindowText, disabledCaption);
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(0xd8, 0xd8, 0xd8));
    choice->setPalette(colours);
}
