// Wind pressure gradations and wind stripes: defaults, resets, comparisons with the
// single-precision tolerance, and the scaling of a stripe.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/WindPressureGL.h"
#include "model/WindStripeGL.h"

namespace {

// This is 2 to the power -23, the distance from 1.0 to the next float. The comparisons below apply
// it as an absolute limit, not scaled by the size of the value.
constexpr double kEps = 1.1920928955078125e-7;

// Four levels with rising heights; the last one, at 16.5, matches Hp and has zero pressure.
CWindPressureGL SampleGradation() {
    CWindPressureGL w(1, 3, {{1, 0.0, 0.5}, {2, 8.0, 0.65}, {3, 14.0, 0.75}, {4, 16.5, 0.0}});
    // The direction of the line counts: the same two points in reverse order compare as unequal in
    // the equality test.
    w.SetRefLine(CGLLine3D(CGLPoint3D(0.0, 0.0, 0.0), CGLPoint3D(0.0, 12.0, 0.0)));
    w.SetHp(16.5);
    w.SetZ(-3.0);
    return w;
}

// Storey 2, load case 3. The numbers fit together: the stripe runs from 0 to 24, so W is 24 and
// CoordW = 12 is its middle.
CWindStripeGL SampleStripe() {
    CWindStripeGL s(2, 3);
    s.SetCtrl(3);
    s.SetCtrlPos(1);
    s.SetHtot(3.0);
    s.SetHeight(1.5);
    s.SetCoordBegin(0.0);
    s.SetCoordEnd(24.0);
    s.SetPressure(0.8);
    s.SetW(24.0);
    s.SetCoordW(12.0);
    return s;
}

} // namespace

TEST(WindPressureLevelGL, DefaultsPresetAndTolerance) {
    const CWindPressureLevelGL zero;
    EXPECT_EQ(zero.ID(), 0u);
    EXPECT_EQ(zero.Height(), 0.0);
    EXPECT_EQ(zero.Pressure(), 0.0);

    CWindPressureLevelGL l(4, 10.0, 0.65);
    // Height is shifted up and pressure down, so a comparison that ignored the sign of the
    // difference in either direction would be caught here or in the lines below.
    EXPECT_TRUE(l == CWindPressureLevelGL(4, 10.0 + 0.9 * kEps, 0.65 - 0.9 * kEps));
    EXPECT_TRUE(l != CWindPressureLevelGL(4, 10.0 + 2 * kEps, 0.65));
    EXPECT_TRUE(l != CWindPressureLevelGL(4, 10.0, 0.65 + 2 * kEps));
    EXPECT_TRUE(l != CWindPressureLevelGL(5, 10.0, 0.65));
    l.preset();
    EXPECT_TRUE(l == zero);
    EXPECT_EQ(l.ID(), 0u);
}

TEST(WindPressureGL, ConstructorsAndPreset) {
    const CWindPressureGL none;
    EXPECT_EQ(none.Ctrl(), 0u);
    EXPECT_EQ(none.NumLC(), 0u);
    EXPECT_TRUE(none.VecWindPressureLevel().empty());
    EXPECT_TRUE(none.RefLine() == CGLLine3D());
    EXPECT_EQ(none.Hp(), 0.0);
    EXPECT_EQ(none.Z(), 0.0);

    // A single constructor argument is the load case, not the control word, which stays 0.
    const CWindPressureGL lc(7);
    EXPECT_EQ(lc.NumLC(), 7u);
    EXPECT_EQ(lc.Ctrl(), 0u);

    CWindPressureGL w = SampleGradation();
    EXPECT_EQ(w.Ctrl(), 1u);
    EXPECT_EQ(w.NumLC(), 3u);
    // Stops the test if the list is too short, since the next check reads the level at index 2.
    ASSERT_EQ(w.VecWindPressureLevel().size(), 4u);
    EXPECT_EQ(w.VecWindPressureLevel()[2].Height(), 14.0);
    w.preset();
    // Equality covers the level list, the reference line, Hp and Z, so this one check shows that
    // preset() resets those as well.
    EXPECT_TRUE(w == none);
}

