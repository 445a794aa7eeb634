/*
 * Checks a building model in stages and stops at the first violation, which Fail turns into a
 * German sentence. The bounds come first, then the storey list, then the element lists, because
 * the later stages rely on lower and upper being in order. CheckStoreys is the shared loop for the
 * element lists; small callables tell it how to read a record's storey and how to name the record.
 */
#include "model/ModelInvariants.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/GLDrawData.h"

namespace {

// Returns false with or without why, so a check can end in return Fail(...). A null why drops only
// the text.
bool Fail(std::string* why, const std::string& text) {
    if (why) {
        *why = text;
    }
    return false;
}

std::string Range(int lower, int upper) {
    return std::to_string(lower) + ".." + std::to_string(upper);
}

// kind is the German element name, already in Windows-1252.
template <class List, class Storey, class Number>
bool CheckStoreys(const List& list, int lower, int upper, const char* kind, Storey storeyOf, Number numberOf,
                  std::string* why) {
    // An empty list passes.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int storey = storeyOf(list[i]);
        if (storey < lower || storey > upper) {
            // The literal is split after \xDF because a hex escape takes in every hex digit that
            // follows, and the e of the next word is one.
            return Fail(why, std::string(kind) + " " + numberOf(list[i], i) + " liegt in Geschoss " +
                                 std::to_string(storey) +
                                 ", au\xDF"
                                 "erhalb der Geschosse " +
                                 Range(lower, upper) + ".");
        }
    }
    return true;
}

} // namespace

bool CheckModelInvariants(const CGLDrawDataEx& model, std::string* why) {
    const int lower = model.FloorLower();
    const int upper = model.FloorUpper();
    if (lower > upper) {
        return Fail(why, "Das unterste Geschoss (" + std::to_string(lower) +
                             ") liegt \xFC"
                             "ber dem obersten (" +
                             std::to_string(upper) + ").");
    }
    // Sorted storey numbers; no storage proportional to the storey range, so
    // a damaged model with absurd bounds is rejected without a huge allocation.
    std::vector<int> numbers;
    numbers.reserve(model.FloorParam().size());
    for (const CGLFloorParam& f : model.FloorParam()) {
        if (f.FloorNum < lower || f.FloorNum > upper) {
            return Fail(why, "Geschoss " + std::to_string(f.FloorNum) +
                                 " liegt au\xDF"
                                 "erhalb der Geschosse " +
                                 Range(lower, upper) + ".");
        }
        numbers.push_back(f.FloorNum);
    }
    // adjacent_find compares neighbours only, so equal numbers have to be sorted side by side
    // first. With several duplicates the smallest number is reported.
    std::sort(numbers.begin(), numbers.end());
    const auto twice = std::adjacent_find(numbers.begin(), numbers.end());
    if (twice != numbers.end()) {
        return Fail(why, "Geschoss " + std::to_string(*twice) + " ist mehrfach vorhanden.");
    }
    // The numbers are now sorted, unique and within the bounds, so the first mismatch is a gap:
    // for storeys 0..3 with records 0, 1, 3 the loop stops with next at 2. The type is long long
    // so that ++next cannot overflow when upper is the largest int.
    long long next = lower;
    for (const int n : numbers) {
        if (n != next) {
            break;
        }
        ++next;
    }
    // Also catches a gap at the top end and an empty list, where next is still lower. A full list
    // leaves next at upper + 1.
    if (next <= upper) {
        return Fail(why, "Geschoss " + std::to_string(next) + " fehlt.");
    }

    // Adapts a number getter to the two-argument call CheckStoreys makes. The getter is captured
    // by value because the returned lambda outlives this call.
    auto byNumber = [](auto number) {
        return [number](const auto& r, std::size_t) { return std::to_string(number(r)); };
    };
    // For records without a number of their own; index 0 is reported as Nr. 1.
    auto byPosition = [](const auto&, std::size_t i) { return "Nr. " + std::to_string(i + 1); };

    // The && chain stops at the first failing list, so no later check overwrites why.
    return CheckStoreys(
               model.PierData(), lower, upper, "Wand",
               [](const CGLPierData& r) { return r.GetFloorNumber(); },
               byNumber([](const CGLPierData& r) { return r.GetPierNumber(); }), why) &&
           CheckStoreys(
               model.ColumnData(), lower, upper, "St\xFCtze",
               [](const CGLColumnData& r) { return r.GetFloorNumber(); },
               byNumber([](const CGLColumnData& r) { return r.GetColumnNumber(); }), why) &&
           CheckStoreys(
               model.BeamData(), lower, upper, "Unterzug",
               [](const CGLBeamData& r) { return r.GetFloorNumber(); },
               byNumber([](const CGLBeamData& r) { return r.GetBeamNumber(); }), why) &&
           CheckStoreys(
               model.JointData(), lower, upper, "Fuge", [](const CGLJointData& r) { return r.FloorNum(); },
               byNumber([](const CGLJointData& r) { return r.Num(); }), why) &&
           CheckStoreys(
               model.VecParapetData(), lower, upper, "Br\xFCstung",
               [](const CGLParapetData& r) { return r.GetFloorNumber(); },
               byNumber([](const CGLParapetData& r) { return r.GetParapetNumber(); }), why) &&
           CheckStoreys(
               model.PlateData(), lower, upper, "Decke",
               [](const CGLPlateData& r) { return r.GetFloorNumber(); }, byPosition, why) &&
           CheckStoreys(
               model.VecThickData(), lower, upper, "Dickenbereich",
               [](const CGLThickData& r) { return r.GetFloorNumber(); }, byPosition, why);
}
