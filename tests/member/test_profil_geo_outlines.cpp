// Outlines of every profile type and variant: number of points, extent,
// closure and enclosed area against the section parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "member/ProfilGeo.h"

namespace {

// Coordinates are compared within this distance. The closest two parameters below, 0.017 and
// 0.019, lie far enough apart that a mix-up cannot slip through.
constexpr double kTol = 1e-9;

// Parameters of the sections used below (metres), chosen all different so
// that a mixed-up parameter shows in the extent or the area.
constexpr double H = 0.30;   // P0 height
constexpr double TW = 0.011; // P1 web
constexpr double TO = 0.019; // P2 upper flange
constexpr double BO = 0.26;  // P3 upper flange width
constexpr double TU = 0.017; // P4 lower flange
constexpr double BU = 0.28;  // P5 lower flange width

// The values fill P0, P1 and so on in order; a shorter list sets only the first ones, and type 30
// needs a list of ten to reach P8 and P9.
CGLCrossGeo MakeGeo(int type, int variant = 1, std::vector<double> p = {H, TW, TO, BO, TU, BU}) {
    CGLCrossGeo g;
    g.SetType(static_cast<short>(type));
    g.SetVariant(static_cast<WORD>(variant));
    for (std::size_t i = 0; i < p.size(); ++i)
        g.SetP(static_cast<int>(i), p[i]);
    return g;
}

struct Box {
    double xmin, xmax, ymin, ymax;
};

// Takes points [from, to), with a negative 'to' meaning the whole outline. An empty range keeps
// the inverted start values, which no expected box matches.
Box Extent(const CGLPoly3D& o, int from = 0, int to = -1) {
    if (to < 0)
        to = o.size();
    Box b{1e30, -1e30, 1e30, -1e30};
    for (int i = from; i < to; ++i) {
        b.xmin = std::min(b.xmin, o[i].x);
        b.xmax = std::max(b.xmax, o[i].x);
        b.ymin = std::min(b.ymin, o[i].y);
        b.ymax = std::max(b.ymax, o[i].y);
    }
    return b;
}

// Shoelace area of points [from, to), closed back to 'from'; magnitude only.
double Area(const CGLPoly3D& o, int from = 0, int to = -1) {
    if (to < 0)
        to = o.size();
    double s = 0.0;
    for (int i = from; i < to; ++i) {
        // The last point is joined back to 'from'. On a closed outline both are the same point and
        // the term is zero. With two rings in the range, the jump to the inner ring and the way
        // back cancel out, so the result is the outer area plus or minus the inner one, depending
        // on their directions.
        const int j = i + 1 < to ? i + 1 : from;
        s += o[i].x * o[j].y - o[j].x * o[i].y;
    }
    return std::fabs(s) / 2.0;
}

bool SamePoint(const CGLPoint3D& a, const CGLPoint3D& b) {
    return std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol && std::fabs(a.z - b.z) < kTol;
}

// Number of closed rings that points [from, to) make, one after the other,
// each ending on its own first point; -1 when the last one stays open.
int RingCount(const CGLPoly3D& o, int from = 0, int to = -1) {
    if (to < 0)
        to = o.size();
    int rings = 0;
    int start = from;
    while (start < to) {
        // Finds the next point equal to the ring's first one. For a hollow section of 10 points,
        // the ring from 0 closes at 4, the one from 5 closes at 9, and the search ends at 10 with
        // two rings.
        int j = start + 1;
        while (j < to && !SamePoint(o[j], o[start]))
            ++j;
        // A single point left over after a closed ring also ends here, as it has no partner to
        // close on.
        if (j >= to)
            return -1;
        ++rings;
        start = j + 1;
    }
    return rings;
}

bool IsHollow(const CGLCrossGeo& g) {
    return g.Type() == 7 || g.Type() == 8 || g.Type() == 23;
}

// The point count includes the repeated closing point: 12 corners give 13 for an I, 8 give 9 for a
// T or channel, and 4 give 5 for a rectangle. A hollow section has two rings of 5.
struct OutlineCase {
    std::string name;
    CGLCrossGeo geo;
    int points;
    Box box;
    double area; // < 0: not checked
};

class ProfilOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ProfilOutline, ExtentAreaAndClosure) {
    const OutlineCase& c = GetParam();
    CGLPoly3D o;
    o.append(CGLPoint3D(9, 9, 9)); // must be emptied first
    const int n = CProfilGeo().GenerCrossPoly(0, c.geo, o);
    // Stops the case on a wrong count, since the extent and ring checks would then only add
    // follow-up failures.
    ASSERT_EQ(n, c.points);
    ASSERT_EQ(o.size(), c.points);
    const Box b = Extent(o);
    EXPECT_NEAR(b.xmin, c.box.xmin, kTol);
    EXPECT_NEAR(b.xmax, c.box.xmax, kTol);
    EXPECT_NEAR(b.ymin, c.box.ymin, kTol);
    EXPECT_NEAR(b.ymax, c.box.ymax, kTol);
    // A hollow section is its outer ring followed by its inner ring.
    EXPECT_EQ(RingCount(o), IsHollow(c.geo) ? 2 : 1) << "outline not closed";
    // Outlines lie in the section's own plane; position along a member plays no part here.
    for (const CGLPoint3D& p : o)
        EXPECT_EQ(p.z, 0.0);
    if (c.area >= 0.0) {
        EXPECT_NEAR(Area(o), c.area, 1e-9);
    }
}

