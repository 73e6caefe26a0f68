#pragma once

#include <QWidget>

class QLabel;
class TPxHotLabel;

// The welcome page: a greeting and a short introduction beside a picture, and the data version of the file.
class TWelcomePage : public QWidget {
    Q_OBJECT
public:
    explicit TWelcomePage(QWidget* parent = nullptr);

    void ApplyLanguage(int dataVersion);

Q_SIGNALS:
    void HelpClicked();

private:
    QLabel* imgWelcome;
    QLabel* lblWelcome;
    QLabel* lblWelcome_Text;
    QLabel* lblDataVersion;
    TPxHotLabel* Image8;
};
