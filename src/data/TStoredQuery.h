#pragma once

#include <QSqlQuery>

#include <utility>

// A reading statement prepared once by the data module and run again for each reader (for reads repeated
// many times in a run, such as one recipe after another). Finished when the reader goes; a statement of the
// same text must not be read twice at the same time.
class TStoredQuery {
public:
    explicit TStoredQuery(QSqlQuery* query) : m_query(query) {}
    TStoredQuery(TStoredQuery&& other) noexcept : m_query(std::exchange(other.m_query, nullptr)) {}
    TStoredQuery(const TStoredQuery&) = delete;
    TStoredQuery& operator=(const TStoredQuery&) = delete;
    TStoredQuery& operator=(TStoredQuery&&) = delete;
    ~TStoredQuery() {
        if (m_query != nullptr) {
            m_query->finish();
        }
    }
    // False when the statement could not be prepared or run.
    bool IsOpen() const { return m_query != nullptr; }
    QSqlQuery* operator->() const { return m_query; }

private:
    QSqlQuery* m_query;
};