// Two flanges and the web between them: 0.00476 + 0.00494 + 0.011 * 0.264 = 0.012604.
const double kIArea = BU * TU + BO * TO + TW * (H - TO - TU);
// Each tapered flange is half its thickness at the tip and one and a half times at the web: a
// strip of half the thickness plus a trapezoid one thickness high that narrows to the web width.
// That leaves 0.30 - 0.0285 - 0.0255 = 0.246 of plain web.
const double kTaperedIArea =
    BU * TU / 2 + (BU + TW) / 2 * TU + TW * (H - 1.5 * TO - 1.5 * TU) + (TW + BO) / 2 * TO + BO * TO / 2;
// Area of the regular polygon with 16 edges that stands for the circle, about 0.0689; the true
// circle would give 0.0707 and fail the comparison.
const double kCircleArea = 8 * (H / 2) * (H / 2) * std::sin(3.14159265359 / 8);

std::vector<OutlineCase> BaseCases() {
    const double wide = std::max(BO, BU);
    std::vector<OutlineCase> v = {
        {"I_tapered_1", MakeGeo(1), 13, {0, wide, 0, H}, kTaperedIArea},
        {"I_tapered_negative", MakeGeo(-1), 13, {0, wide, 0, H}, kTaperedIArea},
        {"T_bottom_52", MakeGeo(52), 9, {0, BU, 0, H}, BU * TU + TW * (H - TU)},
        {"channel_tapered_6", MakeGeo(6), 9, {0, BO, 0, H}, BO * TO + (BO + TW) * TO + TW * (H - 3 * TO)},
        {"channel_22", MakeGeo(22), 9, {0, BO, 0, H}, 2 * BO * TO + TW * (H - 2 * TO)},
        {"rect_14", MakeGeo(14), 5, {0, TW, 0, H}, TW * H},
        {"rect_14_without_P1", MakeGeo(14, 1, {H, 0.0, TO, BO}), 5, {0, BO, 0, H}, BO * H},
        {"rect_17", MakeGeo(17), 5, {0, TW, 0, H}, TW * H},
        {"rect_27", MakeGeo(27), 5, {0, TW, 0, H}, TW * H},
        {"rect_50", MakeGeo(50), 5, {0, TW, 0, H}, TW * H},
        {"rect_30", MakeGeo(30, 1, {H, TW, TO, BO, TU, BU, 0, 0, 0.4, 0.6}), 5, {0, 0.4, 0, 0.6}, 0.24},
    };
    // GoogleTest allows only letters, digits and underscores in these names, so the sign of a
    // negative type is spelled out: -2 becomes I_minus_2.
    for (int t : {2, 3, 4, 5, 21, 40, -2, -40})
        v.push_back({(t < 0 ? "I_minus_" : "I_") + std::to_string(std::abs(t)),
                     MakeGeo(t),
                     13,
                     {0, wide, 0, H},
                     kIArea});
    // Same shape and area as the plain I, but centred on x = 0: from -0.14 to 0.14 instead of 0 to
    // 0.28.
    for (int t : {26, 53})
        v.push_back({"I_centred_" + std::to_string(t), MakeGeo(t), 13, {-wide / 2, wide / 2, 0, H}, kIArea});
    // Only the upper flange and the web count here; P4 and P5 are set but must not change the
    // result.
    for (int t : {51, 60, 61, 62, 63, 64, 70, 71, 72})
        v.push_back({"T_top_" + std::to_string(t), MakeGeo(t), 9, {0, BO, 0, H}, BO * TO + TW * (H - TO)});
    // The area is left unchecked because the sum over two rings depends on their directions.
    for (int t : {7, 8, 23})
        v.push_back({"hollow_" + std::to_string(t), MakeGeo(t), 10, {0, BO, 0, H}, -1.0});
    // Both legs are P1 thick; P2 must have no effect. The area is 0.00286 + 0.011 * 0.289 =
    // 0.006039.
    for (int t : {9, 10, 11, 24, 29})
        v.push_back({"angle_" + std::to_string(t), MakeGeo(t), 7, {0, BO, 0, H}, BO * TW + TW * (H - TW)});
    // P0 is the diameter and the centre is the origin. With 16 edges starting at the top, corners
    // fall exactly on both axes, so the extent is the full diameter.
    for (int t : {12, 15, 25, 28, 54, 55})
        v.push_back(
            {"round_" + std::to_string(t), MakeGeo(t), 17, {-H / 2, H / 2, -H / 2, H / 2}, kCircleArea});
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ProfilOutline, ::testing::ValuesIn(BaseCases()),
                         [](const auto& info) { return info.param.name; });

