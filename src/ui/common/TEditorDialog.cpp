#include "TEditorDialog.h"

#include "Messages.h"
#include "Widgets.h"
#include "base/DialogHooks.h"
#include "base/LanguageTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace {

constexpr int DiscardQuestion = 440;

QString ModelContents(const QAbstractItemModel* model) {
    if (model == nullptr) {
        return {};
    }
    QStringList cells{QString::number(model->rowCount()), QString::number(model->columnCount())};
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            cells << model->index(row, column).data().toString();
        }
    }
    return cells.join(QChar(u'\x1f'));
}

// What a control shows of the edited object; no value for controls that show none. Edits are not among
// them: what matters there is whether the user typed.
std::optional<QString> Shown(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        return QString::number(box->currentIndex()) + QChar(u'\x1f') + box->currentText();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->isCheckable()) {
            return QString::number(button->isChecked());
        }
        return std::nullopt;
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        return text->document()->toHtml();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        return text->document()->toPlainText();
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        return ModelContents(view->model());
    }
    // Pictures are the labels named as images.
    if (const auto* label = qobject_cast<const QLabel*>(widget);
        label != nullptr && label->objectName().startsWith(QLatin1String("img"))) {
        return QString::number(label->pixmap().cacheKey());
    }
    return std::nullopt;
}

} // namespace

TEditorDialog::TEditorDialog(QWidget* parent) : QDialog(parent) {}

void TEditorDialog::IgnoreForChanges(std::initializer_list<const QWidget*> widgets) {
    m_ignored.append(widgets);
}

bool TEditorDialog::Counts(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
        if (m_ignored.contains(w) || qobject_cast<const QToolBar*>(w) != nullptr) {
            return false;
        }
        const bool partOfAControl = qobject_cast<const QComboBox*>(w) != nullptr ||
                                    qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
                                    qobject_cast<const QAbstractItemView*>(w) != nullptr;
        if (w != widget && partOfAControl) {
            return false;
        }
    }
    return true;
}

void TEditorDialog::RecordState() {
    m_recorded = true;
    m_typed = false;
    m_recordedState.clear();
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!Counts(widget)) {
            continue;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            connect(edit, &QLineEdit::textEdited, this, [this] { m_typed = true; });
        } else if (const std::optional<QString> shown = Shown(widget)) {
            m_recordedState.append({widget, *shown});
        }
    }
}

void TEditorDialog::ShowsStoredAgain() {
    if (m_recorded) {
        RecordState();
    }
}

bool TEditorDialog::IsChanged() const {
    if (!m_recorded) {
        return false;
    }
    if (m_typed) {
        return true;
    }
    return std::any_of(m_recordedState.cbegin(), m_recordedState.cend(), [](const TControlState& state) {
        return !state.Control.isNull() && Shown(state.Control) != state.Shown;
    });
}

void TEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_recorded) {
        AddButtonKeys(this);
        RecordState();
    }
}

bool TEditorDialog::MayDiscard() {
    // One click of a Cancel button (or Escape, which presses it) ends the window with the button's result
    // and reaches reject() as well: the one answer serves every request of that click.
    if (m_answer == TAnswer::None) {
        const bool discard = !IsChanged() || Confirm(LanguageText(DiscardQuestion)) == TReply::Yes;
        m_answer = discard ? TAnswer::Discard : TAnswer::Keep;
        QTimer::singleShot(0, this, [this] { m_answer = TAnswer::None; });
    }
    return m_answer == TAnswer::Discard;
}

void TEditorDialog::done(int result) {
    // Only a cancel drops the changes: a window may also end with a result of its own (the ingredient
    // editor's Adjust) that uses them.
    const bool cancel = result == QDialog::Rejected || result == mrCancel;
    if (cancel && !MayDiscard()) {
        return;
    }
    QDialog::done(result);
}
