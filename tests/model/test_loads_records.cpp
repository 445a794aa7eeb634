// Horizontal loads and storey centres: defaults, resets and the tolerant comparison.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/FMSCentres.h"
#include "model/HorLoadData.h"

namespace {

// Builds a record whose numbers are non-zero and whose texts are non-empty, so a reset or a copy
// that skips a field shows up as a wrong value in the tests below.
CHorLoadData FilledLoad() {
    CHorLoadData h;
    h.SetCtrl(7);
    h.SetNum(12);
    h.SetName("H12");
    h.SetFloorNum(3);
    // The escape is a single byte, the sharp s in Latin-1. It must end the literal or be followed
    // by a non-hex character, because a hex escape takes in as many hex digits as follow it.
    h.SetFloorName("3. Obergescho\xDF");
    h.SetOKD(9.0);
    h.SetFloorH(3.0);
    h.SetLCNum(2);
    h.SetLCName("Wind in y");
    h.SetHy(45.5);
    h.SetX(12.0);
    h.SetHx(-30.25);
    h.SetY(6.0);
    h.SetMz(17.0);
    CControlledPoint3D px(CGLPoint3D(24.0, 6.0, 9.0));
    px.SetCtrl(1);
    px.SetNum(4);
    h.SetSlabPointX(px);
    CControlledPoint3D py(CGLPoint3D(12.0, 12.0, 9.0));
    py.SetCtrl(2);
    py.SetNum(5);
    h.SetSlabPointY(py);
    return h;
}

} // namespace

TEST(HorLoadData, NewRecordIsEmptyWithInvalidSlabPoints) {
    const CHorLoadData h;
    EXPECT_EQ(h.Ctrl(), 0u);
    EXPECT_EQ(h.Num(), 0u);
    EXPECT_EQ(h.FloorNum(), 0u);
    EXPECT_EQ(h.LCNum(), 0u);
    EXPECT_TRUE(h.Name().empty());
    EXPECT_TRUE(h.FloorName().empty());
    EXPECT_TRUE(h.LCName().empty());
    for (double v : {h.OKD(), h.FloorH(), h.Hy(), h.X(), h.Hx(), h.Y(), h.Mz()}) {
        EXPECT_EQ(v, 0.0);
    }
    EXPECT_FALSE(h.SlabPointX().Valid());
    EXPECT_FALSE(h.SlabPointY().Valid());
    // The cast to the base class limits the comparison to the coordinates, leaving out the control
    // word and the number.
    EXPECT_TRUE(static_cast<const CGLPoint3D&>(h.SlabPointX()) == CGLPoint3D());
}

// clear() is only a partial reset: the name, the moment Mz and the slab point coordinates survive
// it. Code that reuses a cleared record has to set these itself or it carries over the old values.
TEST(HorLoadData, ClearKeepsNameMomentAndSlabCoordinates) {
    CHorLoadData h = FilledLoad();
    h.clear();
    EXPECT_EQ(h.Name(), "H12");
    EXPECT_EQ(h.Mz(), 17.0);
    EXPECT_EQ(h.Ctrl(), 0u);
    EXPECT_EQ(h.Num(), 0u);
    EXPECT_EQ(h.FloorNum(), 0u);
    EXPECT_EQ(h.LCNum(), 0u);
    EXPECT_TRUE(h.FloorName().empty());
    EXPECT_TRUE(h.LCName().empty());
    // Mz is missing from this list because it still holds 17.0 after clear().
    for (double v : {h.OKD(), h.FloorH(), h.Hy(), h.X(), h.Hx(), h.Y()}) {
        EXPECT_EQ(v, 0.0);
    }
    for (const CControlledPoint3D* p : {&h.SlabPointX(), &h.SlabPointY()}) {
        EXPECT_EQ(p->Ctrl(), 0u);
        EXPECT_EQ(p->Num(), 0u);
        // The old coordinates are still there, so Valid() is what tells a reader that the point is
        // no longer set.
        EXPECT_FALSE(p->Valid());
    }
    EXPECT_TRUE(static_cast<const CGLPoint3D&>(h.SlabPointX()) == CGLPoint3D(24.0, 6.0, 9.0));
    EXPECT_TRUE(static_cast<const CGLPoint3D&>(h.SlabPointY()) == CGLPoint3D(12.0, 12.0, 9.0));
}

TEST(HorLoadData, CopyAndAssignAreDeepAndIndependent) {
    const CHorLoadData src = FilledLoad();
    CHorLoadData copy(src);
    CHorLoadData assigned;
    assigned.assign(src);
    for (CHorLoadData* h : {&copy, &assigned}) {
        EXPECT_EQ(h->Name(), "H12");
        EXPECT_EQ(h->FloorName(), "3. Obergescho\xDF");
        EXPECT_EQ(h->LCName(), "Wind in y");
        EXPECT_EQ(h->Hx(), -30.25);
        EXPECT_EQ(h->SlabPointY().Num(), 5u);
        EXPECT_TRUE(h->SlabPointX().Valid());
    }
    // The rename must stay in the copy; with shared text the source would change too.
    copy.SetName("changed");
    EXPECT_EQ(src.Name(), "H12");
}

