#pragma once
// CAnimationSwitches: the switches an animation changed, so that stopping it
// puts them back.
//
// The camera flight turns the slab fill off in one phase and on again only
// at the end of the next, and sets the view switches of the standard views it
// passes; stopped in between, those would stay as the flight left them. The
// view records, around every step of an animation, which switches the step
// changed: for each the value before the animation and the value it gave.
// Stopping puts back every recorded switch that still holds the value the
// animation gave it (one the user changed since stays as the user set it).
// The two play switches themselves are not recorded.

#include "render/StateUnit.h"

#include <array>

class CAnimationSwitches {
public:
    // After one step of an animation: was / now are the switches before and
    // after it.
    void Step(const CStateUnit& was, const CStateUnit& now);
    // Puts the recorded switches back into s and forgets them.
    void PutBack(CStateUnit& s);
    bool Empty() const;

private:
    std::array<bool, CStateUnit::kFlagCount> m_Recorded{};
    std::array<unsigned char, CStateUnit::kFlagCount> m_Before{};
    std::array<unsigned char, CStateUnit::kFlagCount> m_Given{};
};
