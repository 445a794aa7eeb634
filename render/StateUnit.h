/*
 * Keeps a set of independent on/off switches whose fields, accessors and defaults all come from
 * one macro list. The list is expanded three times, into the fields, into a getter and setter for
 * each, and into the assignments of preset(), so one changed entry changes all three together.
 * Setters store their own flag and touch no other: switching TopView on does not switch StartView
 * off. The marking mask is not stored but translated to and from three of the switches. Comparison
 * works on the raw bytes, so the class must hold nothing but these booleans.
 */
#pragma once
// CStateUnit: the renderer's 44 render and visibility switches.
//
// A plain value record of 44 one-byte booleans in a fixed order (the order is
// part of the interface: settings and commands address the switches by name,
// but copies and comparisons go byte by byte). The default constructor and the
// private preset() give exactly the same values.

#include <cstdint>

// X(name, default) in declaration order 0..43.
#define KORVANE_STATEUNIT_FLAGS(X)                                                                           \
    X(Plt, true)                                                                                             \
    X(PltFill, true)                                                                                         \
    X(PltThick, true)                                                                                        \
    X(Walls, true)                                                                                           \
    X(Columns, true)                                                                                         \
    X(Beams, true)                                                                                           \
    X(Joints, true)                                                                                          \
    X(Basement, true)                                                                                        \
    X(HorLoads, true)                                                                                        \
    X(HorLoadsDescript, true)                                                                                \
    X(SysKoord, false)                                                                                       \
    X(Marking, true)                                                                                         \
    X(MarkingWalls, true)                                                                                    \
    X(MarkingColumns, true)                                                                                  \
    X(MarkingParapets, false)                                                                                \
    X(Select, false)                                                                                         \
    X(Lighting, true)                                                                                        \
    X(BeamAxis, false)                                                                                       \
    X(SolidModel, true)                                                                                      \
    X(WireFrame, false)                                                                                      \
    X(AsL, true)                                                                                             \
    X(AsB, true)                                                                                             \
    X(Support, true)                                                                                         \
    X(Node, false)                                                                                           \
    X(Mantel, true)                                                                                          \
    X(Transparency, false)                                                                                   \
    X(TextureWalls, true)                                                                                    \
    X(MSCentres, false)                                                                                      \
    X(BrickDIBLoaded, false)                                                                                 \
    X(BetonDIBLoaded, false)                                                                                 \
    X(Zoom, false)                                                                                           \
    X(All, true)                                                                                             \
    X(PlayRotate, false)                                                                                     \
    X(PlayFly, false)                                                                                        \
    X(StartView, true)                                                                                       \
    X(TopView, false)                                                                                        \
    X(SideView, false)                                                                                       \
    X(FrontView, false)                                                                                      \
    X(BottomView, false)                                                                                     \
    X(HorStiffness, true)                                                                                    \
    X(SpotElevation, true)                                                                                   \
    X(SpotElevationFloorName, true)                                                                          \
    X(Activ_WindPressure, true)                                                                              \
    X(Activ_WindStripe, true)

class CStateUnit {
public:
    // The fields have no initialisers of their own, so preset() must assign every one of them; a
    // field it missed would hold an indeterminate byte, and two fresh records could compare
    // unequal.
    CStateUnit() { preset(); }
    CStateUnit(const CStateUnit&) = default;
    CStateUnit& operator=(const CStateUnit&) = default;

    // Getter named after the switch, setter with Set in front.
#define KORVANE_SU_ACCESS(name, def)                                                                         \
    bool name() const {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Set##name(bool on) {                                                                                \
        m_##name = on;                                                                                       \
    }
    // X(Plt, true) becomes Plt() and SetPlt(bool) on m_Plt; the default is not used here. Renaming
    // an entry therefore renames its public accessors too.
    KORVANE_STATEUNIT_FLAGS(KORVANE_SU_ACCESS)
#undef KORVANE_SU_ACCESS

    // The two wind switches are also read and written under these names.
    bool IsActiv_WindPressure() const {
        // Reads the same field as Activ_WindPressure(), so the two cannot differ.
        return m_Activ_WindPressure;
    }
    bool IsActiv_WindStripe() const {
        return m_Activ_WindStripe;
    }

    // Marking mask as the settings file stores it: bit 0 walls, bit 1 columns,
    // bit 2 parapets; other bits are ignored.
    void SettingMarking(unsigned long mask);
    // Built afresh from the three switches: a default record gives 3, walls and columns on and
    // parapets off. Since higher bits are dropped, setting 13 reads back as 5. The general Marking
    // switch is neither read nor changed by the mask.
    unsigned long GetMarkingCtrl() const;

    // Equal means all switches agree, including those that only record a state, such as
    // BrickDIBLoaded or PlayRotate.
    bool operator==(const CStateUnit& other) const;
    bool operator!=(const CStateUnit& other) const {
        return !(*this == other);
    }

    // Kept by hand, not counted from the list: adding or removing an entry needs this number
    // changed as well, or the size check below stops the build.
    static constexpr int kFlagCount = 44;

private:
    friend struct StateUnitProbe; // lets the tests call preset()
    // Private, so other code gets the defaults back by assigning a fresh CStateUnit().
    void preset();

#define KORVANE_SU_FIELD(name, def) bool m_##name;
    // List order becomes byte order: Plt lies at offset 0 and Activ_WindStripe at 43. Any further
    // data member would join the bytewise comparison and change the size.
    KORVANE_STATEUNIT_FLAGS(KORVANE_SU_FIELD)
#undef KORVANE_SU_FIELD
};

// The comparison by memcmp rests on this: padding bytes have no defined value and could make equal
// records differ. A 45th entry makes the size 45 and fails here until kFlagCount follows, but two
// entries that swap places go unnoticed.
static_assert(sizeof(CStateUnit) == CStateUnit::kFlagCount, "44 one-byte switches, no padding");
