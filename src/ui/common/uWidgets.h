#pragma once

#include <QString>

class QDialog;
class QLabel;
class QLayout;
class QWidget;
class TPxFlatButton;
class TPxNumEdit;

// Small builders of the controls that the windows share.

QLabel* MakeLabel(QWidget* parent, const char* name);
TPxFlatButton* MakeFlatButton(QWidget* parent, const char* name);
// A numeric edit of a display format, wide enough for eight digits and two decimals.
TPxNumEdit* MakeNumberEdit(QWidget* parent, const char* name, const char* format);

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
