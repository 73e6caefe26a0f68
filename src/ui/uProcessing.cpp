/*
 * Shows the progress of a task by passing its steps to a TProgressCounter and setting the bar to
 * the value it returns. Start comes first, then SetStepCount for each stage.
 */
#include "uProcessing.h"

#include "app/uGlobal.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmProcessing::TfrmProcessing(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    BuildControls();
}

void TfrmProcessing::BuildControls() {
    setObjectName(QStringLiteral("frmProcessing"));
    setFixedSize(320, 90);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(pbProgress);
}

void TfrmProcessing::Start(const QString& title, int stageCount) {
    setWindowTitle(LanguageText(219));
    lblTitle->setText(title);
    // A fresh counter drops the stage and step counts of an earlier task, so SetStepCount must
    // follow Start, not precede it.
    m_counter = TProgressCounter{};
    m_counter.StageCount = stageCount;
    pbProgress->setValue(0);
    // On a free area of 1920 by 1080 the 320 by 90 window lands at 800, 495.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    repaint();
}

void TfrmProcessing::SetStepCount(int stepCount) {
    m_counter.StepCount = stepCount;
}

void TfrmProcessing::StepProgress() {
    pbProgress->setValue(m_counter.StepProgress());
    repaint();
}

int TfrmProcessing::Position() const {
    return pbProgress->value();
}
