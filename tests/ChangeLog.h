#pragma once

#include "data/TChangeNotifier.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

// Listens to every signal of a change notifier and says what was sent, one name per signal sent.
class TChangeLog {
public:
    explicit TChangeLog(const TChangeNotifier& changes) {
        const QMetaObject& meta = TChangeNotifier::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal) {
                m_spies.push_back(
                    {QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(&changes, method)});
            }
        }
    }

    // The names of the signals sent, in alphabetical order, a name as often as it was sent.
    QStringList Sent() const {
        QStringList names;
        for (const auto& [name, spy] : m_spies) {
            for (int i = 0; i < spy->count(); ++i) {
                names << name;
            }
        }
        names.sort();
        return names;
    }
    // The arguments of each sending of one signal.
    QList<QList<QVariant>> Arguments(const QString& signal) const {
        for (const auto& [name, spy] : m_spies) {
            if (name == signal) {
                return *spy;
            }
        }
        return {};
    }
    void Clear() {
        for (auto& entry : m_spies) {
            entry.second->clear();
        }
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};
