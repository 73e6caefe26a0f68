#pragma once

#include "DialogHooks.h"

#include <QList>
#include <QStringList>

// Answers questions and file dialogs from prepared lists while it lives, and records what was asked.
// A dialog reached with no prepared answer stops the process with a message naming it, so a test fails
// instead of waiting for a user.
class TPresetAnswers {
public:
    TPresetAnswers();
    ~TPresetAnswers();
    TPresetAnswers(const TPresetAnswers&) = delete;
    TPresetAnswers& operator=(const TPresetAnswers&) = delete;

    void AddAnswer(int result) { m_answers.append(result); }
    void AddFileName(const QString& fileName) { m_fileNames.append(fileName); }

    const QList<TMessageRequest>& Messages() const { return m_messages; }
    const QList<TOpenFileRequest>& FileRequests() const { return m_fileRequests; }
    int PendingAnswers() const { return static_cast<int>(m_answers.size()); }

private:
    QList<int> m_answers;
    QStringList m_fileNames;
    QList<TMessageRequest> m_messages;
    QList<TOpenFileRequest> m_fileRequests;
    TMessageHandler m_previousMessageHandler;
    TOpenFileHandler m_previousOpenFileHandler;
};
