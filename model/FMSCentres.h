#pragma once
// Centre of mass and centre of stiffness (shear centre) of one storey, with storey mass and
// stiffness, as the bracing analysis reports them. Storey 65535 means "no storey".
#include <string>

#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"

class CFMSCentres {
public:
    static constexpr int NoFloor = 65535;

    // Every constructor starts from control word 0, storey 65535, zero values and points and an
    // empty name, then stores its arguments.
    CFMSCentres() = default;
    explicit CFMSCentres(int floorNum);
    CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass);
    CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass, const CGLPoint3D& centreOfStiffness);
    CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass, double floorMass);
    CFMSCentres(int floorNum, const CGLPoint3D& centreOfMass, const CGLPoint3D& centreOfStiffness,
                double floorMass);
    CFMSCentres(const CFMSCentres&) = default;
    CFMSCentres& operator=(const CFMSCentres&) = default;
    CFMSCentres& assign(const CFMSCentres& other);

    // Control words and storeys equal, both centres within 1e-6, mass, stiffness and storey
    // height each differing by less than 1e-6, storey names equal byte for byte.
    bool operator==(const CFMSCentres& other) const;
    bool operator!=(const CFMSCentres& other) const { return !(*this == other); }

    // Back to the state of a new record (storey 65535).
    void clear();

    DWORD Ctrl() const { return m_ctrl; }
    void SetCtrl(DWORD ctrl) { m_ctrl = ctrl; }
    int FloorNum() const { return m_floorNum; }
    void SetFloorNum(int floorNum) { m_floorNum = floorNum; }
    double FloorHeight() const { return m_floorHeight; }
    void SetFloorHeight(double floorHeight) { m_floorHeight = floorHeight; }
    const std::string& FloorName() const { return m_floorName; }
    void SetFloorName(const std::string& floorName) { m_floorName = floorName; }
    const CGLPoint3D& PtCenterM() const { return m_ptCenterM; }
    void SetPtCenterM(const CGLPoint3D& pt) { m_ptCenterM = pt; }
    double FloorMass() const { return m_floorMass; }
    void SetFloorMass(double floorMass) { m_floorMass = floorMass; }
    const CGLPoint3D& PtCenterS() const { return m_ptCenterS; }
    void SetPtCenterS(const CGLPoint3D& pt) { m_ptCenterS = pt; }
    double FloorStiffness() const { return m_floorStiffness; }
    void SetFloorStiffness(double floorStiffness) { m_floorStiffness = floorStiffness; }

private:
    DWORD m_ctrl = 0;
    int m_floorNum = NoFloor;
    double m_floorHeight = 0.0;
    std::string m_floorName;
    CGLPoint3D m_ptCenterM;
    double m_floorMass = 0.0;
    CGLPoint3D m_ptCenterS;
    double m_floorStiffness = 0.0;
};

// The fields in the order of the JSON dump (protocol in model/FieldWalk.h).
template <class V> void VisitFields(const CFMSCentres& r, V& v) {
    v("Ctrl", r.Ctrl());
    v("FloorNum", r.FloorNum());
    v("FloorHeight", r.FloorHeight());
    v("PtCenterM", r.PtCenterM());
    v("FloorMass", r.FloorMass());
    v("PtCenterS", r.PtCenterS());
    v("FloorStiffness", r.FloorStiffness());
    v("FloorName", r.FloorName());
}
