#include "Clock.h"

#include <utility>

namespace {

// The day a test fixed; null for the system's.
QDate FixedDay;

} // namespace

QDate Today() {
    return FixedDay.isValid() ? FixedDay : QDate::currentDate();
}

TFixedToday::TFixedToday(const QDate& today) : m_previous(std::exchange(FixedDay, today)) {}

TFixedToday::~TFixedToday() {
    FixedDay = m_previous;
}
