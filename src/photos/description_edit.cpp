/*
 * Keeps a text box and one field in step through a DbFieldLink. Field changes are shown with
 * showing_ set, so the textChanged they cause is not stored back. The user's own edits are cut to
 * the length limit and written into the field, but only while the link is editing.
 */
#include "photos/description_edit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScopedValueRollback>

DescriptionEdit::DescriptionEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), max_length_(maxLength) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &DescriptionEdit::storeText);
}

void DescriptionEdit::setField(const data::DataSource& source, data::Field& field) {
    // The second callback makes the box read-only whenever the link is not editing.
    link_.bind(
        source, field, [this](const data::Field* changed) { showField(changed); },
        [this] { setReadOnly(!link_.editing()); });
}

void DescriptionEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), this, &QPlainTextEdit::copy);
    copy->setEnabled(textCursor().hasSelection());
    menu.exec(event->globalPos());
}

void DescriptionEdit::showField(const data::Field* changed) {
    const QString text = QString::fromStdString(link_.field()->Text());
    // The echo of the box's own change leaves the text, and the caret, alone.
    if (changed != nullptr && text == toPlainText()) return;
    // showing_ stays true until return, so the textChanged that setPlainText raises is ignored by
    // storeText.
    const QScopedValueRollback<bool> showing(showing_, true);
    setPlainText(text);
}

void DescriptionEdit::storeText() {
    if (showing_ || !link_.editing()) return;
    cutToLimit();
    const QString text = toPlainText();
    link_.field()->SetValue(text.isEmpty() ? engine::Value() : engine::Value(text.toStdString()));
}

void DescriptionEdit::cutToLimit() {
    // Example: with a limit of 250, pasting 10 characters into 245 leaves 255 with the caret after
    // the paste. The excess of 5 removes the 5 characters just before the caret, keeping the first
    // 5 pasted.
    const int excess = static_cast<int>(toPlainText().size()) - max_length_;
    if (excess <= 0) return;
    const QScopedValueRollback<bool> showing(showing_, true);
    QTextCursor caret = textCursor();
    const int end = caret.position();
    caret.setPosition(qMax(0, end - excess));
    caret.setPosition(end, QTextCursor::KeepAnchor);
    caret.removeSelectedText();
    setTextCursor(caret);
    // A change that ended before its own length (an undo, say) is cut at the end instead.
    if (toPlainText().size() > max_length_) setPlainText(toPlainText().left(max_length_));
}
