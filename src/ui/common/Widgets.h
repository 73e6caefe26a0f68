#pragma once

#include <QString>

#include <initializer_list>

class QDialog;
class QKeySequence;
class QLabel;
class QLayout;
class QWidget;
class TPxFlatButton;
class TPxNumEdit;

// Small builders of the controls that the windows share.

QLabel* MakeLabel(QWidget* parent, const char* name);
TPxFlatButton* MakeFlatButton(QWidget* parent, const char* name);
// The Save and Cancel buttons of an editor: "cmdSave", the default button, and "cmdCancel", which closes the
// window without saving.
void MakeSaveAndCancel(QDialog* window, TPxFlatButton*& save, TPxFlatButton*& cancel);
// A numeric edit of a display format, wide enough for eight digits and two decimals.
TPxNumEdit* MakeNumberEdit(QWidget* parent, const char* name, const char* format);

// A tooltip that names the key of the command too ("Bold (Ctrl+B)"); the text alone for no key.
QString ToolTipWithKey(const QString& text, const QKeySequence& key);

// The space between a window's edges and its controls, the same on every side.
constexpr int WindowMargin = 12;

// Lets the standard Save and Print keys press the window's cmdSave and cmdPrint buttons (while shown and
// enabled), and names the keys in the buttons' tooltips; call once the captions are set.
void AddButtonKeys(QWidget* window);

// Keeps the room of a control in its layout while it is hidden.
void KeepRoomWhenHidden(QWidget* control);

// Moves controls, in the order given, to the end of their window's tab order.
void PutLastInTabOrder(std::initializer_list<QWidget*> controls);

// Lays out a window with a navigation band: the band along the whole left edge, the content beside it with
// the window margin on every side.
void LayOutBesideBand(QWidget* window, QWidget* band, QLayout* content);

// Lays out an editor window: the navigation band on the left; on the right the name row (when a label is
// given), the hint, the pages and the buttons.
void LayOutBandWindow(QDialog* window, QWidget* band, QWidget* nameLabel, QWidget* nameEdit, QWidget* hint,
                      QWidget* pages, QLayout* buttons);

// Shows a picture file in a frame, scaled to fit; false when the file is not a picture that can be shown.
bool ShowPictureFile(QLabel* frame, const QString& file);
// Asks for a picture file and shows it in the frame. Empty when the user cancelled, or chose a file that is
// too large or not a picture (the user is told so and the frame keeps what it showed).
QString ChoosePictureFile(QLabel* frame);
// Tells the user that the stored picture of the named product or recipe cannot be made ready to show, so its
// editor does not open (saving it would drop the picture). Returns false, for the editor to return.
bool RefuseUnreadablePicture(const QString& name);
