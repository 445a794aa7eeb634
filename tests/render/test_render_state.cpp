/*
 * Checks the state that steers the renderer by plain value comparisons, with no OpenGL context and
 * nothing drawn. CStateUnit holds the display switches, CBuildDrawGL holds the colours, the
 * selection and a pointer to the model, and CHorLoadsAssist holds the value ranges, arrow sizes
 * and border used for load arrows. The renderer tests go from a model through TappingLoadMinMax
 * into the assist object, whose numbers are then read back. The later tests drive that object
 * directly, since its scales depend on ranges and arrow lengths that must be set first.
 */
#include "model/FMSCentres.h"
#include "model/GLDrawData.h"
#include "model/HorLoadData.h"
#include "model/WindPressureGL.h"
#include "render/BuildDrawGL.h"
#include "render/HorLoadsAssist.h"
#include "render/StateUnit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Forwards to preset() so that a test can run it on an object whose switches were already changed.
struct StateUnitProbe {
    static void Preset(CStateUnit& s) { s.preset(); }
};

namespace {

// Largest finite float, held as a double. A range nothing has entered yet has +kFltMax as its
// minimum and -kFltMax as its maximum, so the first value replaces both.
constexpr double kFltMax = 3.4028234663852886e38;

// Reads a switch by position from the raw bytes of the object. This needs the switches to be the
// first members, one bool each in index order, and index to be below kFlagCount; a member placed
// before them shifts every position.
bool FlagAt(const CStateUnit& s, int index) {
    bool flags[CStateUnit::kFlagCount];
    std::memcpy(flags, &s, sizeof flags);
    return flags[index];
}

TEST(StateUnit, DefaultsAndPresetAgreeByteForByte) {
    // Positions that start switched off; the loop expects every other position to be on, so a new
    // switch that starts off must be added here.
    const std::vector<int> off = {10, 14, 15, 17, 19, 23, 25, 27, 28, 29, 30, 32, 33, 35, 36, 37, 38};
    CStateUnit fresh;
    for (int i = 0; i < CStateUnit::kFlagCount; ++i) {
        const bool expectedOn = std::find(off.begin(), off.end(), i) == off.end();
        EXPECT_EQ(FlagAt(fresh, i), expectedOn) << "switch " << i;
    }
    // Named access lands on the documented positions.
    EXPECT_TRUE(fresh.Plt());
    EXPECT_FALSE(fresh.SysKoord());
    EXPECT_TRUE(fresh.StartView());
    EXPECT_TRUE(fresh.IsActiv_WindStripe());

    // Each setter moves its switch away from the default, so preset() has real work to do before
    // the byte comparison.
    CStateUnit changed;
    changed.SetPlt(false);
    changed.SetSysKoord(true);
    changed.SetActiv_WindPressure(false);
    changed.SetBottomView(true);
    EXPECT_NE(changed, fresh);
    StateUnitProbe::Preset(changed);
    EXPECT_EQ(std::memcmp(&changed, &fresh, sizeof fresh), 0);

    // Walls is turned off first, so the equality below can only come from the assignment
    // overwriting it.
    CStateUnit copy;
    copy.SetWalls(false);
    copy = changed;
    EXPECT_EQ(copy, fresh);
}

// Bit 1 stands for walls, 2 for columns and 4 for parapets. Higher bits are dropped on the way in,
// so 255 reads back as 7 and 8 as 0.
TEST(StateUnit, MarkingMask) {
    struct Case {
        unsigned long mask;
        bool walls, columns, parapets;
        unsigned long back;
    };
    const Case cases[] = {
        {6, false, true, true, 6},  {255, true, true, true, 7},  {0, false, false, false, 0},
        {1, true, false, false, 1}, {8, false, false, false, 0},
    };
    for (const Case& c : cases) {
        CStateUnit s;
        s.SettingMarking(c.mask);
        EXPECT_EQ(s.MarkingWalls(), c.walls) << c.mask;
        EXPECT_EQ(s.MarkingColumns(), c.columns) << c.mask;
        EXPECT_EQ(s.MarkingParapets(), c.parapets) << c.mask;
        EXPECT_EQ(s.GetMarkingCtrl(), c.back) << c.mask;
    }
    EXPECT_EQ(CStateUnit().GetMarkingCtrl(), 3UL); // walls and columns by default
}

TEST(BuildDrawGLState, Defaults) {
    CBuildDrawGL r;
    EXPECT_EQ(r.getBuildData(), nullptr);
    EXPECT_FALSE(r.HasValidModel());
    EXPECT_DOUBLE_EQ(r.NodeRadius(), 0.1);
    EXPECT_DOUBLE_EQ(r.SupportSize(), 0.0);
    EXPECT_DOUBLE_EQ(r.TextScale(), 1.0);
    EXPECT_EQ(r.FontListBase(), 0U);
    EXPECT_EQ(r.CurrentTexture(), 1U);
    EXPECT_DOUBLE_EQ(r.TexRepeatAlong(), 0.25);
    EXPECT_DOUBLE_EQ(r.TexRepeatAcross(), 0.166);
    EXPECT_EQ(r.SelectColor(), CColorGL(1.0, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(r.GetBkgrColor().r, 1.0);
    EXPECT_DOUBLE_EQ(r.GetBkgrColor().b, 1.0);
    EXPECT_EQ(static_cast<const CColorGL&>(r.MarkColor()), CColorGL(174.0 / 255, 4.0 / 255, 87.0 / 255));
    EXPECT_DOUBLE_EQ(r.MarkColor().Alpha(), 0.65);
    // Transparency is the complement of alpha in percent, (1 - 0.65) * 100 = 35. The getter
    // returns an integer, so cutting off a rounding error instead of rounding could give 34.
    EXPECT_EQ(r.GetMarkTransparency(), 35UL);
    EXPECT_EQ(r.MemberColor(2), CColorGL(128.0 / 255, 144.0 / 255, 192.0 / 255));
    EXPECT_EQ(r.MemberColor(3), CColorGL(0.0, 0.0, 10.0));
    EXPECT_FALSE(r.IsIndividualVisibility());
    // InitDisplayLists has not run, and 0 is a name OpenGL never gives to a real list, so it marks
    // a list as not made.
    for (unsigned name : {r.ListCylinder(), r.ListCone(), r.ListCube(), r.ListSquare(), r.ListArrow(),
                          r.ListDisk(), r.ListLine(), r.ListAreaWindArrow(), r.ListClosedCone()})
        EXPECT_EQ(name, 0U);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(r.TextureImage(i).IsEmpty());
        EXPECT_EQ(r.TextureImage(i).Number, i);
    }
    EXPECT_DOUBLE_EQ(r.SpotElevation().MarkSize(), 1.0);
    EXPECT_DOUBLE_EQ(r.SpotElevation().TextFactor(), 1.25);
    EXPECT_DOUBLE_EQ(r.SpotElevation().TextFactorStep(), 0.1);
    EXPECT_DOUBLE_EQ(r.SpotElevation().Extent().zmax, 0.0);
}

TEST(BuildDrawGLState, MarkColourAndTransparency) {
    CBuildDrawGL r;
    r.SetMarkColor(0x00FF0000UL); // blue in the Windows byte order
    EXPECT_EQ(static_cast<const CColorGL&>(r.MarkColor()), CColorGL(0.0, 0.0, 1.0));
    EXPECT_EQ(r.GetMarkColor(), 0x00FF0000UL);
    EXPECT_DOUBLE_EQ(r.MarkColor().Alpha(), 0.65); // the colour keeps the alpha
    // Sends every byte value through the colour's floating-point channels and back, which catches
    // a channel that loses a step. For v = 1 red is 1, green 254 and blue 7; since 7 is odd, blue
    // also takes all 256 values.
    for (unsigned long v = 0; v < 256; ++v) {
        const unsigned long rgb = v | ((255 - v) << 8) | (((v * 7) & 0xFF) << 16);
        r.SetMarkColor(rgb | 0xAB000000UL); // the top byte is ignored
        ASSERT_EQ(r.GetMarkColor(), rgb) << v;
    }
    struct Case {
        unsigned long percent;
        double alpha;
    };
    for (const Case c : {Case{35, 0.65}, Case{0, 1.0}, Case{100, 0.0}, Case{50, 0.5}}) {
        r.SetMarkTransparency(c.percent);
        EXPECT_NEAR(r.MarkColor().Alpha(), c.alpha, 1e-12) << c.percent;
    }
    r.SetMarkTransparency(35);
    EXPECT_EQ(r.GetMarkTransparency(), 35UL);

    // Red sits in the lowest byte, so 0x00804020 gives red 0x20, green 0x40 and blue 0x80.
    r.SetBackgroundColor(0x00804020UL);
    EXPECT_DOUBLE_EQ(r.GetBkgrColor().r, 0x20 / 255.0);
    EXPECT_DOUBLE_EQ(r.GetBkgrColor().g, 0x40 / 255.0);
    EXPECT_DOUBLE_EQ(r.GetBkgrColor().b, 0x80 / 255.0);
}

TEST(BuildDrawGLState, Selection) {
    CBuildDrawGL r;
    EXPECT_FALSE(r.IsElementPresent(0));
    EXPECT_EQ(r.SizeFTISelect(), 0);
    const unsigned key = (52u << 24) | (3u << 16) | 17u;
    r.AppendFTISelect(key);
    r.AppendFTISelect(key); // duplicates stay
    r.AppendFTISelect(7);
    EXPECT_EQ(r.SizeFTISelect(), 3);
    // Index 1 is the second copy of the key, which shows that the order of appending is kept.
    EXPECT_EQ(r.GetFTISelect(1), key);
    EXPECT_TRUE(r.IsElementPresent(7));
    EXPECT_FALSE(r.IsElementPresent(8));
    EXPECT_EQ(r.GetVectorFTISelect().size(), 3U);
    r.ClearFTISelect();
    EXPECT_FALSE(r.IsElementPresent(key));
}

CHorLoadData Load(double hx, double hy, DWORD lc = 1) {
    CHorLoadData d;
    d.SetHx(hx);
    d.SetHy(hy);
    d.SetLCNum(lc);
    return d;
}

TEST(BuildDrawGLState, SetEntryStateFollowsTheModel) {
    CBuildDrawGL r;
    r.StateUnit().SetHorLoads(false);
    r.SetEntryState(); // no model: nothing changes
    EXPECT_FALSE(r.StateUnit().HorLoads());

    CGLDrawDataEx model;
    // The renderer keeps the address, so loads added to the model later are seen without another
    // SetBuildData.
    r.SetBuildData(&model);
    EXPECT_EQ(r.getBuildDataEx(), &model);
    r.StateUnit().SetHorLoads(true);
    r.SetEntryState(); // no loads: off even though the user had it on
    EXPECT_FALSE(r.StateUnit().HorLoads());

    model.VecHorLoadData().push_back(Load(2.0, 0.0));
    r.SetEntryState();
    EXPECT_TRUE(r.StateUnit().HorLoads());
}

TEST(BuildDrawGLState, ModelValidityGatesDrawing) {
    CBuildDrawGL r;
    CGLDrawDataEx model;
    r.SetBuildData(&model);
    EXPECT_FALSE(r.HasValidModel());
    model.SetValid(true);
    EXPECT_TRUE(r.HasValidModel());
    // Setting a model of the base type also drops the extended pointer left from the model before
    // it.
    CGLDrawData plain;
    plain.SetValid(true);
    r.SetBuildData(&plain);
    EXPECT_EQ(r.getBuildDataEx(), nullptr);
    EXPECT_FALSE(r.TappingLoadMinMax()); // a plain model has no load lists
    // The cast gives the null a plain model type; the range search then answers false instead of
    // reading through it.
    r.SetBuildData(static_cast<const CGLDrawData*>(nullptr));
    EXPECT_FALSE(r.TappingLoadMinMax());
}

TEST(BuildDrawGLState, TappingLoadMinMaxCollectsAllRanges) {
    CBuildDrawGL r;
    CGLDrawDataEx model;
    r.SetBuildData(&model);
    EXPECT_FALSE(r.TappingLoadMinMax()); // neither loads nor wind

    // Ranges use magnitudes of the x and y parts across load cases: 4, 12.5 and 2 count, while
    // zeros and 1e-7 are skipped. That gives 2 to 12.5, with the maximum coming from case 2.
    model.VecHorLoadData() = {Load(-4.0, 0.0, 1), Load(0.0, 12.5, 2), Load(1e-7, 2.0, 1)};
    CFMSCentres c1(1), c2(2);
    c1.SetFloorMass(300.0);
    c2.SetFloorMass(-50.0);
    model.VecFMSCentres() = {c1, c2};
    EXPECT_TRUE(r.TappingLoadMinMax());
    const CHorLoadsAssist& a = r.HorLoadsAssist();
    EXPECT_DOUBLE_EQ(a.LMin(), 2.0);
    EXPECT_DOUBLE_EQ(a.LMax(), 12.5);
    // Masses keep their sign, unlike loads, so -50 is the minimum.
    EXPECT_DOUBLE_EQ(a.MassMin(), -50.0);
    EXPECT_DOUBLE_EQ(a.MassMax(), 300.0);
    EXPECT_DOUBLE_EQ(a.WindMax(), -kFltMax);

    model.VecHorLoadData().clear();
    CWindPressureGL w(1);
    w.VecWindPressureLevel() = {CWindPressureLevelGL(1, 0.0, 0.5), CWindPressureLevelGL(2, 8.0, -0.8)};
    model.VecWindPressure().push_back(w);
    EXPECT_TRUE(r.TappingLoadMinMax()); // wind alone counts
    // Pressures count by magnitude, so -0.8 sets the maximum. The minimum stays at its tiny start
    // value because neither pressure lies below it.
    EXPECT_DOUBLE_EQ(r.HorLoadsAssist().WindMax(), 0.8);
    EXPECT_DOUBLE_EQ(r.HorLoadsAssist().WindMin(), 1.1920928955078125e-7);
}

// ---- the load drawing record ----

TEST(HorLoadsAssist, DefaultsAndClear) {
    CHorLoadsAssist a;
    EXPECT_DOUBLE_EQ(a.TextSize(), 1.0);
    EXPECT_DOUBLE_EQ(a.TextSizeStep(), 0.1);
    EXPECT_DOUBLE_EQ(a.MassMax(), 1.0);
    EXPECT_DOUBLE_EQ(a.MassMin(), 1.0);
    EXPECT_EQ(a.LoadCase(), 0);
    EXPECT_EQ(a.RenderCtrl(), 0);
    EXPECT_DOUBLE_EQ(a.DrawBorder().xmin, kFltMax);
    EXPECT_DOUBLE_EQ(a.DrawBorder().zmax, -kFltMax);

    a.SetLMin(3.0);
    a.SetLoadCase(4);
    a.SetMassMin(-2.0);
    a.SetRenderCtrl(5);
    a.SetTextSize(7.0);
    // BorderClear sets the border to zeros, whereas clear() below returns it to the inverted empty
    // range.
    a.BorderClear();
    EXPECT_DOUBLE_EQ(a.DrawBorder().xmin, 0.0);
    a.clear();
    EXPECT_DOUBLE_EQ(a.LMin(), 0.0);
    EXPECT_EQ(a.LoadCase(), 0);
    EXPECT_EQ(a.RenderCtrl(), 0);
    EXPECT_DOUBLE_EQ(a.TextSize(), 1.0);
    EXPECT_DOUBLE_EQ(a.MassMin(), -2.0); // clear keeps the mass range
    EXPECT_DOUBLE_EQ(a.DrawBorder().ymin, kFltMax);
}

// The return value tells whether there was input, not whether a usable range came out. An empty
// list gives false for loads and masses but true for wind, and a single zero load gives true with
// the range still inverted.
TEST(HorLoadsAssist, Ranges) {
    CHorLoadsAssist a;
    EXPECT_FALSE(a.TappingLoadMinMax({}));
    EXPECT_TRUE(a.TappingLoadMinMax({Load(0.0, 0.0)}));
    EXPECT_DOUBLE_EQ(a.LMin(), kFltMax); // nothing above 1e-6
    EXPECT_DOUBLE_EQ(a.LMax(), -kFltMax);

    EXPECT_TRUE(a.TappingWindPressureMinMax({}));
    EXPECT_DOUBLE_EQ(a.WindMax(), -kFltMax);
    EXPECT_DOUBLE_EQ(a.WindMin(), 1.1920928955078125e-7);
    CWindPressureGL w(1);
    w.VecWindPressureLevel() = {CWindPressureLevelGL(1, 0.0, 1e-7)};
    EXPECT_TRUE(a.TappingWindPressureMinMax({w}));
    EXPECT_DOUBLE_EQ(a.WindMax(), -kFltMax);

    EXPECT_FALSE(a.TappingMassMinMax({}));
    EXPECT_DOUBLE_EQ(a.MassMax(), 1.0); // untouched
    // A centre that was given no mass still counts as input, yet adds nothing to the range.
    EXPECT_TRUE(a.TappingMassMinMax({CFMSCentres(1)}));
    EXPECT_DOUBLE_EQ(a.MassMin(), kFltMax);
    EXPECT_DOUBLE_EQ(a.MassMax(), -kFltMax);
}

TEST(HorLoadsAssist, SizesFromTheDiagonal) {
    CHorLoadsAssist a;
    a.SetLoadArrowExtension(100.0);
    // For a diagonal of 100 the shortest arrow is 1.25 * 3.95 = 4.9375 and the longest is 3.05
    // times that, about 15.06.
    EXPECT_DOUBLE_EQ(a.ShortestArrow(), 100.0 * 0.0125 * 3.95);
    EXPECT_DOUBLE_EQ(a.LongestArrow(), 100.0 * 0.0125 * 3.95 * 3.05);
    a.SetWindPressureExtension(100.0);
    EXPECT_NEAR(a.ShortestWindArrow(), 1.925, 1e-12);
    EXPECT_NEAR(a.LongestWindArrow(), 3.175, 1e-12);
    a.SetStartFactorInscribing(40.0);
    EXPECT_DOUBLE_EQ(a.TextSize(), 0.4);
}

// The length grows linearly with the magnitude between the two limits: 6 in the range 2 to 10
// gives 1 + 4/8 * 3 = 2.5. Below the range the distance to the minimum is used, so 1 gives 1 + 1/8
// * 3 = 1.375. Equal limits give the longest arrow, since the formula would divide by zero, and a
// maximum of 0 gives the shortest.
TEST(HorLoadsAssist, ArrowScale) {
    struct Case {
        const char* what;
        double lmin, lmax, value, expected;
    };
    // shortest 1, longest 4
    const Case cases[] = {
        {"no loads (maximum 0)", 0.0, 0.0, 5.0, 1.0},
        {"value at the maximum", 2.0, 10.0, -10.0, 4.0},
        {"value at the minimum", 2.0, 10.0, 2.0, 1.0},
        {"all forces equal", 6.0, 6.0, 6.0, 4.0},
        {"linear in between", 2.0, 10.0, 6.0, 2.5},
        {"below the range counts its distance", 2.0, 10.0, 1.0, 1.375},
        {"above the range clamps", 2.0, 10.0, 30.0, 4.0},
    };
    for (const Case& c : cases) {
        CHorLoadsAssist a;
        a.SetLMin(c.lmin);
        a.SetLMax(c.lmax);
        a.SetShortestArrow(1.0);
        a.SetLongestArrow(4.0);
        EXPECT_NEAR(a.CalcLoadArrowScale(c.value), c.expected, 1e-12) << c.what;
        // Wind has its own limits and lengths but must follow the same rule, so the same table
        // serves both.
        a.SetWindMin(c.lmin);
        a.SetWindMax(c.lmax);
        a.SetShortestWindArrow(1.0);
        a.SetLongestWindArrow(4.0);
        EXPECT_NEAR(a.CalcScale_WindPressure(c.value), c.expected, 1e-12) << c.what;
    }
}

TEST(HorLoadsAssist, BorderAndDirections) {
    CHorLoadsAssist a;
    a.UpdateDrawBorder(CGLPoint3D(1.0, 2.0, 3.0), true);
    EXPECT_DOUBLE_EQ(a.DrawBorder().xmin, 1.0);
    EXPECT_DOUBLE_EQ(a.DrawBorder().ymax, 2.0);
    EXPECT_DOUBLE_EQ(a.DrawBorder().zmin, kFltMax); // xy only
    a.UpdateDrawBorder(CGLPoint3D(-1.0, 5.0, 3.0), false);
    EXPECT_DOUBLE_EQ(a.DrawBorder().xmin, -1.0);
    EXPECT_DOUBLE_EQ(a.DrawBorder().xmax, 1.0);
    EXPECT_DOUBLE_EQ(a.DrawBorder().zmax, 3.0);

    CGLRect3D box;
    box.xmin = -1;
    box.xmax = 2;
    box.ymin = -3;
    box.ymax = 4;
    // Presetting replaces the border instead of widening it: ymax was 5 and becomes 4.
    a.PresetDrawBorder(box);
    EXPECT_DOUBLE_EQ(a.DrawBorder().ymax, 4.0);
    struct Dir {
        int code;
        double coord;
    };
    // Codes 1 and 2 mean x and y, and the sign gives the direction. Arrows stand on the side they
    // come from, so +x takes xmin = -1 and -x takes xmax = 2; unknown codes give 0.
    for (const Dir d : {Dir{-1, 2}, Dir{1, -1}, Dir{-2, 4}, Dir{2, -3}, Dir{3, 0}, Dir{0, 0}})
        EXPECT_DOUBLE_EQ(CHorLoadsAssist::BorderCoord(d.code, box), d.coord) << d.code;

    const int wind[][2] = {{1, 1}, {2, -1}, {3, 2}, {4, -2}, {0, 0}, {5, 0}};
    for (const auto& w : wind)
        EXPECT_EQ(CHorLoadsAssist::ConvertCtrl_Wind(w[0]), w[1]) << w[0];
    // With several bits set the lowest one decides: 6 is 2 + 4 and gives -1, 12 is 4 + 8 and gives
    // 2. Bits above 8 give 0.
    const int bits[][2] = {{1, 1}, {2, -1}, {4, 2}, {8, -2}, {0, 0}, {6, -1}, {12, 2}, {16, 0}};
    for (const auto& b : bits)
        EXPECT_EQ(CHorLoadsAssist::ConvertToDirection(b[0]), b[1]) << b[0];

    // The control value is a mask of occupied sides, and the result is the bit of the first free
    // one in the order 2, 1, 4, 8. For 13 bit 2 is free, for 11 only bit 4 is, and 15 leaves none,
    // hence -1.
    const long sites[][2] = {{0, 2}, {2, 1}, {3, 4}, {7, 8}, {15, -1}, {13, 2}, {11, 4}};
    for (const auto& s : sites) {
        a.SetRenderCtrl(s[0]);
        EXPECT_EQ(a.FreeSite(), s[1]) << s[0];
    }

    CGLDrawDataEx model;
    EXPECT_FALSE(CHorLoadsAssist::AreHorLoadsPresent(model));
    // A load of zero size still counts as present, because only the list being non-empty matters.
    model.VecHorLoadData().push_back(Load(0.0, 0.0));
    EXPECT_TRUE(CHorLoadsAssist::AreHorLoadsPresent(model));
}

} // namespace
