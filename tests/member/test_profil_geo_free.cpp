// Free cross-section outlines: the profile types of the free-outline group take
// the caller's cross polygon of the record's number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "entry/DIDidiVOEntry.h"
#include "member/ProfilGeo.h"

namespace {

// Nodes in centimetres; outline 4 is the rectangle 0.3 m x 0.5 m through
// nodes 1-2-3-4-1 as straight edges.
const char* const kExchange = "NODE 1 0 0 0\n"
                              "NODE 2 30 0 0\n"
                              "NODE 3 30 50 0\n"
                              "NODE 4 0 50 0\n"
                              "CROSS_POLY 4 1 2 2 3 3 4 4 1 1\n";

CGLCrossGeo FreeGeo(int type, int number) {
    CGLCrossGeo g;
    g.SetType(static_cast<short>(type));
    g.SetNumber(static_cast<WORD>(number));
    return g;
}

class ProfilFree : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Entry.ReadDataFromText(kExchange)); }
    CDIDidiVOEntry m_Entry;
};

TEST_F(ProfilFree, EveryFreeTypeCopiesTheOutlineOfItsNumber) {
    const CGLPoly3D* stored = m_Entry.EntryDataEx().FindCrossPoly(4);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->size(), 5);
    const CProfilGeo profiles(&m_Entry.EntryDataEx().VecCrossPolys());
    for (int type : {57, 59, 111, 112, 221, 222, -111}) {
        CGLPoly3D o;
        ASSERT_EQ(profiles.GenerCrossPoly(0, FreeGeo(type, 4), o), 5) << type;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(o[i].x, (*stored)[i].x) << type;
            EXPECT_EQ(o[i].y, (*stored)[i].y) << type;
        }
        EXPECT_NEAR(o[2].x, 0.3, 1e-12);
        EXPECT_NEAR(o[2].y, 0.5, 1e-12);
    }
}

TEST_F(ProfilFree, NoOutlineWithoutThatNumberOrWithoutAList) {
    CGLPoly3D o;
    const CProfilGeo profiles(&m_Entry.EntryDataEx().VecCrossPolys());
    EXPECT_EQ(profiles.GenerCrossPoly(0, FreeGeo(111, 5), o), 0);
    // A number of another type's record is no free outline.
    EXPECT_EQ(profiles.GenerCrossPoly(0, FreeGeo(99, 4), o), 0);
    // The current entry is not consulted: the outlines come only from the caller.
    const CCurrentEntryScope scope(&m_Entry);
    EXPECT_EQ(CProfilGeo().GenerCrossPoly(0, FreeGeo(111, 4), o), 0);
    EXPECT_EQ(o.size(), 0);
}

TEST_F(ProfilFree, FreeOutlinePlacedOnAFrameMember) {
    const CProfilGeo profiles(&m_Entry.EntryDataEx().VecCrossPolys());
    const CGLCrossGeo g = FreeGeo(111, 4);
    const CGLLine3D axis(CGLPoint3D(0, 0, 0), CGLPoint3D(3, 0, 0));
    CGLPoly3D a, b;
    ASSERT_NE(profiles.GenerBeamCrossPolysFra(1, axis, g, g, 0.0, a, b), 0);
    ASSERT_EQ(a.size(), 5);
    ASSERT_EQ(b.size(), 5);
    double ylo = 1e9, yhi = -1e9, zlo = 1e9, zhi = -1e9;
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(a[i].x, 0.0, 1e-9);
        EXPECT_NEAR(b[i].x, 3.0, 1e-9);
        ylo = std::min(ylo, a[i].y);
        yhi = std::max(yhi, a[i].y);
        zlo = std::min(zlo, a[i].z);
        zhi = std::max(zhi, a[i].z);
    }
    // Centred on the axis, 0.3 across and 0.5 high.
    EXPECT_NEAR(ylo, -0.15, 1e-9);
    EXPECT_NEAR(yhi, 0.15, 1e-9);
    EXPECT_NEAR(zlo, -0.25, 1e-9);
    EXPECT_NEAR(zhi, 0.25, 1e-9);
}

} // namespace
