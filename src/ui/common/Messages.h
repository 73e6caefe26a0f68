#pragma once

#include <QString>

// How a message looks: the icon of the message dialog.
enum class TMessageIcon { Information, Warning, Error, Confirmation };

// The button of a question that Enter presses.
enum class TDefaultButton { Yes, No };

// The user's answer to a question; Closed when the dialog was shut without one (Escape).
enum class TReply { Yes, No, Closed };

// Tells the user something, in the program's language, with an OK button.
void Tell(const QString& text, TMessageIcon icon = TMessageIcon::Information);
// Tells the user why something failed.
void TellError(const QString& text);
// Asks a question with Yes and No, in the program's language.
[[nodiscard]] TReply Confirm(const QString& question, TDefaultButton defaultButton = TDefaultButton::No,
                             TMessageIcon icon = TMessageIcon::Confirmation);
