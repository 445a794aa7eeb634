#include "model/ModelInvariants.h"

#include <string>
#include <vector>

#include "model/GLDrawData.h"

namespace {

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
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int storey = storeyOf(list[i]);
        if (storey < lower || storey > upper) {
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
    const auto& floors = model.FloorParam();
    const long long expected = static_cast<long long>(upper) - lower + 1;
    std::vector<int> seen(static_cast<std::size_t>(expected), 0);
    for (const CGLFloorParam& f : floors) {
        if (f.FloorNum < lower || f.FloorNum > upper) {
            return Fail(why, "Geschoss " + std::to_string(f.FloorNum) +
                                 " liegt au\xDF"
                                 "erhalb der Geschosse " +
                                 Range(lower, upper) + ".");
        }
        if (++seen[static_cast<std::size_t>(f.FloorNum - lower)] > 1) {
            return Fail(why, "Geschoss " + std::to_string(f.FloorNum) + " ist mehrfach vorhanden.");
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == 0) {
            return Fail(why, "Geschoss " + std::to_string(lower + static_cast<int>(i)) + " fehlt.");
        }
    }

    auto byNumber = [](auto number) {
        return [number](const auto& r, std::size_t) { return std::to_string(number(r)); };
    };
    auto byPosition = [](const auto&, std::size_t i) { return "Nr. " + std::to_string(i + 1); };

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
