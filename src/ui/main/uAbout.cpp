/*
 * Builds a modal window from a column of labels and a close button. The texts come from the
 * language texts, the two links from the user settings with built-in defaults, and the version
 * from a compile-time constant. The static methods need no window, so the same values can be read
 * elsewhere.
 */
#include "uAbout.h"

#include "base/LanguageTexts.h"
#include "base/UserSettings.h"
#include "controls/PxFlatButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(LanguageTextPlain(190));
    auto* title = MakeLabel(this, "lblTitle", LanguageText(57));
    // Doubles the size the label already has, for example 9 to 18 points, so the title grows with
    // the system font.
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    title->setFont(big);
    auto* lblVersion = MakeLabel(this, "lblVersion", VersionText());
    auto* lblProgramowanie = MakeLabel(this, "lblProgramowanie", LanguageText(191));
    auto* lblGotowanie = MakeLabel(this, "lblGotowanie", LanguageText(192));
    // One arg() call fills both places marked %1, the target and the visible text. The address is
    // a setting, so it is escaped before it goes into the markup.
    auto* Label3 =
        MakeLabel(this, "Label3", QStringLiteral("<a href=\"%1\">%1</a>").arg(WebAddress().toHtmlEscaped()));
    auto* Label5 = MakeLabel(
        this, "Label5", QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(EmailAddress().toHtmlEscaped()));
    for (QLabel* link : {Label3, Label5}) {
        link->setTextFormat(Qt::RichText);
        link->setOpenExternalLinks(true);
    }
    auto* cmdCancel = new TPxFlatButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->SetCaption(LanguageText(193));
    cmdCancel->SetDefault(true);
    cmdCancel->SetCancel(true);
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    for (QLabel* label : {title, lblVersion, lblProgramowanie, lblGotowanie, Label3, Label5}) {
        layout->addWidget(label);
    }
    layout->addStretch();
    layout->addLayout(buttons);
    // The labels wrap, so a width measured in characters of the current font keeps their lines a
    // readable length.
    setMinimumWidth(fontMetrics().averageCharWidth() * 56);
}

QString TfrmAbout::WebAddress() {
    return UserSettings()
        .value(QStringLiteral("MakerWebAddress"), QStringLiteral("https://cibarium.example.org"))
        .toString();
}

QString TfrmAbout::EmailAddress() {
    return UserSettings()
        .value(QStringLiteral("MakerEmail"), QStringLiteral("cibarium@example.org"))
        .toString();
}

QString TfrmAbout::VersionText() {
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(CIBARIUM_VERSION));
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion())
        .arg(version.segmentCount() > 3 ? version.segmentAt(3) : 0);
}

void ShowAbout() {
    TfrmAbout window(QApplication::activeWindow());
    window.exec();
}
