#include "qt/TimerTickFilter.h"

void CTimerTickFilter::Started(UINT id, UINT periodMs, std::int64_t nowUs) {
    const std::int64_t period = static_cast<std::int64_t>(periodMs) * 1000;
    m_timers[id] = Schedule{period, nowUs + period};
}

void CTimerTickFilter::Stopped(UINT id) {
    m_timers.erase(id);
}

bool CTimerTickFilter::Accept(UINT id, std::int64_t nowUs) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return false; // a tick of a timer that was killed meanwhile
    }
    Schedule& s = it->second;
    const std::int64_t due = s.DueUs;
    s.DueUs = due + s.PeriodUs;
    if (s.DueUs < nowUs) {
        s.DueUs = nowUs + s.PeriodUs;
    }
    // Due strictly before the drop: it waited while another tick was handled.
    return due >= m_dropUs;
}
