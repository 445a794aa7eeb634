/*
 * Readies an entry for display and returns what the view side needs to show it.
 * PrepareEntryWithModel stores the model's type, pointer and frame flag in the entry, then calls
 * PrepareEntry, which reads type and model back from the entry, so they must be set first. The
 * type picks the painter, and a PRG_VENTRA model also supplies its first load case.
 */
#include "entry/EntryHandOver.h"

#include "model/GLDrawData.h"

EProg ProgramTypeOfModel(const CGLDrawDataEx& model) {
    const auto key = static_cast<LONG>(model.PrgKey());
    return key == PRG_VENTRA_OLD ? PRG_VENTRA : static_cast<EProg>(key);
}

bool IsBuildingProgram(LONG prg) {
    return prg == PRG_VENTRA || prg == PRG_GAR || prg == PRG_YDO || prg == PRG_VENTRA_OLD;
}

bool FirstLoadCaseOf(const CGLDrawDataEx& model, long& loadCase) {
    if (!model.VecHorLoadData().empty()) {
        loadCase = static_cast<long>(model.VecHorLoadData().front().LCNum());
    } else if (!model.VecWindPressure().empty()) {
        loadCase = static_cast<long>(model.VecWindPressure().front().NumLC());
    } else if (!model.VecWindStripe().empty()) {
        loadCase = static_cast<long>(model.VecWindStripe().front().NumLC());
    } else {
        return false;
    }
    return true;
}

CEntryHandOver PrepareEntry(CDIDidiVOEntry& entry) {
    CEntryHandOver h;
    h.Title = entry.ViewTitle();
    if (entry.ChkFraASCII()) {
        entry.SetPrgTyp(PRG_ZEPA);
        entry.EntryDataEx().SetFraPrg(true);
    }
    // Read after the switch above, so a frame-type entry counts as PRG_ZEPA and is shown as
    // ColumnMember, not FrameMember.
    const LONG prg = entry.GetPrgTyp();
    if (IsBuildingProgram(prg)) {
        h.ShownAs = EEntryShownAs::Building;
    } else if (prg == PRG_HX3 || prg == PRG_ZEPA) {
        h.ShownAs = EEntryShownAs::ColumnMember;
    } else {
        h.ShownAs = EEntryShownAs::FrameMember;
    }
    const CGLDrawDataEx* model = entry.getBuildData();
    if (prg == PRG_VENTRA && model != nullptr) {
        h.HasLoadCase = FirstLoadCaseOf(*model, h.LoadCase);
        // Looks at horizontal loads alone: a model with only wind records gets HasLoadCase true
        // but HasLoads false.
        h.HasLoads = !model->VecHorLoadData().empty();
        h.HasCentres = !model->VecFMSCentres().empty();
    }
    return h;
}

CEntryHandOver PrepareEntryWithModel(CDIDidiVOEntry& entry, CGLDrawDataEx& model) {
    model.SetValid(true);
    const EProg prg = ProgramTypeOfModel(model);
    entry.SetPrgTyp(prg);
    entry.SetBuildDataPtr(&model);
    // A reused entry forgets that an earlier model came from a frame-type program.
    entry.EntryDataEx().SetFraPrg(CDIDidiVOEntry::IsFraPrg(prg));
    if (prg == PRG_VENTRA || prg == PRG_GAR) {
        model.SetDataProjectionCenters();
    }
    return PrepareEntry(entry);
}
