// Projection-centre records and their holder.
#include <gtest/gtest.h>

#include "model/ProjectionCenters.h"

// Indexes 0 to 3 address the smallest-x, largest-x, smallest-y and largest-y point, the same slots
// that the four named setters write.
TEST(ProjectionCenters, PointsByIndexInSpotElevationOrder) {
    CProjectionCenters c(2);
    EXPECT_EQ(c.Ctrl(), 0u);
    EXPECT_EQ(c.FloorNum(), 2);
    c.SetPtMinX(CGLPoint3D(0, 6, 3));
    c.SetPtMaxX(CGLPoint3D(24, 6, 3));
    c.SetPtMinY(CGLPoint3D(12, 0, 3));
    c.SetPtMaxY(CGLPoint3D(12, 12, 3));
    EXPECT_TRUE(c.Point(0) == CGLPoint3D(0, 6, 3));
    EXPECT_TRUE(c.Point(1) == CGLPoint3D(24, 6, 3));
    EXPECT_TRUE(c.Point(2) == CGLPoint3D(12, 0, 3));
    EXPECT_TRUE(c.Point(3) == CGLPoint3D(12, 12, 3));
    // A bad index stays inside the record.
    EXPECT_TRUE(c.Point(4) == c.PtMinX());
    // Both sides of the range fall back to index 0: 4 is one past the last index and -1 one before
    // the first.
    EXPECT_TRUE(c.Point(-1) == c.PtMinX());
    c.SetPoint(CProjectionCenters::MaxY, CGLPoint3D(12, 13, 3));
    EXPECT_TRUE(c.PtMaxY() == CGLPoint3D(12, 13, 3));

    CProjectionCenters d(c);
    EXPECT_TRUE(d == c);
    // The accessor hands out a writable reference, so this edit goes straight into d, while c
    // keeps y = 0.
    d.PtMinY() = CGLPoint3D(12, 0.5, 3);
    EXPECT_TRUE(d != c);
    d.clear();
    EXPECT_TRUE(d == CProjectionCenters());
}

TEST(ProjectionCentersMgr, FirstRecordOfStoreyWins) {
    CProjectionCentersMgr mgr;
    EXPECT_TRUE(mgr.empty());
    EXPECT_EQ(mgr.FindFloor(0), nullptr);
    CProjectionCenters a(1);
    a.SetPtMinX(CGLPoint3D(1, 0, 0));
    CProjectionCenters b(1);
    b.SetPtMinX(CGLPoint3D(2, 0, 0));
    mgr.append(CProjectionCenters(0));
    mgr.append(a);
    mgr.append(b);
    EXPECT_EQ(mgr.size(), 3);
    // Stops the test on a null result, since the next line dereferences it.
    ASSERT_NE(mgr.FindFloor(1), nullptr);
    EXPECT_TRUE(mgr.FindFloor(1)->PtMinX() == CGLPoint3D(1, 0, 0));
    EXPECT_EQ(mgr.FindFloor(5), nullptr);
    mgr.clear();
    EXPECT_EQ(mgr.size(), 0);
}