// A new record carries storey 65535 as its "none" value, while -1 is a real storey. The storey
// type therefore has to be signed and wider than 16 bits, as in 16 bits both values would have the
// same bit pattern.
TEST(FMSCentres, ConstructorsStartFromNoStorey) {
    const CGLPoint3D m(12.0, 6.0, 3.0);
    const CGLPoint3D s(11.0, 5.5, 3.0);
    EXPECT_EQ(CFMSCentres().FloorNum(), 65535);
    EXPECT_EQ(CFMSCentres(3).FloorNum(), 3);
    EXPECT_EQ(CFMSCentres(-1).FloorNum(), -1);

    const CFMSCentres onlyM(2, m);
    EXPECT_TRUE(onlyM.PtCenterM() == m);
    EXPECT_TRUE(onlyM.PtCenterS() == CGLPoint3D());
    EXPECT_EQ(onlyM.FloorMass(), 0.0);

    const CFMSCentres both(2, m, s);
    EXPECT_TRUE(both.PtCenterS() == s);
    EXPECT_EQ(both.Ctrl(), 0u);
    EXPECT_TRUE(both.FloorName().empty());

    // The type of the third argument picks the constructor: a point fills centre S, a double fills
    // the mass and leaves S at its default.
    const CFMSCentres withMass(2, m, 350.0);
    EXPECT_EQ(withMass.FloorMass(), 350.0);
    EXPECT_TRUE(withMass.PtCenterS() == CGLPoint3D());
    const CFMSCentres bothMass(2, m, s, 350.0);
    EXPECT_EQ(bothMass.FloorMass(), 350.0);
    EXPECT_TRUE(bothMass.PtCenterS() == s);
    EXPECT_EQ(bothMass.FloorStiffness(), 0.0);
}

TEST(FMSCentres, ClearReturnsToNewState) {
    CFMSCentres c(3, CGLPoint3D(1, 2, 3), CGLPoint3D(4, 5, 6), 100.0);
    c.SetCtrl(9);
    c.SetFloorName("Dach");
    c.SetFloorHeight(3.2);
    c.SetFloorStiffness(5e6);
    c.clear();
    // The storey goes back to 65535, not to 0, which would be a valid storey number.
    EXPECT_EQ(c.FloorNum(), 65535);
    EXPECT_TRUE(c == CFMSCentres());
}

// Coordinates, mass, stiffness and height may differ by about 1e-6 in absolute terms, while the
// control word, the storey and the name must match exactly. A mass of 420 + 0.5e-6 is still equal,
// 420 + 2e-6 is not.
TEST(FMSCentres, EqualityToleranceAndExactName) {
    CFMSCentres base(1, CGLPoint3D(12.0, 6.0, 3.0), CGLPoint3D(11.0, 5.0, 3.0), 420.0);
    base.SetCtrl(2);
    base.SetFloorHeight(3.0);
    // Near 1.5e6 neighbouring doubles lie about 2.3e-10 apart, so an offset of a few 1e-6 survives
    // the addition and can be detected.
    base.SetFloorStiffness(1.5e6);
    base.SetFloorName("Erdgescho\xDF");

    struct Case {
        const char* what;
        std::function<void(CFMSCentres&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"unchanged", [](CFMSCentres&) {}, true},
        {"mass centre 0.9e-6 off",
         [](CFMSCentres& c) { c.SetPtCenterM(CGLPoint3D(12.0 + 0.9e-6, 6.0, 3.0)); }, true},
        {"mass centre 1.1e-6 off",
         [](CFMSCentres& c) { c.SetPtCenterM(CGLPoint3D(12.0, 6.0, 3.0 + 1.1e-6)); }, false},
        {"stiffness centre 1.1e-6 off",
         [](CFMSCentres& c) { c.SetPtCenterS(CGLPoint3D(11.0, 5.0 + 1.1e-6, 3.0)); }, false},
        {"mass 0.5e-6 off", [](CFMSCentres& c) { c.SetFloorMass(420.0 + 0.5e-6); }, true},
        {"mass 2e-6 off", [](CFMSCentres& c) { c.SetFloorMass(420.0 + 2e-6); }, false},
        {"stiffness 2e-6 off", [](CFMSCentres& c) { c.SetFloorStiffness(1.5e6 + 2e-6 * 4); }, false},
        {"height 2e-6 off", [](CFMSCentres& c) { c.SetFloorHeight(3.0 + 2e-6); }, false},
        {"height 0.5e-6 off", [](CFMSCentres& c) { c.SetFloorHeight(3.0 + 0.5e-6); }, true},
        {"control word", [](CFMSCentres& c) { c.SetCtrl(3); }, false},
        {"storey", [](CFMSCentres& c) { c.SetFloorNum(2); }, false},
        {"name differs only in case", [](CFMSCentres& c) { c.SetFloorName("ERDGESCHO\xDF"); }, false},
        {"name with trailing blank", [](CFMSCentres& c) { c.SetFloorName("Erdgescho\xDF "); }, false},
    };
    for (const Case& tc : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        CFMSCentres other(base);
        tc.change(other);
        EXPECT_EQ(base == other, tc.equal) << tc.what;
        // Swapping the operands checks that the tolerance works the same way for positive and
        // negative differences.
        EXPECT_EQ(other == base, tc.equal) << tc.what;
        EXPECT_EQ(base != other, !tc.equal) << tc.what;
    }
}
