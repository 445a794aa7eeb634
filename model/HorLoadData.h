#pragma once
// One horizontal load of a storey in one load case, as a bracing analysis hands it over: the forces
// Hx and Hy with their lines of action, the torsional moment Mz, and the slab points to which the
// lines of action are tied. Hosts fill it through the setters and append it to the model's
// horizontal-load list; the load painter draws the records of the current load case.
#include <string>

#include "base/WinTypes.h"
#include "geometry/ControlledPoint3D.h"

class CHorLoadData {
public:
    // Empty strings, every number and coordinate 0, both slab points invalid.
    CHorLoadData() = default;
    CHorLoadData(const CHorLoadData&) = default;
    CHorLoadData& operator=(const CHorLoadData&) = default;
    CHorLoadData& assign(const CHorLoadData& other);

    // Back to zero for the numbers, levels, forces and lines of action; both names of storey and
    // load case emptied; the slab points lose control word, number and validity. The load's own
    // name, Mz and the slab points' coordinates stay as they are.
    void clear();

    DWORD Ctrl() const { return m_ctrl; }
    void SetCtrl(DWORD ctrl) { m_ctrl = ctrl; }
    DWORD Num() const { return m_num; }
    void SetNum(DWORD num) { m_num = num; }
    std::string Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    DWORD FloorNum() const { return m_floorNum; }
    void SetFloorNum(DWORD floorNum) { m_floorNum = floorNum; }
    std::string FloorName() const { return m_floorName; }
    void SetFloorName(const std::string& floorName) { m_floorName = floorName; }
    // Level (z) at which the load acts.
    double OKD() const { return m_okd; }
    void SetOKD(double okd) { m_okd = okd; }
    double FloorH() const { return m_floorH; }
    void SetFloorH(double floorH) { m_floorH = floorH; }
    DWORD LCNum() const { return m_lcNum; }
    void SetLCNum(DWORD lcNum) { m_lcNum = lcNum; }
    std::string LCName() const { return m_lcName; }
    void SetLCName(const std::string& lcName) { m_lcName = lcName; }
    // Force in y, acting on the line x = X().
    double Hy() const { return m_hy; }
    void SetHy(double hy) { m_hy = hy; }
    double X() const { return m_x; }
    void SetX(double x) { m_x = x; }
    // Force in x, acting on the line y = Y().
    double Hx() const { return m_hx; }
    void SetHx(double hx) { m_hx = hx; }
    double Y() const { return m_y; }
    void SetY(double y) { m_y = y; }
    double Mz() const { return m_mz; }
    void SetMz(double mz) { m_mz = mz; }
    // Slab points for the lines of action of Hx and Hy; only used when Valid().
    const CControlledPoint3D& SlabPointX() const { return m_slabPointX; }
    void SetSlabPointX(const CControlledPoint3D& pt) { m_slabPointX = pt; }
    const CControlledPoint3D& SlabPointY() const { return m_slabPointY; }
    void SetSlabPointY(const CControlledPoint3D& pt) { m_slabPointY = pt; }

private:
    DWORD m_ctrl = 0;
    DWORD m_num = 0;
    std::string m_name;
    DWORD m_floorNum = 0;
    std::string m_floorName;
    double m_okd = 0.0;
    double m_floorH = 0.0;
    DWORD m_lcNum = 0;
    std::string m_lcName;
    double m_hy = 0.0;
    double m_x = 0.0;
    double m_hx = 0.0;
    double m_y = 0.0;
    double m_mz = 0.0;
    CControlledPoint3D m_slabPointX;
    CControlledPoint3D m_slabPointY;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CHorLoadData& r, V& v) {
    v("Ctrl", r.Ctrl());
    v("Num", r.Num());
    v("FloorNum", r.FloorNum());
    v("OKD", r.OKD());
    v("FloorH", r.FloorH());
    v("LCNum", r.LCNum());
    v("Hy", r.Hy());
    v("X", r.X());
    v("Hx", r.Hx());
    v("Y", r.Y());
    v("Mz", r.Mz());
    v("SlabPointX", r.SlabPointX());
    v("SlabPointY", r.SlabPointY());
    v("Name", r.Name());
    v("FloorName", r.FloorName());
    v("LCName", r.LCName());
}
