#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class TfrmData;

// The main window: the program's only permanent window.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(TfrmData& data, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Prepares every list and page again from the open data file and the loaded language (after another
    // data file was opened or the language changed).
    void ReloadAll();
    // Sets every caption of the window from the language texts.
    void ApplyLanguage();
    // Sizes the window for its first showing and shows it (maximised on an 800-pixel-wide screen).
    void ShowFirstTime();

private:
    void BuildControls();
    void UpgradeDatabase();
    void ShowDatabaseName();

    TfrmData& m_data;
    QMenu* File1 = nullptr;
    QAction* Exit1 = nullptr;
    QLabel* lblStatus = nullptr;
};
