/*
 * Translates lists of script names into changes of the view's CStateUnit, driven by one table that
 * pairs a name with a getter, a setter and a help text. Checking, applying and the help output all
 * read that table, so a new entry is enough to make a switch known to all three. Names are
 * resolved completely before the view is touched.
 */
#include "tools/korvane-render/RenderSwitches.h"

#include "view/GrfView.h"

#include <vector>

namespace {

struct CSwitch {
    const char* Name;
    const char* Meaning; // UTF-8, for the help text
    bool (CStateUnit::*Get)() const;
    void (CStateUnit::*Set)(bool);
};

const std::vector<CSwitch>& Switches() {
    using S = CStateUnit;
    // Built on first use and never changed afterwards, so the pointers Parse hands out stay valid.
    // The order here is the order in the help text.
    static const std::vector<CSwitch> table = {
        {"slabs", "Platten", &S::Plt, &S::SetPlt},
        {"slab-fill", "Füllung Plattenbereich", &S::PltFill, &S::SetPltFill},
        {"walls", "Wände", &S::Walls, &S::SetWalls},
        {"columns", "Stützen", &S::Columns, &S::SetColumns},
        {"beams", "Unterzüge", &S::Beams, &S::SetBeams},
        {"joints", "Plattengelenke", &S::Joints, &S::SetJoints},
        {"foundation", "Fundamente", &S::Basement, &S::SetBasement},
        {"supports", "Auflager", &S::Support, &S::SetSupport},
        {"loads", "H-Belastung", &S::HorLoads, &S::SetHorLoads},
        {"load-labels", "Beschriftung der H-Belastung", &S::HorLoadsDescript, &S::SetHorLoadsDescript},
        {"wind-pressure", "Winddruck (Windabstufung)", &S::Activ_WindPressure, &S::SetActiv_WindPressure},
        {"wind-stripes", "Windangriffsflächen (Windstreifen)", &S::Activ_WindStripe, &S::SetActiv_WindStripe},
        {"centres", "Massen- und Steifigkeitsmittelpunkte", &S::MSCentres, &S::SetMSCentres},
        {"spot-elevations", "Höhenkoten", &S::SpotElevation, &S::SetSpotElevation},
        {"storey-names", "Geschossnamen an den Höhenkoten", &S::SpotElevationFloorName,
         &S::SetSpotElevationFloorName},
        {"marking", "Markierung nichttragender Bauteile", &S::Marking, &S::SetMarking},
        {"marking-walls", "nichttragende Wände markieren", &S::MarkingWalls, &S::SetMarkingWalls},
        {"marking-columns", "nichttragende Stützen markieren", &S::MarkingColumns, &S::SetMarkingColumns},
        {"marking-parapets", "nichttragende Brüstungen markieren", &S::MarkingParapets,
         &S::SetMarkingParapets},
        {"involvement", "HL-Mitwirkung", &S::HorStiffness, &S::SetHorStiffness},
        {"textures", "Texturen der Wände", &S::TextureWalls, &S::SetTextureWalls},
        {"axes", "Koordinatenachsen", &S::SysKoord, &S::SetSysKoord},
        {"beam-axes", "Stabachsen", &S::BeamAxis, &S::SetBeamAxis},
        {"solid", "Volumenmodell", &S::SolidModel, &S::SetSolidModel},
        {"wireframe", "Drahtmodell", &S::WireFrame, &S::SetWireFrame},
        {"transparency", "transparente Stäbe", &S::Transparency, &S::SetTransparency},
        {"mantle", "Stabmantel", &S::Mantel, &S::SetMantel},
        {"nodes", "Knoten", &S::Node, &S::SetNode},
        {"reinforcement", "Längsbewehrung", &S::AsL, &S::SetAsL},
        {"stirrups", "Bügel", &S::AsB, &S::SetAsB},
        {"lighting", "Beleuchtung", &S::Lighting, &S::SetLighting},
    };
    return table;
}

} // namespace

namespace {

bool Parse(const std::string& names, std::vector<const CSwitch*>& chosen, std::string& unknown) {
    std::size_t start = 0;
    // The <= lets an empty last piece through as a name of its own: "walls," yields "walls" and
    // then "", which matches nothing and fails the list, as an empty list does. "walls,beams" ends
    // normally, with start at 12 and a size of 11.
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        if (comma == std::string::npos) {
            comma = names.size();
        }
        const std::string name = names.substr(start, comma - start);
        const CSwitch* found = nullptr;
        for (const CSwitch& s : Switches()) {
            if (name == s.Name) {
                found = &s;
            }
        }
        if (found == nullptr) {
            unknown = name;
            return false;
        }
        chosen.push_back(found);
        start = comma + 1;
    }
    return true;
}

} // namespace

// Same parser as ApplyRenderSwitches with the result dropped, so a list accepted while the
// arguments are read cannot fail later when it is applied.
bool CheckRenderSwitches(const std::string& names, std::string& unknown) {
    std::vector<const CSwitch*> chosen;
    return Parse(names, chosen, unknown);
}

bool ApplyRenderSwitches(CGrfView& view, const std::string& names, bool on, std::string& unknown) {
    std::vector<const CSwitch*> chosen;
    // On failure chosen may already hold the names before the unknown one; returning here keeps
    // them from being applied.
    if (!Parse(names, chosen, unknown)) {
        return false;
    }
    for (const CSwitch* s : chosen) {
        CStateUnit& state = view.State();
        // Required for the centres, whose command takes no target value and so must run only when
        // the state differs from the wanted one. The state is read anew for each name, so a
        // repeated name sees what the earlier one left.
        if ((state.*(s->Get))() == on) {
            continue;
        }
        if (s->Set == &CStateUnit::SetMSCentres) {
            // Through the command: the centres bring their reduced plan.
            view.OnBtnMSCentres();
        } else {
            (state.*(s->Set))(on);
        }
    }
    return true;
}

std::string RenderSwitchHelp() {
    std::string text;
    for (const CSwitch& s : Switches()) {
        std::string line = "    ";
        line += s.Name;
        // Pads to a column of 22, but would also cut a longer line: with the four leading blanks a
        // name may have 17 characters and still keep a gap. The longest now, "marking-parapets",
        // has 16. Names must stay ASCII, since resize counts bytes.
        line.resize(22, ' ');
        text += line + s.Meaning + "\n";
    }
    return text;
}