// Doubled and tripled sections: N points per section, each section closed on
// itself and lying where the arrangement puts it.
struct VariantCase {
    std::string name;
    CGLCrossGeo geo;
    int n; // points of one section
    // The number of sections expected, not the variant asked for: an angle with variant 3 still
    // gives 1.
    int sections;
    std::vector<Box> boxes; // extent of each section, in order
};

class ProfilVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(ProfilVariant, SectionsSideBySide) {
    const VariantCase& c = GetParam();
    CGLPoly3D o;
    // Must hold before the loop, which reads points up to n * sections.
    ASSERT_EQ(CProfilGeo().GenerCrossPoly(0, c.geo, o), c.n * c.sections);
    CGLCrossGeo single = c.geo;
    // The single section serves as the reference area, so the cases need not state one. This works
    // for hollow sections too, as the same two-ring sum is formed on both sides.
    single.SetVariant(1);
    CGLPoly3D one;
    CProfilGeo().GenerCrossPoly(0, single, one);
    const double area = Area(one);
    for (int s = 0; s < c.sections; ++s) {
        const int from = s * c.n, to = from + c.n;
        EXPECT_EQ(RingCount(o, from, to), IsHollow(c.geo) ? 2 : 1) << "section " << s << " not closed";
        EXPECT_NEAR(Area(o, from, to), area, 1e-9) << "section " << s;
        const Box b = Extent(o, from, to);
        EXPECT_NEAR(b.xmin, c.boxes[s].xmin, kTol) << "section " << s;
        EXPECT_NEAR(b.xmax, c.boxes[s].xmax, kTol) << "section " << s;
        EXPECT_NEAR(b.ymin, c.boxes[s].ymin, kTol) << "section " << s;
        EXPECT_NEAR(b.ymax, c.boxes[s].ymax, kTol) << "section " << s;
    }
}

