/*
 * Swaps both dialog handlers for ones that answer from queues, first in, first out, and puts the
 * previous ones back on destruction.
 */
#include "TPresetAnswers.h"

#include <QtGlobal>

TPresetAnswers::TPresetAnswers() {
    // The handler captures this, so the object must stay in place until its destructor runs.
    m_previousMessageHandler = SetMessageHandler([this](const TMessageRequest& request) {
        m_messages.append(request);
        if (m_answers.isEmpty()) {
            qFatal("Unexpected message dialog: %s", qPrintable(request.Text));
        }
        return m_answers.takeFirst();
    });
    m_previousOpenFileHandler = SetOpenFileHandler([this](const TOpenFileRequest& request) {
        m_fileRequests.append(request);
        if (m_fileNames.isEmpty()) {
            qFatal("Unexpected file dialog: %s", qPrintable(request.Title));
        }
        return m_fileNames.takeFirst();
    });
}

TPresetAnswers::~TPresetAnswers() {
    // Restores unconditionally, so nested objects must end in reverse order of creation.
    SetMessageHandler(std::move(m_previousMessageHandler));
    SetOpenFileHandler(std::move(m_previousOpenFileHandler));
}