// Level values, Hp and Z are compared with the tolerance. The reference line is stricter, as a
// shift of only 1e-9 already makes two records unequal, and ids, control word, load case and the
// number of levels must match exactly.
TEST(WindPressureGL, Equality) {
    const CWindPressureGL base = SampleGradation();
    EXPECT_TRUE(base == base);
    struct Case {
        const char* what;
        std::function<void(CWindPressureGL&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"copy", [](CWindPressureGL&) {}, true},
        {"level pressure within eps",
         [](CWindPressureGL& w) { w.VecWindPressureLevel()[1].SetPressure(0.65 + 0.5 * kEps); }, true},
        {"level pressure beyond eps",
         [](CWindPressureGL& w) { w.VecWindPressureLevel()[1].SetPressure(0.65 + 2 * kEps); }, false},
        {"level id", [](CWindPressureGL& w) { w.VecWindPressureLevel()[3].SetID(9); }, false},
        {"one level fewer", [](CWindPressureGL& w) { w.VecWindPressureLevel().pop_back(); }, false},
        {"no levels", [](CWindPressureGL& w) { w.VecWindPressureLevel().clear(); }, false},
        {"control word", [](CWindPressureGL& w) { w.SetCtrl(2); }, false},
        {"load case", [](CWindPressureGL& w) { w.SetNumLC(4); }, false},
        {"reference line reversed",
         [](CWindPressureGL& w) { w.SetRefLine(CGLLine3D(CGLPoint3D(0, 12, 0), CGLPoint3D(0, 0, 0))); },
         false},
        {"reference line 1e-9 off",
         [](CWindPressureGL& w) { w.SetRefLine(CGLLine3D(CGLPoint3D(1e-9, 0, 0), CGLPoint3D(0, 12, 0))); },
         false},
        {"Hp within eps", [](CWindPressureGL& w) { w.SetHp(16.5 + 0.5 * kEps); }, true},
        {"Hp beyond eps", [](CWindPressureGL& w) { w.SetHp(16.5 + 4 * kEps); }, false},
        {"Z beyond eps", [](CWindPressureGL& w) { w.SetZ(-3.0 - 4 * kEps); }, false},
    };
    for (const Case& tc : cases) {
        CWindPressureGL other;
        // Going through assign() instead of the copy constructor tests it too: a field it dropped
        // would fail the "copy" case.
        other.assign(base);
        tc.change(other);
        EXPECT_EQ(base == other, tc.equal) << tc.what;
        // The swapped order matters when the level lists differ in length. A loop bounded by the
        // left list alone would miss the extra level in one direction and read past the end in the
        // other.
        EXPECT_EQ(other == base, tc.equal) << tc.what;
        EXPECT_EQ(base != other, !tc.equal) << tc.what;
    }
}

TEST(WindStripeGL, ConstructorsAndClear) {
    const CWindStripeGL zero;
    const CWindStripeGL s(-1, 5);
    EXPECT_EQ(s.FloorNum(), -1);
    EXPECT_EQ(s.NumLC(), 5u);
    EXPECT_EQ(s.Ctrl(), 0u);
    EXPECT_EQ(s.CtrlPos(), 0u);
    for (double v : {s.Htot(), s.Height(), s.CoordBegin(), s.CoordEnd(), s.Pressure(), s.W(), s.CoordW()}) {
        EXPECT_EQ(v, 0.0);
    }
    CWindStripeGL t = SampleStripe();
    EXPECT_TRUE(t != zero);
    t.clear();
    EXPECT_TRUE(t == zero);
    // A cleared stripe goes to storey 0, unlike CFMSCentres, which goes back to 65535.
    EXPECT_EQ(t.FloorNum(), 0);
}