// Boxes are listed in the order the sections are generated: the first to the right of x = 0, the
// second to its left, and the third, if there is one, beyond the first.
std::vector<VariantCase> VariantCases() {
    const double wide = std::max(BO, BU);
    // Only the tripled channel has this gap: the second section ends at -0.005 and the third
    // starts at 0.265. The doubled channel touches at x = 0.
    const double gap = 0.005;
    // The doubled angle is the one case whose first section moves too: each angle stands 0.011 off
    // the axis, from 0.011 to 0.271 and mirrored on the other side.
    return {
        {"I_double", MakeGeo(2, 2), 13, 2, {{0, wide, 0, H}, {-wide, 0, 0, H}}},
        {"I_triple", MakeGeo(2, 3), 13, 3, {{0, wide, 0, H}, {-wide, 0, 0, H}, {BU, BU + wide, 0, H}}},
        {"T_double", MakeGeo(51, 2), 9, 2, {{0, BO, 0, H}, {-BO, 0, 0, H}}},
        {"T_bottom_triple", MakeGeo(52, 3), 9, 3, {{0, BU, 0, H}, {-BU, 0, 0, H}, {BU, 2 * BU, 0, H}}},
        {"flat_double_50", MakeGeo(50, 2), 5, 2, {{0, TW, 0, H}, {-TW, 0, 0, H}}},
        {"channel_double", MakeGeo(22, 2), 9, 2, {{0, BO, 0, H}, {-BO, 0, 0, H}}},
        {"channel_triple",
         MakeGeo(6, 3),
         9,
         3,
         {{0, BO, 0, H}, {-BO - gap, -gap, 0, H}, {BO + gap, 2 * BO + gap, 0, H}}},
        {"angle_double", MakeGeo(9, 2), 7, 2, {{TW, BO + TW, 0, H}, {-BO - TW, -TW, 0, H}}},
        {"hollow_double", MakeGeo(7, 2), 10, 2, {{0, BO, 0, H}, {-BO, 0, 0, H}}},
        {"hollow_triple", MakeGeo(23, 3), 10, 3, {{0, BO, 0, H}, {-BO, 0, 0, H}, {BO, 2 * BO, 0, H}}},
        // No doubled form for these: the single section stays.
        {"angle_triple_single", MakeGeo(9, 3), 7, 1, {{0, BO, 0, H}}},
        {"centred_I_double_single", MakeGeo(26, 2), 13, 1, {{-wide / 2, wide / 2, 0, H}}},
        {"round_double_single", MakeGeo(12, 2), 17, 1, {{-H / 2, H / 2, -H / 2, H / 2}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Variants, ProfilVariant, ::testing::ValuesIn(VariantCases()),
                         [](const auto& info) { return info.param.name; });

// Compares point by point, which also catches a different start point or direction that extent and
// area would miss.
TEST(ProfilOutlineDetail, NegativeTypeGivesTheSameOutline) {
    CGLPoly3D a, b;
    CProfilGeo().GenerCrossPoly(0, MakeGeo(2), a);
    CProfilGeo().GenerCrossPoly(0, MakeGeo(-2), b);
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_TRUE(SamePoint(a[i], b[i]));
}

TEST(ProfilOutlineDetail, RoundSectionStartsAtTheTopAndRunsClockwise) {
    CGLPoly3D o;
    ASSERT_EQ(CProfilGeo().GenerCrossPoly(0, MakeGeo(12, 1, {0.3}), o), 17);
    EXPECT_NEAR(o[0].x, 0.0, kTol);
    EXPECT_NEAR(o[0].y, 0.15, kTol);
    EXPECT_NEAR(o[16].x, 0.0, kTol);
    EXPECT_NEAR(o[16].y, 0.15, kTol);
    EXPECT_GT(o[1].x, 0.0); // clockwise: from the top towards +x
    // Each point is 22.5 degrees further on, so point 4 is a quarter turn from the top and lies on
    // the x axis.
    EXPECT_NEAR(o[4].x, 0.15, kTol);
    EXPECT_NEAR(o[4].y, 0.0, kTol);
}

TEST(ProfilOutlineDetail, TaperedFlangesAndInnerRingWhereTheParametersSay) {
    CGLPoly3D o;
    CProfilGeo().GenerCrossPoly(0, MakeGeo(1), o);
    // End of the lower taper at the web: x = 0.14 + 0.0055 = 0.1455 and y = 0.0255. The next line
    // checks the upper flange tip at (0.26, 0.2905).
    EXPECT_TRUE(SamePoint(o[3], CGLPoint3D(BU / 2 + TW / 2, 1.5 * TU, 0)));
    EXPECT_TRUE(SamePoint(o[5], CGLPoint3D(BO, H - TO / 2, 0)));
    CProfilGeo().GenerCrossPoly(0, MakeGeo(7), o);
    // Points 5 to 9 are the inner ring. Its wall is P1 thick on all four sides, giving 0.011 to
    // 0.249 across and 0.011 to 0.289 in height; P2 is not used.
    const Box inner = Extent(o, 5, 10);
    EXPECT_NEAR(inner.xmin, TW, kTol);
    EXPECT_NEAR(inner.xmax, BO - TW, kTol);
    EXPECT_NEAR(inner.ymin, TW, kTol);
    EXPECT_NEAR(inner.ymax, H - TW, kTol);
    EXPECT_TRUE(SamePoint(o[5], o[9]));
}

TEST(ProfilOutlineDetail, NoOutline) {
    // Type 30 takes its size from P8 and P9 and needs both; one alone gives no outline.
    struct {
        const char* what;
        CGLCrossGeo geo;
    } cases[] = {
        {"type 30 without P8 and P9", MakeGeo(30)},
        {"type 30 with P9 only", MakeGeo(30, 1, {H, TW, TO, BO, TU, BU, 0, 0, 0, 0.5})},
        {"unknown type", MakeGeo(99)},
        {"type 0", MakeGeo(0)},
        {"free outline without a current entry", MakeGeo(111)},
    };
    for (const auto& c : cases) {
        CGLPoly3D o;
        // A point left from earlier use must be gone even when no outline is made, or a caller
        // that reuses the polygon would draw the old one.
        o.append(CGLPoint3D(1, 2, 3));
        EXPECT_EQ(CProfilGeo().GenerCrossPoly(0, c.geo, o), 0) << c.what;
        EXPECT_EQ(o.size(), 0) << c.what;
    }
}

TEST(ProfilOutlineDetail, HelpersForRoundAndBoxSections) {
    const CProfilGeo pg;
    for (int t : {12, 15, 25, 28, 54, 55})
        EXPECT_TRUE(pg.IsCrossCircle(t)) << t;
    // The type is compared with its sign, so -12 is not round here, although GenerCrossPoly gives
    // types 2 and -2 the same outline.
    for (int t : {0, 2, 13, 26, 30, 56, -12})
        EXPECT_FALSE(pg.IsCrossCircle(t)) << t;
    // Half the diameter P0 less the wall P1: 0.15 - 0.01 = 0.14.
    EXPECT_NEAR(pg.RadiusInn(MakeGeo(55, 1, {0.3, 0.01})), 0.14, kTol);

    CGLPoly3D o;
    o.append(CGLPoint3D(7, 7, 0)); // appended to, not replaced
    // The flag chooses the ring: true appends the outer one as points 1 to 5, false the inner one
    // as points 6 to 10, which makes 11 with the point already there.
    pg.HohlKastenPoly(MakeGeo(7), o, true);
    pg.HohlKastenPoly(MakeGeo(7), o, false);
    ASSERT_EQ(o.size(), 11);
    EXPECT_TRUE(SamePoint(o[3], CGLPoint3D(BO, H, 0)));
    // This inner ring takes P1 off the width and P2 off the height, twice each: the corner is at
    // (0.238, 0.262). The inner ring of GenerCrossPoly uses P1 for both and lies elsewhere, so the
    // two are not interchangeable.
    EXPECT_TRUE(SamePoint(o[8], CGLPoint3D(BO - 2 * TW, H - 2 * TO, 0)));
    EXPECT_TRUE(SamePoint(o[6], o[10]));
}

} // namespace
