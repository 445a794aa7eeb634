// Taking over what an entry hands to the view: a building model or a member.
#include "view/GrfView.h"

#include "base/MessageBox.h"
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "member/EntryData.h"

void CGrfView::ShowEntry(CDIDidiVOEntry& entry, const CEntryHandOver& handOver) {
    CStateUnit& s = State();
    if (handOver.ShownAs == EEntryShownAs::Building) {
        SetColumnMemberMode(false);
        SetFrameMemberMode(false);
        SetEntryData(nullptr);
        // The support symbols are sized afresh from the new model's slabs
        // when its scene is measured.
        m_Renderer.SetSupportSize(0.0);
        SetBuildData(entry.getBuildData());
    } else {
        // A member view draws no building; a model left from an earlier
        // showing would still decide the isometric start view.
        SetBuildData(nullptr);
        CEntryData& data = entry.GetEntryData();
        if (handOver.ShownAs == EEntryShownAs::ColumnMember) {
            SetColumnMemberMode(true);
            SetFrameMemberMode(false);
            if (entry.GetPrgTyp() == PRG_HX3) {
                s.SetSolidModel(false);
                s.SetWireFrame(true);
            }
            if (!data.VecAsL().empty() || !data.VecAsB().empty()) {
                s.SetTransparency(true);
                s.SetSolidModel(false);
                s.SetWireFrame(false);
            } else if (entry.EnableEntryMsg()) {
                const char* const text = "keine Bewehrungsdaten vorhanden!";
                if (m_pServices != nullptr) {
                    m_pServices->MessageBox(text, {}, MB_OK);
                } else {
                    ShowMessageBox(text, MB_OK);
                }
            }
        } else {
            SetColumnMemberMode(false);
            SetFrameMemberMode(true);
        }
        SetEntryData(&data);
    }
    // A view shown before keeps no load case of an earlier model.
    m_Renderer.HorLoadsAssist().SetLoadCase(handOver.HasLoadCase ? handOver.LoadCase : 0L);

    // A view that has drawn before chooses the start view now; a new one
    // does it on its first paint.
    if (m_bInitialised && GetCurrentEntry() == &entry) {
        PresetSizes();
        SetStartView();
    }
    Invalidate(true);
}