TEST(WindStripeGL, Equality) {
    const CWindStripeGL base = SampleStripe();
    struct Case {
        const char* what;
        std::function<void(CWindStripeGL&)> change;
        bool equal;
    };
    // The offsets grow with the value and span at least one float step at that size: floats near
    // 24 lie 16 * kEps apart, near 12 they lie 8 * kEps apart.
    const Case cases[] = {
        {"copy", [](CWindStripeGL&) {}, true},
        {"control word", [](CWindStripeGL& s) { s.SetCtrl(4); }, false},
        {"load case", [](CWindStripeGL& s) { s.SetNumLC(1); }, false},
        {"storey", [](CWindStripeGL& s) { s.SetFloorNum(3); }, false},
        {"position code", [](CWindStripeGL& s) { s.SetCtrlPos(2); }, false},
        {"Htot within eps", [](CWindStripeGL& s) { s.SetHtot(3.0 + 0.5 * kEps); }, true},
        {"Htot beyond", [](CWindStripeGL& s) { s.SetHtot(3.0 + 4 * kEps); }, false},
        {"Height beyond", [](CWindStripeGL& s) { s.SetHeight(1.5 + 4 * kEps); }, false},
        {"CoordBegin beyond", [](CWindStripeGL& s) { s.SetCoordBegin(2 * kEps); }, false},
        {"CoordEnd beyond", [](CWindStripeGL& s) { s.SetCoordEnd(24.0 - 16 * kEps); }, false},
        {"Pressure beyond", [](CWindStripeGL& s) { s.SetPressure(0.8 + 2 * kEps); }, false},
        {"W beyond", [](CWindStripeGL& s) { s.SetW(24.0 + 16 * kEps); }, false},
        {"CoordW beyond", [](CWindStripeGL& s) { s.SetCoordW(12.0 + 8 * kEps); }, false},
    };
    for (const Case& tc : cases) {
        CWindStripeGL other(base);
        tc.change(other);
        EXPECT_EQ(base == other, tc.equal) << tc.what;
        EXPECT_EQ(base != other, !tc.equal) << tc.what;
    }
}

// Pressure times area stays the same under scaling. With factor 2 the sample goes from 0.8 * 24 *
// 1.5 = 28.8 to 0.2 * 48 * 3 = 28.8.
TEST(WindStripeGL, ScaleMultipliesLengthsAndDividesPressureBySquare) {
    struct Case {
        double factor;
        double s; // the factor actually used
    };
    // Zero, negative and NaN factors are replaced by kEps. NaN needs its own case because ordered
    // comparisons with it are false, so a plain "factor < kEps" test would let it through.
    const Case cases[] = {
        {2.0, 2.0}, {0.5, 0.5}, {0.0, kEps}, {-3.0, kEps}, {std::numeric_limits<double>::quiet_NaN(), kEps},
    };
    for (const Case& tc : cases) {
        // scale() changes the stripe in place, so a new sample is needed for each factor.
        CWindStripeGL s = SampleStripe();
        s.scale(tc.factor);
        EXPECT_DOUBLE_EQ(s.Htot(), 3.0 * tc.s) << tc.factor;
        EXPECT_DOUBLE_EQ(s.Height(), 1.5 * tc.s) << tc.factor;
        EXPECT_DOUBLE_EQ(s.CoordBegin(), 0.0) << tc.factor;
        EXPECT_DOUBLE_EQ(s.CoordEnd(), 24.0 * tc.s) << tc.factor;
        EXPECT_DOUBLE_EQ(s.W(), 24.0 * tc.s) << tc.factor;
        EXPECT_DOUBLE_EQ(s.CoordW(), 12.0 * tc.s) << tc.factor;
        EXPECT_DOUBLE_EQ(s.Pressure(), 0.8 / (tc.s * tc.s)) << tc.factor;
        // With factor 0 taken literally the division would give infinity; with kEps the pressure
        // is huge, about 5.6e13, but finite.
        EXPECT_TRUE(std::isfinite(s.Pressure())) << tc.factor;
        // Identity fields are untouched.
        EXPECT_EQ(s.FloorNum(), 2);
        EXPECT_EQ(s.NumLC(), 3u);
        EXPECT_EQ(s.CtrlPos(), 1u);
    }
    CWindStripeGL s = SampleStripe();
    s.scale(2.0);
    EXPECT_DOUBLE_EQ(s.Pressure(), 0.2); // doubled lengths, a quarter of the pressure
}
