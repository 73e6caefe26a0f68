/*
 * Shows a progress bar for work that keeps the user-interface thread busy. The work calls Start,
 * then AllowCancel if it can be stopped, sets a step count and calls StepProgress as it goes;
 * TProgressCounter turns the steps into a bar position. Cancelling only sets m_cancelled, so the
 * work itself has to notice it and end.
 */
#include "uProcessing.h"

#include "base/LanguageTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmProcessing::TfrmProcessing(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    BuildControls();
}

void TfrmProcessing::BuildControls() {
    setObjectName(QStringLiteral("frmProcessing"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(320);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->hide();
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmProcessing::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(pbProgress);
    layout->addLayout(buttons);
}

void TfrmProcessing::Start(const QString& title, int stageCount) {
    setWindowTitle(LanguageText(219));
    lblTitle->setText(title);
    // A fresh counter drops any earlier step count, so SetStepCount must be called after Start.
    m_counter = TProgressCounter{};
    m_counter.StageCount = stageCount;
    m_cancelled = false;
    pbProgress->setValue(0);
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // Paints at once, as the work may not return to the event loop for some time.
    repaint();
}

void TfrmProcessing::AllowCancel() {
    m_cancellable = true;
    cmdCancel->setText(LanguageText(32));
    cmdCancel->show();
    adjustSize();
    repaint();
}

void TfrmProcessing::SetStepCount(int stepCount) {
    m_counter.StepCount = stepCount;
}

void TfrmProcessing::StepProgress() {
    const int position = m_counter.StepProgress();
    // A step that does not move the bar ends here, which spares long loops a repaint and event
    // handling on every step.
    if (position == pbProgress->value()) {
        return;
    }
    pbProgress->setValue(position);
    repaint();
    if (m_cancellable) {
        // Lets a click on Cancel or an Escape arrive while the work runs. Other events are handled
        // here too, so the work must tolerate handlers running between its steps.
        QCoreApplication::processEvents();
    }
}

int TfrmProcessing::Position() const {
    return pbProgress->value();
}

void TfrmProcessing::Cancel() {
    // Escape and closing the window also come here, and do nothing until AllowCancel has been
    // called.
    if (m_cancellable) {
        m_cancelled = true;
        cmdCancel->setEnabled(false);
    }
}

void TfrmProcessing::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmProcessing::closeEvent(QCloseEvent* event) {
    // The window goes with its task: closing it only asks the task to stop.
    Cancel();
    // Ignoring the event keeps the window open until the work is done with it.
    event->ignore();
}
