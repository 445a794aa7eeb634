// Element records: constructors, Clear and the few accessors that do more
// than store their argument.
#include <gtest/gtest.h>

#include "model/Model.h"

namespace {

// Unit square at height z with four corners; the first corner is not repeated, so point counts
// come out as 4.
CGLPoly3D Square(double z) {
    return CGLPoly3D{{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}};
}

// A wall starts with control word 1, and Clear goes back to 1 rather than 0. Material also
// survives Clear, while the number and the outlines are dropped.
TEST(ModelRecords, WallKeepsDefaultControlBitThroughClear) {
    CGLPierData wall(-1, 7);
    EXPECT_EQ(wall.Ctrl(), 1u);
    EXPECT_EQ(wall.GetMatTyp(), 0);
    EXPECT_EQ(wall.PolysVectorSize(), 0u);
    wall.SetMatTyp(2);
    wall.SetCtrl(3);
    wall.AppendPoly(Square(2.8));
    wall.AppendPoly(Square(2.8));

    // Taken before Clear, so outlines shared between the two walls would show up as missing in the
    // copy below.
    CGLPierData copy(wall);
    wall.Clear();
    EXPECT_EQ(wall.Ctrl(), 1u);
    EXPECT_EQ(wall.GetFloorNumber(), -1);
    EXPECT_EQ(wall.GetMatTyp(), 2);
    EXPECT_EQ(wall.GetPierNumber(), 0u);
    EXPECT_EQ(wall.PolysVectorSize(), 0u);

    // The copy is deep: clearing the original left it whole.
    ASSERT_EQ(copy.PolysVectorSize(), 2u);
    EXPECT_EQ(copy[1].size(), 4);
    EXPECT_EQ(copy.Ctrl(), 3u);
}

// The cross type is held by the column and by its section record. SetCrossTyp writes both, but
// SetCrossGeo replaces only the section, so the order of the two calls decides which type the
// section ends up with.
TEST(ModelRecords, ColumnCrossTypeReachesSectionGeometry) {
    CGLColumnData col(2, 11);
    EXPECT_EQ(col.Ctrl(), 0u);
    EXPECT_EQ(col.GetCrossGeo().Type(), 0);
    col.SetCrossTyp(300);
    EXPECT_EQ(col.GetCrossTyp(), 300);
    EXPECT_EQ(col.GetCrossGeo().Type(), 300);

    // This record never gets a type, so its 0 replaces the 300 set above once it is handed to the
    // column.
    CGLCrossGeo geo;
    geo.SetP(0, 0.45);
    geo.SetP(1, 0.30);
    geo.SetName("R 45/30");
    col.SetCrossGeo(geo);
    // The two getters read section parameters 0 and 1, not fields of the column itself.
    EXPECT_DOUBLE_EQ(col.GetCross_d0(), 0.45);
    EXPECT_DOUBLE_EQ(col.GetCross_b0(), 0.30);
    // SetCrossGeo copies the whole record, type included.
    EXPECT_EQ(col.GetCrossGeo().Type(), 0);

    col.SetRadius(0.2);
    col.SetCenterPnt(CGLPoint3D(1, 2, 3));
    col.SetCtrl(2);
    col.AppendPoly(Square(0));
    // Unlike the wall, a column falls back to storey 0 and control word 0, and its section is
    // emptied along with its name.
    col.Clear();
    EXPECT_EQ(col.GetFloorNumber(), 0);
    EXPECT_EQ(col.GetColumnNumber(), 0u);
    EXPECT_EQ(col.GetCrossTyp(), 0);
    EXPECT_EQ(col.GetRadius(), 0.0);
    EXPECT_EQ(col.GetCenterPnt(), CGLPoint3D());
    EXPECT_EQ(col.Ctrl(), 0u);
    EXPECT_EQ(col.PolysVectorSize(), 0u);
    EXPECT_EQ(col.GetCross_d0(), 0.0);
    EXPECT_TRUE(col.GetCrossGeo().Name().empty());
}

// Beam and parapet have nearly the same fields but different Clear rules: the beam's axis distance
// returns to 0, the parapet's 0.9 stays. Material and centre of mass survive in both, so code that
// reuses a cleared record must set them again.
TEST(ModelRecords, BeamClearResetsAxisDistanceParapetClearKeepsIt) {
    CGLBeamData beam(1, 4, 7);
    beam.SetMatTyp(1);
    beam.SetDistAxisOKD(-0.35);
    beam.SetCenterOfMass(CGLPoint3D(2, 3, 4));
    beam.SetBeamAxisPoly(CGLPoly3D{{0, 0, 0}, {5, 0, 0}});
    beam.SetBeamCrossPoly(Square(0));
    EXPECT_EQ(beam.SizeBeamAxisPoly(), 2u);
    EXPECT_EQ(beam.SizeBeamCrossPoly(), 4u);
    beam.Clear();
    EXPECT_EQ(beam.GetFloorNumber(), 0);
    EXPECT_EQ(beam.GetBeamNumber(), 0u);
    EXPECT_EQ(beam.GetCrossTyp(), 0);
    EXPECT_EQ(beam.GetDistAxisOKD(), 0.0);
    EXPECT_EQ(beam.SizeBeamAxisPoly(), 0u);
    EXPECT_EQ(beam.SizeBeamCrossPoly(), 0u);
    // These two still hold the values set before Clear.
    EXPECT_EQ(beam.GetMatTyp(), 1);
    EXPECT_EQ(beam.GetCenterOfMass(), CGLPoint3D(2, 3, 4));

    CGLParapetData par(3, 9, 5);
    EXPECT_EQ(par.Ctrl(), 0u);
    par.SetMatTyp(1);
    par.SetDistAxisOKD(0.9);
    par.SetCtrl(2);
    par.SetCenterOfMass(CGLPoint3D(1, 1, 1));
    par.SetParapetAxisPoly(CGLPoly3D{{0, 0, 0}, {5, 0, 0}});
    par.Clear();
    EXPECT_EQ(par.GetFloorNumber(), 0);
    EXPECT_EQ(par.GetParapetNumber(), 0u);
    EXPECT_EQ(par.GetCrossTyp(), 0);
    EXPECT_EQ(par.Ctrl(), 0u);
    EXPECT_EQ(par.SizeParapetAxisPoly(), 0u);
    EXPECT_EQ(par.GetMatTyp(), 1);
    EXPECT_EQ(par.GetDistAxisOKD(), 0.9);
    EXPECT_EQ(par.GetCenterOfMass(), CGLPoint3D(1, 1, 1));
}

// The type passed to the constructor is readable as the control word, here 2. Clear zeroes that
// word, so a cleared joint has lost its type as well.
TEST(ModelRecords, JointTypeLivesInControlWord) {
    CGLJointData joint(2, 5, CGLJointData::eJointType2);
    EXPECT_EQ(joint.Ctrl(), 2u);
    EXPECT_EQ(joint.Num(), 5u);
    EXPECT_EQ(joint.FloorNum(), 2);
    joint.SetRadius(0.05);
    // Axis gives access to the stored polygon, so the appended point counts in SizeAxisPoly.
    joint.Axis().append(CGLPoint3D(0, 0, 3));
    EXPECT_EQ(joint.SizeAxisPoly(), 1u);
    joint.Clear();
    EXPECT_EQ(joint.Ctrl(), 0u);
    EXPECT_EQ(joint.Num(), 0u);
    EXPECT_EQ(joint.FloorNum(), 0);
    EXPECT_EQ(joint.Radius(), 0.0);
    EXPECT_EQ(joint.SizeAxisPoly(), 0u);
}

// A slab drops its material on Clear, where wall, beam and parapet keep theirs.
TEST(ModelRecords, SlabAndThicknessRecords) {
    CGLPlateData slab(3);
    slab.SetMatTyp(1);
    slab.SetOuterPoly(Square(9));
    slab.Append_InnerPolys(Square(9));
    EXPECT_EQ(slab.Size_InnerPolys(), 1);
    slab.Clear();
    EXPECT_EQ(slab.GetFloorNumber(), 0);
    EXPECT_EQ(slab.GetMatTyp(), 0);
    EXPECT_EQ(slab.OuterPoly().size(), 0);
    EXPECT_EQ(slab.Size_InnerPolys(), 0);

    CGLThickRegion region;
    // Only the low 16 bits of a region number are kept: 70000 - 65536 = 4464. The largest number
    // that survives is 65535.
    region.SetNumber(70000);
    EXPECT_EQ(region.GetNumber(), 4464);
    region.SetNumber(65535);
    EXPECT_EQ(region.GetNumber(), 65535);
    region.SetThick(0.3);
    region.SetCtrl(1);
    region.VecOpenings().push_back(0);
    region.Poly() = Square(0);
    EXPECT_EQ(region.CountOpenings(), 1u);

    CGLThickData thick(2);
    thick.AppendThickRegion(region);
    thick.SetCtrl(4);
    EXPECT_EQ(thick.SizeRegions(), 1u);
    EXPECT_EQ(thick.ThickPoly(0).Thick(), 0.3);
    // Both accessors must lead to the same stored region, so a change through one is seen through
    // the other.
    EXPECT_EQ(&thick.VecThickGerions()[0], &thick.ThickPoly(0));
    thick.Clear();
    EXPECT_EQ(thick.GetFloorNumber(), 0);
    EXPECT_EQ(thick.Ctrl(), 0u);
    EXPECT_EQ(thick.SizeRegions(), 0u);

    // The copy inside the thickness record went with thick.Clear; this region still has its own
    // values until it is cleared here.
    region.Clear();
    EXPECT_EQ(region.GetNumber(), 0);
    EXPECT_EQ(region.Thick(), 0.0);
    EXPECT_EQ(region.Ctrl(), 0u);
    EXPECT_EQ(region.CountOpenings(), 0u);
    EXPECT_EQ(region.Poly().size(), 0);
}

// The foundation's control word carries two things: the count of lower polygons in the low 16 bits
// and a flag in the top bit. 0x80000003 therefore reads as a count of 3.
TEST(ModelRecords, FoundationControlWordPacking) {
    CGLBasementData base;
    base.SetCtrl(0x80000003);
    EXPECT_EQ(base.SizeLowerPolys(), 3);
    // Changing the count from 3 to 5 must leave the top bit set.
    base.SetSizeLowerPolys(5);
    EXPECT_EQ(base.Ctrl(), 0x80000005u);
    base.SetTessNecessery(false);
    EXPECT_EQ(base.Ctrl(), 0x00000005u);
    EXPECT_TRUE(base.TessNecessery());
    base.SetTessNecessery(true);
    EXPECT_EQ(base.Ctrl(), 0x80000005u);
    // The largest count fills the low half completely and still must not spill into the upper
    // bits.
    base.SetSizeLowerPolys(0xFFFF);
    EXPECT_EQ(base.Ctrl(), 0x8000FFFFu);

    base.SetMatTyp(3);
    base.SetHeight(0.8);
    base.SetOKF(-3.0);
    base.VecPolys().push_back(Square(-3));
    base.VecIdxInn().push_back(0);
    base.VecObjDependency().emplace_back(0);
    // Clear resets the word, material, level and lists, but the height of 0.8 stays.
    base.Clear();
    EXPECT_EQ(base.Ctrl(), 0u);
    EXPECT_EQ(base.GetMatTyp(), 0);
    EXPECT_EQ(base.OKF(), 0.0);
    EXPECT_TRUE(base.VecPolys().empty());
    EXPECT_TRUE(base.VecIdxInn().empty());
    EXPECT_TRUE(base.VecObjDependency().empty());
    EXPECT_EQ(base.Height(), 0.8);
}

// Id -1 stands for no polygon, because 0 is a valid index. Both the default constructor and clear
// give -1, and clear empties the list of dependencies too.
TEST(ModelRecords, ObjectDependencyDefaultsToNoPolygon) {
    CObjectDependency dep;
    EXPECT_EQ(dep.Id(), -1);
    EXPECT_EQ(dep.Ctrl(), 0u);
    CObjectDependency dep2(4);
    dep2.SetCtrl(9);
    dep2.VecDependency().push_back(5);
    EXPECT_EQ(dep2.Id(), 4);
    dep2.clear();
    EXPECT_EQ(dep2.Id(), -1);
    EXPECT_EQ(dep2.Ctrl(), 0u);
    EXPECT_TRUE(dep2.VecDependency().empty());
}

// A support is numbered 1 from the start, and Clear returns it to 1 instead of 0; name, forces,
// control word and points go back to empty or zero.
TEST(ModelRecords, SupportAndMaterialDefaults) {
    CGLSupport sup;
    EXPECT_EQ(sup.Num(), 1u);
    sup.SetNum(4);
    sup.SetName("A");
    sup.SetFz(1e6);
    sup.SetCtrl(1);
    sup.SetPt2(CGLPoint3D(1, 0, 0));
    sup.Clear();
    EXPECT_EQ(sup.Num(), 1u);
    EXPECT_TRUE(sup.Name().empty());
    EXPECT_EQ(sup.Fz(), 0.0);
    EXPECT_EQ(sup.Ctrl(), 0u);
    EXPECT_EQ(sup.Pt2(), CGLPoint3D());

    // Being const, this object also proves that the getters can be called on a const record.
    const CMaterialData mat;
    EXPECT_EQ(mat.Number(), 0);
    EXPECT_EQ(mat.Kind(), 0);
    EXPECT_DOUBLE_EQ(mat.GetBrickLength(), 0.25);
    EXPECT_DOUBLE_EQ(mat.GetBrickHeight(), 0.166);
    EXPECT_DOUBLE_EQ(mat.GetBrickWidht(), 0.115);
}

} // namespace
