/*
 * Builds in-memory models for tests that write and read model files, and handles the paths and
 * bytes of those files. The full model fills its sections with mostly distinct, awkward values, so
 * a field that is dropped, swapped or rounded shows up when models are compared; the small one has
 * storeys and names alone. Both get their storeys from the same helper, and elements must stay
 * within the bounds set there. The path helper gives a new name on every call, so a test has to
 * keep the returned string to find its file again.
 */
#pragma once
// Small models for the model-file tests: every element kind, storeys -1 to 4,
// 8-bit strings outside ASCII, values that need all 17 digits.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Model.h"

namespace kvgltest {

// Square of side s with its lower corner at x, y and all points at height z; four points, the
// first not repeated.
inline CGLPoly3D Square(double x, double y, double z, double s) {
    return CGLPoly3D{{x, y, z}, {x + s, y, z}, {x + s, y + s, z}, {x, y + s, z}};
}

// Storeys lower..upper with levels 3 m apart.
inline void AddStoreys(CGLDrawDataEx& m, int lower, int upper) {
    // Both ends are included, so -1 to 4 gives six records, with storey -1 at level -3. Records
    // are appended: a second call on the same model would list storeys twice.
    m.SetFloorLower(lower);
    m.SetFloorUpper(upper);
    for (int s = lower; s <= upper; ++s)
        m.FloorParam().push_back(CGLFloorParam{s, 3.0 * s, 3.0, 0.25});
}

// Every element kind, every section of the file in use.
inline CGLDrawDataEx FullModel() {
    CGLDrawDataEx m;
    m.SetPrgKey(30745);
    AddStoreys(m, -1, 4);
    // Index 1 is storey 0, because the list starts at storey -1.
    m.FloorParam()[1].OKD = 0.1; // needs 17 digits

    CGLPierData w(0, 7);
    w.SetMatTyp(3);
    // Keeps the bit a new wall starts with and adds the one with value 2.
    w.SetCtrl(1 | 2);
    w.AppendPoly(Square(0, 0, 0, 0.3));
    w.AppendPoly(Square(1, 0, 0, 0.3));
    m.PierData().push_back(w);
    m.PierData().push_back(CGLPierData(-1, 8)); // no outlines

    CGLColumnData c(1, 11);
    c.SetCrossTyp(300);
    c.SetMatTyp(2);
    c.SetRadius(0.2);
    c.SetRadiusInn(0.1);
    c.SetPhi(1.570796326795);
    c.SetCenterPnt(CGLPoint3D(2.5, 3.5, 3.0));
    c.SetCtrl(2);
    // Edits a copy that already holds type 300 and writes it back. SetCrossGeo replaces the whole
    // section, so starting from an empty one would lose the type set above.
    CGLCrossGeo geo = c.GetCrossGeo();
    for (int k = 0; k < 8; ++k)
        geo.SetP(k, 0.1 * (k + 1));
    c.SetCrossGeo(geo);
    c.AppendPoly(Square(2, 3, 3, 0.4));
    m.ColumnData().push_back(c);

    CGLBeamData b(2, 21, 5);
    b.SetMatTyp(1);
    b.SetBeamAxisPoly(CGLPoly3D{{0, 0, 6}, {5, 0, 6}, {5, 4, 6}});
    b.SetBeamCrossPoly(Square(-0.15, -0.5, 0, 0.3));
    b.SetCenterOfMass(CGLPoint3D(2.5, 0, 5.75));
    b.SetDistAxisOKD(-0.25);
    m.BeamData().push_back(b);

    CGLPlateData s(0);
    s.SetMatTyp(1);
    s.SetOuterPoly(Square(0, 0, 0, 10));
    s.Append_InnerPolys(Square(2, 2, 0, 1));
    s.Append_InnerPolys(Square(5, 5, 0, 1));
    m.PlateData().push_back(s);
    m.PlateData().push_back(CGLPlateData(4)); // empty outline

    CGLThickData t(0);
    t.SetCtrl(1);
    CGLThickRegion r;
    r.SetNumber(3);
    r.SetThick(0.4);
    r.SetMatTyp(2);
    r.SetCtrl(1);
    r.Poly() = Square(1, 1, 0, 3);
    // Positions in the list of inner outlines of the slab on the same storey, which has exactly
    // two.
    r.VecOpenings() = {0, 1};
    t.AppendThickRegion(r);
    // Control word, material and openings stay at their defaults, so an empty opening list is
    // covered next to a filled one.
    CGLThickRegion r2;
    r2.SetNumber(4);
    r2.SetThick(0.3);
    r2.Poly() = Square(6, 6, 0, 2);
    t.AppendThickRegion(r2);
    m.VecThickData().push_back(t);

    CGLParapetData p(3, 31, 2);
    p.SetCtrl(2);
    p.SetMatTyp(4);
    p.SetParapetAxisPoly(CGLPoly3D{{0, 0, 9}, {0, 10, 9}});
    p.SetParapetCrossPoly(Square(0, 0, 0, 0.2));
    p.SetCenterOfMass(CGLPoint3D(0, 5, 9.5));
    p.SetDistAxisOKD(0.5);
    m.VecParapetData().push_back(p);
    CGLParapetData p2(4, 32, 2); // load-bearing
    p2.SetParapetAxisPoly(CGLPoly3D{{10, 0, 12}, {10, 10, 12}});
    m.VecParapetData().push_back(p2);

    CGLSupport sup;
    sup.SetNum(41);
    sup.SetPt1(CGLPoint3D(0, 0, -3));
    sup.SetPt2(CGLPoint3D(0, 0, -4));
    // A very large value that is best written with an exponent. The fields after it count up from
    // 2 to 10, so two swapped fields cannot go unnoticed.
    sup.SetFx(1e30);
    sup.SetFy(2);
    sup.SetFz(3);
    sup.SetPhix(4);
    sup.SetPhiy(5);
    sup.SetPhiz(6);
    sup.SetPhiw(7);
    sup.SetVecx(8);
    sup.SetVecy(9);
    sup.SetVecz(10);
    sup.SetCtrl(1);
    m.VecSupports().push_back(sup);

    m.VecFreeWalls() = {7};
    m.SetFreeWallsExist(true);
    // Column 12 does not exist in this model; the free list holds plain numbers.
    m.VecFreeColumns() = {11, 12};
    m.SetFreeColumnsExist(true);

    CHorLoadData h;
    h.SetCtrl(1);
    h.SetNum(51);
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // of the next word is one.
    h.SetName("Wind \xFC"
              "ber Eck"); // "über"
    h.SetFloorNum(2);
    h.SetFloorName("1. OG");
    h.SetOKD(6.0);
    h.SetFloorH(3.0);
    h.SetLCNum(2);
    h.SetLCName("LF 2 \x84Wind\x93 \x80"); // quotes and euro sign of Windows-1252
    h.SetHy(12.5);
    h.SetX(4);
    h.SetHx(-7.25);
    h.SetY(3);
    h.SetMz(0.5);
    CControlledPoint3D px(CGLPoint3D(4, 0, 6));
    px.SetCtrl(3);
    px.SetNum(9);
    h.SetSlabPointX(px);
    m.VecHorLoadData().push_back(h);

    CFMSCentres fc(1, CGLPoint3D(5, 5, 3), CGLPoint3D(4, 6, 3));
    fc.SetCtrl(1);
    fc.SetFloorHeight(3);
    fc.SetFloorMass(1234.5);
    fc.SetFloorStiffness(6.5e7);
    // Quotes and a trailing backslash test the escaping of strings in a text format.
    fc.SetFloorName("EG \"Halle\"\\");
    m.VecFMSCentres().push_back(fc);

    CGLBasementData& base = m.BasementData();
    // The low 16 bits give one lower polygon and the top bit is set, while two polygons are stored
    // below.
    base.SetCtrl(0x80000001);
    base.SetMatTyp(1);
    base.SetHeight(1.5);
    base.SetOKF(-3.0);
    base.VecPolys() = {Square(-1, -1, -3, 12), Square(2, 2, -3, 2)};
    CObjectDependency dep(0);
    dep.SetCtrl(5);
    dep.VecDependency() = {1};
    base.VecObjDependency().push_back(dep);
    base.VecIdxInn() = {1};

    // One name for each storey from -1 to 4, so the index is the storey plus 1. The empty name of
    // storey 1 must keep its place, or all later names would shift.
    m.FloorNames() = {"UG", "EG", "", "2. OG", "3. OG", "Dachgescho\xDF"};
    m.SetPosName("Pos. 1 \xC4nderung");
    m.SetProName("Projekt M\xFCnchen");

    CGLJointData j(1, 61, CGLJointData::eJointType2);
    j.SetStiffness1(100);
    j.SetStiffness2(200);
    j.SetPropReserved(1);
    j.SetDistAxisOKD(-0.1);
    j.SetRadius(0.05);
    j.SetAxis(CGLPoly3D{{0, 5, 3}, {10, 5, 3}});
    m.JointData().push_back(j);

    CWindPressureGL wp(1, 2,
                       {CWindPressureLevelGL(1, 0, 0.5), CWindPressureLevelGL(2, 8, 0.65),
                        CWindPressureLevelGL(3, 15, 0.8)});
    wp.SetRefLine(CGLLine3D(CGLPoint3D(0, 0, 0), CGLPoint3D(10, 0, 0)));
    wp.SetHp(1.25);
    wp.SetZ(-3);
    m.VecWindPressure().push_back(wp);

    CWindStripeGL st(2, 2);
    st.SetCtrl(1);
    st.SetCtrlPos(3);
    st.SetHtot(15);
    st.SetHeight(3);
    st.SetCoordBegin(0);
    st.SetCoordEnd(10);
    st.SetPressure(0.65);
    st.SetW(1.95);
    st.SetCoordW(5);
    m.VecWindStripe().push_back(st);
    return m;
}

// Three storeys 0..2 and nothing else.
inline CGLDrawDataEx SmallModel() {
    CGLDrawDataEx m;
    m.SetPrgKey(4711);
    AddStoreys(m, 0, 2);
    // Again one name per storey, with an empty one in the middle.
    m.FloorNames() = {"EG", "", "DG"};
    return m;
}

// A file name under the temporary folder that no other test run uses, so
// that runs of several builds or checkouts at once do not share files.
inline std::string TempPath(const std::string& name) {
    // Drawn once per process and shared by all calls; the counter then keeps names apart within
    // the run, even when the same name is asked for twice.
    static const std::string run = std::to_string(std::random_device{}());
    static int counter = 0;
    return ::testing::TempDir() + "kvgl_" + run + "_" + std::to_string(++counter) + "_" + name;
}

inline std::string SourcePath(const std::string& rel) {
    // The macro has to be defined by the build as a string literal without a trailing slash being
    // needed, since one is added here.
    return std::string(KORVANE_SOURCE_DIR) + "/" + rel;
}

// Reads in binary mode, so line ends arrive unchanged. A file that cannot be opened gives an empty
// vector, just as an empty file does; tests that care must check the size.
inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::vector<std::uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        // An int rather than a char, so that the byte 0xFF is not taken for the end of the file.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            out.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    return out;
}

} // namespace kvgltest
