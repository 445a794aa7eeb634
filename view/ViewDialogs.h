#pragma once
// Data and logic of the view's two parameter dialogs. The dialog windows
// themselves belong to the GUI layer (IWindowServices::RunCameraDialog and
// RunRotateDialog); what they show, how the input is checked and what OK does
// live here so it is tested without a display.
#include <array>
#include <string>

class CGrfView;

// Dialog 2718 "Einstellungen: Virtuelle Kamera". Control ids of the fields.
struct CCameraDialogData {
    static constexpr unsigned kDialogId = 2718;
    static constexpr unsigned kIdFov = 2714;
    static constexpr unsigned kIdNear = 2712;
    static constexpr unsigned kIdFar = 2713;
    static constexpr unsigned kIdPosX = 2707;
    static constexpr unsigned kIdPosY = 2709;
    static constexpr unsigned kIdPosZ = 2711;
    static constexpr unsigned kIdStepX = 2715;
    static constexpr unsigned kIdStepY = 2716;
    static constexpr unsigned kIdStepZ = 2717;

    float FieldOfView = 45.0f; // degrees
    float NearClip = 0.1f;     // m
    float FarClip = 100.0f;    // m
    float PosX = 0.0f;         // pan x
    float PosY = 0.0f;         // pan y
    float PosZ = 0.0f;         // distance
    float StepX = 0.0f;        // horizontal pan step
    float StepY = 0.0f;        // vertical pan step
    float StepZ = 0.0f;        // zoom step

    // The German texts of the dialog (UTF-8, for the GUI layer).
    static const char* Title() { return "Einstellungen: Virtuelle Kamera"; }
    static const char* GroupVisible() { return "Sichtbarer Bereich"; }
    static const char* LabelFov() { return "Blickwinkel"; }
    static const char* UnitFov() { return "Grad"; }
    static const char* LabelNear() { return "Near Clipping"; }
    static const char* LabelFar() { return "Far Clipping"; }
    static const char* GroupPosition() { return "Position"; }
    static const char* GroupStep() { return "Schrittweite"; }
    static const char* LabelX() { return "x:"; }
    static const char* LabelY() { return "y:"; }
    static const char* LabelZ() { return "z:"; }
    static const char* UnitM() { return "m"; }
    static const char* ButtonOk() { return "&OK"; }
    static const char* ButtonCancel() { return "Abbrechen"; }
    static const char* Note() { return "Hierbei handelt sich um bildschirmbezogene Koordinatenachsen."; }

    // Messages of the OK check (UTF-8).
    static const char* MessageNotANumber() { return "Bitte geben Sie eine Zahl ein."; }
    static const char* MessageFov() {
        return "Der Blickwinkel muss größer als 0 und kleiner als 180 Grad sein.";
    }
    static const char* MessageNear() { return "Die vordere Schnittebene muss größer als 0 sein."; }
    static const char* MessageFar() { return "Die hintere Schnittebene muss hinter der vorderen liegen."; }

    // Fills the fields from the view's camera.
    void FromView(const CGrfView& view);
    // Parses the text of one field (decimal point or comma); false, and the
    // field unchanged, when the text is not a finite number.
    bool SetField(unsigned controlId, const std::string& text);
    float Field(unsigned controlId) const;
    // The check of OK, for every dialog window and for the view itself:
    // nullptr when the values can be taken over, else the message to show
    // and, in badField, the control id of the field to correct. Refused are
    // the values that leave the picture blank: a near plane of 0, a far plane
    // on or before the near plane, a field of view outside 0 to 180 degrees,
    // any value that is not a finite number. A negative near plane passes
    // (OK makes it 0.1, and the far plane is compared with that).
    const char* Refusal(unsigned& badField) const;
    // The near plane OK takes over: a negative one becomes 0.1.
    double EffectiveNear() const { return NearClip < 0.0f ? 0.1 : NearClip; }
};

// Dialog 2719, class CRotateFlyParam: pitch, yaw, roll and their steps.
struct CRotateFlyParam {
    static constexpr unsigned kDialogId = 2719;
    static constexpr unsigned kIdPitch = 2705;
    static constexpr unsigned kIdYaw = 2706;
    static constexpr unsigned kIdRoll = 2703;
    static constexpr unsigned kIdPitchStep = 2708;
    static constexpr unsigned kIdYawStep = 2710;
    static constexpr unsigned kIdRollStep = 2704;

    float Pitch = 0.0f;
    float Yaw = 0.0f;
    float Roll = 0.0f;
    float PitchStep = 2.5f;
    float YawStep = 2.5f;
    float RollStep = 2.5f;
    // Set by the dialog's OK handler.
    bool Accepted = false;

    static const char* Title() { return "Einstellungen: Rotation"; }
    static const char* GroupAngles() { return "Winkel"; }
    static const char* GroupSteps() { return "Schrittweite"; }
    static const char* LabelPitch() { return "Neigung (x):"; }
    static const char* LabelYaw() { return "Gierung (y):"; }
    static const char* LabelRoll() { return "Rollen (z):"; }
    static const char* UnitDeg() { return "Grad"; }
    static const char* ButtonOk() { return "&OK"; }
    static const char* ButtonCancel() { return "Abbrechen"; }

    void FromView(const CGrfView& view);
    bool SetField(unsigned controlId, const std::string& text);
    float Field(unsigned controlId) const;
};
