#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Records what is logged while it lives (type, category and text) instead of writing it out.
class TLogCapture {
public:
    struct TEntry {
        QtMsgType Type;
        QString Category;
        QString Text;
    };

    TLogCapture() : m_previous(qInstallMessageHandler(&TLogCapture::Record)) { Current() = this; }
    ~TLogCapture() {
        qInstallMessageHandler(m_previous);
        Current() = nullptr;
    }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    // The texts of the warnings logged under the category.
    QStringList Warnings(const QString& category) const {
        QStringList texts;
        for (const TEntry& entry : m_entries) {
            if (entry.Type == QtWarningMsg && entry.Category == category) {
                texts << entry.Text;
            }
        }
        return texts;
    }

private:
    static TLogCapture*& Current() {
        static TLogCapture* capture = nullptr;
        return capture;
    }
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        Current()->m_entries.append({type, QString::fromLatin1(context.category), text});
    }

    QtMessageHandler m_previous;
    QList<TEntry> m_entries;
};
