// The virtual-camera dialog (2718) and the rotation-parameter dialog (2719):
// field handling and what OK does. The windows are the GUI layer's.
#include "view/GrfView.h"
#include "view/ViewDialogs.h"

#include "base/MessageBox.h"
#include "base/Text1252.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// A number as the user types it: blanks around it, decimal point or comma.
bool ParseFloat(const std::string& text, float& out) {
    std::string s = text;
    // Both separators are accepted: "12,5" becomes "12.5". A grouped number such as "1,234.5"
    // turns into "1.234.5", of which only "1.234" is read, so the test of the remainder refuses
    // it.
    for (char& c : s) {
        if (c == ',') {
            c = '.';
        }
    }
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t') {
        ++begin;
    }
    if (*begin == '\0') {
        return false;
    }
    // Independent of the process locale: the desktop's may expect a comma.
    const char* last = s.c_str() + s.size();
    // from_chars takes a leading minus but no plus, so the plus is stepped over here.
    if (*begin == '+') {
        ++begin;
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(begin, last, v);
    if (ec != std::errc()) {
        return false;
    }
    // Parsing stops at the first character that does not belong to the number. Trailing blanks may
    // follow; "12 m" is refused as a whole.
    const char* rest = end;
    while (*rest == ' ' || *rest == '\t') {
        ++rest;
    }
    // from_chars also reads "inf" and "nan", and a double can exceed the float range. Both are
    // caught before the narrowing, and out is written only on success, so refused text leaves the
    // field at its former value.
    if (*rest != '\0' || !std::isfinite(v) || std::fabs(v) > 3.4e38) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

} // namespace

// The clip planes are narrowed to float for editing. PosZ carries the camera distance, as
// ApplyCameraDialog expects it back.
void CCameraDialogData::FromView(const CGrfView& view) {
    FieldOfView = view.FieldOfView();
    NearClip = static_cast<float>(view.NearPlane());
    FarClip = static_cast<float>(view.FarPlane());
    PosX = view.PanX();
    PosY = view.PanY();
    PosZ = view.Distance();
    StepX = view.HorPanStep();
    StepY = view.VertPanStep();
    StepZ = view.ZoomStep();
}

namespace {

// The one mapping from control to member, used for reading and writing alike. It hands out a
// writable pointer, which a const object cannot supply; that is why Field works on a copy. A new
// field needs a case here and an entry in the list in Refusal.
template <class Data> float* CameraField(Data& d, unsigned id) {
    switch (id) {
    case CCameraDialogData::kIdFov:
        return &d.FieldOfView;
    case CCameraDialogData::kIdNear:
        return &d.NearClip;
    case CCameraDialogData::kIdFar:
        return &d.FarClip;
    case CCameraDialogData::kIdPosX:
        return &d.PosX;
    case CCameraDialogData::kIdPosY:
        return &d.PosY;
    case CCameraDialogData::kIdPosZ:
        return &d.PosZ;
    case CCameraDialogData::kIdStepX:
        return &d.StepX;
    case CCameraDialogData::kIdStepY:
        return &d.StepY;
    case CCameraDialogData::kIdStepZ:
        return &d.StepZ;
    default:
        return nullptr;
    }
}

template <class Data> float* RotateField(Data& d, unsigned id) {
    switch (id) {
    case CRotateFlyParam::kIdPitch:
        return &d.Pitch;
    case CRotateFlyParam::kIdYaw:
        return &d.Yaw;
    case CRotateFlyParam::kIdRoll:
        return &d.Roll;
    case CRotateFlyParam::kIdPitchStep:
        return &d.PitchStep;
    case CRotateFlyParam::kIdYawStep:
        return &d.YawStep;
    case CRotateFlyParam::kIdRollStep:
        return &d.RollStep;
    default:
        return nullptr;
    }
}

} // namespace

// Only the number format is checked here; whether the values fit together is decided by Refusal
// once all fields are in.
bool CCameraDialogData::SetField(unsigned controlId, const std::string& text) {
    float* f = CameraField(*this, controlId);
    return f != nullptr && ParseFloat(text, *f);
}

// An unknown id gives 0, which cannot be told from a field that holds 0.
float CCameraDialogData::Field(unsigned controlId) const {
    CCameraDialogData copy = *this;
    const float* f = CameraField(copy, controlId);
    return f != nullptr ? *f : 0.0f;
}

