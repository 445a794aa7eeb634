#pragma once
// The model side of showing a building model or a member in a view: what the
// entry object and the model need before a view takes them over (program
// type, projection centres, the load case shown first, the frame title).
//
// One rule for every place that shows a model (the desktop window, the
// document, korvane-render, the host frame loop and the GUI tests), so a
// model looks the same wherever it is shown. The view side is
// CGrfView::ShowEntry.
#include "entry/DIDidiVOEntry.h"

#include <string>

class CGLDrawDataEx;

// The painter that shows an entry.
enum class EEntryShownAs {
    Building,     // program types 30745, 30520, 30850 (and 30740): the building painter
    ColumnMember, // 30630 and 30410, which frame-type programs are shown as
    FrameMember,  // every other program type
};

// What the view side and the frame or document need to know.
struct CEntryHandOver {
    EEntryShownAs ShownAs = EEntryShownAs::Building;
    // The entry's view title, taken before a frame-type program becomes
    // 30410, so that it keeps its own title code.
    std::string Title;
    // The load case the view shows first (see FirstLoadCaseOf); only building
    // program 30745 chooses one. Without one the view shows load case 0.
    bool HasLoadCase = false;
    long LoadCase = 0;
    // Program 30745 only: the model holds horizontal loads (the load-case
    // selector is offered) and mass and stiffness centres (its centres button).
    bool HasLoads = false;
    bool HasCentres = false;
};

// The program type an entry takes from a model: the model's key, with 30740
// (the key older files carry) read as 30745.
EProg ProgramTypeOfModel(const CGLDrawDataEx& model);

// Program types whose data is a building model: 30745, 30520, 30850, 30740.
bool IsBuildingProgram(LONG prg);

// The load case a model is shown with first: the load case of its first
// horizontal load; without horizontal loads that of its first wind pressure,
// then of its first wind stripe, so a model with wind only shows its wind.
// False (loadCase unchanged) when the model has none of these records.
bool FirstLoadCaseOf(const CGLDrawDataEx& model, long& loadCase);

// For an entry that already holds its program type and its data: the host
// frame loop (the host's model, which is only read, or the member data of an
// exchange file). Takes the title, turns a frame-type program into 30410 (the
// frame-type flag remembers it) and decides painter and first load case.
CEntryHandOver PrepareEntry(CDIDidiVOEntry& entry);

// For a model the caller owns and has just read or built (document, desktop
// window, korvane-render, tests): marks the model valid, the entry takes its
// program type (ProgramTypeOfModel) and holds the model, the projection
// centres are computed for programs 30745 and 30520 (the spot elevations of
// the other programs do not use them), then as PrepareEntry.
CEntryHandOver PrepareEntryWithModel(CDIDidiVOEntry& entry, CGLDrawDataEx& model);
