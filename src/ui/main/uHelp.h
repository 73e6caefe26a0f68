#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: HTML pages from the help folder beside the program, one page per help context
// ("2010.html") and a contents page ("index.html"). Without a page, a request does nothing.
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);

    // Shows a page of the help folder; false (and nothing shown) when it is missing.
    bool ShowPage(const QString& fileName);
    QString CurrentPage() const;

private:
    QTextBrowser* txtHelp;
};

// The help folder of the program.
QString HelpFolder();
// Opens the help at a context, or at its contents; false when there is no such page.
bool ShowHelp(int context);
bool ShowHelpContents();
// The help window, when one has been opened.
TfrmHelp* HelpWindow();
