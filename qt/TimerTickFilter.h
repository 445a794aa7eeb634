#pragma once
// Dropping of queued timer ticks, as the view asks for after every tick it
// handled (IWindowServices::DropQueuedTimerTicks).
//
// A window timer on Windows leaves one pending tick when it expires while the
// program is busy; the view removes such pending ticks after each tick so
// slow frames do not pile up animation steps. Qt delivers the timers that
// expired during a long handler one after another when control returns. This
// filter tells those apart: it keeps the schedule of every timer (as Qt's
// precise timers keep it: next = due + period, or now + period when that lies
// in the past) and drops a tick that was already due when the last drop was
// asked for. Times are in microseconds on any monotonic clock.
#include "base/WinTypes.h"

#include <cstdint>
#include <map>

class CTimerTickFilter {
public:
    void Started(UINT id, UINT periodMs, std::int64_t nowUs);
    void Stopped(UINT id);
    // A tick of timer id arrived: true when it is to be handled, false when
    // it was queued before the last drop.
    bool Accept(UINT id, std::int64_t nowUs);
    // The handler has finished a tick and drops what is queued now.
    void DropQueued(std::int64_t nowUs) { m_dropUs = nowUs; }

private:
    struct Schedule {
        std::int64_t PeriodUs = 0;
        std::int64_t DueUs = 0;
    };
    std::map<UINT, Schedule> m_timers;
    std::int64_t m_dropUs = INT64_MIN;
};
