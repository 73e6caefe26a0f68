#pragma once

#include <QWidget>

class QTextBrowser;
class TPxFlatButton;

// The help window: the pages of the help folder in the language of the texts (English where that language
// has no page), one page per help context ("2010.html") and a contents page ("index.html"), laid out by their
// style sheet. Links lead from page to page; Back returns along the way taken and Contents goes to the
// contents page. Without a page, a request does nothing.
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);

    // Shows a page of the help; false (and nothing shown) when it is missing.
    bool ShowPage(const QString& fileName);
    // The file name of the page shown ("2010.html").
    QString CurrentPage() const;
    // Takes the captions and the page shown in the language loaded now (the way back starts again).
    void ApplyLanguage();

private:
    void PageShown();

    TPxFlatButton* cmdBack;
    TPxFlatButton* cmdContents;
    QTextBrowser* txtHelp;
};

// Opens the help at a context, or at its contents; false when there is no such page.
bool ShowHelp(int context);
bool ShowHelpContents();
// The help window, when one has been opened.
TfrmHelp* HelpWindow();