// Returns null when the values can be applied; badField is written only on a refusal and names the
// first offending control.
const char* CCameraDialogData::Refusal(unsigned& badField) const {
    static constexpr unsigned kIds[] = {kIdFov,  kIdNear,  kIdFar,   kIdPosX, kIdPosY,
                                        kIdPosZ, kIdStepX, kIdStepY, kIdStepZ};
    for (const unsigned id : kIds) {
        if (!std::isfinite(Field(id))) {
            badField = id;
            return MessageNotANumber();
        }
    }
    // Both limits are excluded: the parallel lens takes the tangent of half this angle, which
    // grows without bound towards 180 degrees.
    if (!(FieldOfView > 0.0f && FieldOfView < 180.0f)) {
        badField = kIdFov;
        return MessageFov();
    }
    if (NearClip == 0.0f) {
        badField = kIdNear;
        return MessageNear();
    }
    // Compared with the effective near distance, not the typed one, because that is what
    // ApplyCameraDialog stores.
    if (!(FarClip > EffectiveNear())) {
        badField = kIdFar;
        return MessageFar();
    }
    return nullptr;
}

void CRotateFlyParam::FromView(const CGrfView& view) {
    Pitch = view.Pitch();
    Yaw = view.Yaw();
    Roll = view.Roll();
    PitchStep = view.PitchStep();
    YawStep = view.YawStep();
    RollStep = view.RollStep();
    // OnOptionSetRotate applies the values only if this flag is set as well as the dialog's
    // result, so each run has to start with it cleared.
    Accepted = false;
}

bool CRotateFlyParam::SetField(unsigned controlId, const std::string& text) {
    float* f = RotateField(*this, controlId);
    return f != nullptr && ParseFloat(text, *f);
}

float CRotateFlyParam::Field(unsigned controlId) const {
    CRotateFlyParam copy = *this;
    const float* f = RotateField(copy, controlId);
    return f != nullptr ? *f : 0.0f;
}

void CGrfView::OnOptionSetKamera() {
    if (m_pServices == nullptr) {
        return;
    }
    // The dialog edits a local copy; the view changes only after it reports success.
    CCameraDialogData data;
    data.FromView(*this);
    if (m_pServices->RunCameraDialog(data)) {
        ApplyCameraDialog(data);
    }
}

bool CGrfView::ApplyCameraDialog(const CCameraDialogData& data) {
    unsigned field = 0;
    // The check comes before the first assignment, so a refusal never leaves the camera half
    // changed.
    if (const char* refusal = data.Refusal(field)) {
        // A dialog window refuses such values itself; this is for callers
        // that hand the values over without one. The camera stays.
        if (m_pServices != nullptr) {
            m_pServices->MessageBox(Utf8ToCp1252(refusal), {}, MB_OK | MB_ICONWARNING);
        }
        return false;
    }
    m_fFov = data.FieldOfView;
    m_dNear = data.EffectiveNear();
    m_dFar = data.FarClip;
    m_fPanX = data.PosX;
    m_fPanY = data.PosY;
    m_fDistance = data.PosZ;
    m_fHorStep = data.StepX;
    m_fVertStep = data.StepY;
    m_fZoomStep = data.StepZ;
    // The matrix has to follow the fields and precede the projection: in a parallel view Lens
    // reads the camera depth from it.
    m_ViewMatrix = CameraFromFields();
    // Brings the new angle and clip planes into the stored projection; an ordinary perspective
    // frame merely loads that matrix and would keep the old lens.
    SetMatrixModeEx(m_nWidth, m_nHeight);
    Invalidate(false);
    return true;
}

void CGrfView::OnOptionSetRotate() {
    if (m_pServices == nullptr) {
        return;
    }
    CRotateFlyParam data;
    data.FromView(*this);
    if (m_pServices->RunRotateDialog(data) && data.Accepted) {
        ApplyRotateDialog(data);
    }
}

// There is no refusal step as for the camera: the six values are stored as they come.
void CGrfView::ApplyRotateDialog(const CRotateFlyParam& data) {
    m_fPitch = data.Pitch;
    m_fYaw = data.Yaw;
    m_fRoll = data.Roll;
    m_fPitchStep = data.PitchStep;
    m_fYawStep = data.YawStep;
    m_fRollStep = data.RollStep;
    Invalidate(false);
}
