#pragma once

#include <QDialog>

class QLabel;
class TPxFlatButton;

// The About window: the program's name and version and links to its maker.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // The maker's web page and e-mail address, settings of the program.
    static QString WebAddress();
    static QString EmailAddress();
    // The program's version as four numbers.
    static QString VersionText();
};

void ShowAbout();
