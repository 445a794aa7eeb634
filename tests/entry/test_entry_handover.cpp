// The model side of showing a model: program type, painter, projection
// centres, first load case and title, for every kind of program.
#include "entry/EntryHandOver.h"

#include "base/StringTable.h"
#include "model/GLDrawData.h"

#include <gtest/gtest.h>

namespace {

// One storey with one slab (which gives one set of projection centres).
CGLDrawDataEx OneSlab(DWORD prgKey) {
    CGLDrawDataEx m;
    m.SetPrgKey(prgKey);
    m.FloorParam().push_back({0, 3.0, 3.0, 0.2});
    CGLPlateData slab(0);
    // The outline is a closed ring, its first point repeated at the end: a 10 by 8 slab at height
    // 3.
    slab.SetOuterPoly(CGLPoly3D{{0, 0, 3}, {10, 0, 3}, {10, 8, 3}, {0, 8, 3}, {0, 0, 3}});
    m.PlateData().push_back(slab);
    return m;
}

CHorLoadData Load(DWORD loadCase) {
    CHorLoadData l;
    l.SetLCNum(loadCase);
    return l;
}

// Each case runs the same one-slab model through a fresh entry under another key. In this table
// the Ventra and GAR keys get projection centres, YDO is drawn as a building without them, and the
// unknown key 12345 stays as the program type but takes the Ventra title.
TEST(EntryHandOver, ProgramTypePainterAndProjectionCentresFollowTheModelsKey) {
    struct Case {
        DWORD key;
        EProg prg;         // the entry's program type afterwards
        EEntryShownAs as;  // the painter
        bool centres;      // projection centres computed
        const char* title; // title code
    };
    const Case cases[] = {
        {30745, PRG_VENTRA, EEntryShownAs::Building, true, "Ventra:"},
        {30740, PRG_VENTRA, EEntryShownAs::Building, true, "Ventra:"}, // the key of older files
        {30520, PRG_GAR, EEntryShownAs::Building, true, "GAR:"},
        {30850, PRG_YDO, EEntryShownAs::Building, false, "YDO:"},
        {30630, PRG_HX3, EEntryShownAs::ColumnMember, false, "HX3:"},
        {30410, PRG_ZEPA, EEntryShownAs::ColumnMember, false, "ZEPA:"},
        // A frame-type program is shown as the column program, under its own title.
        {35, PRG_ZEPA, EEntryShownAs::ColumnMember, false, "KV:"},
        {12345, static_cast<EProg>(12345), EEntryShownAs::FrameMember, false, "Ventra:"},
    };
    for (const Case& c : cases) {
        // The entry keeps a pointer to the model, so the model is declared first and outlives it.
        CGLDrawDataEx model = OneSlab(c.key);
        CDIDidiVOEntry entry;
        const CEntryHandOver h = PrepareEntryWithModel(entry, model);
        EXPECT_EQ(entry.GetPrgTyp(), c.prg) << c.key;
        EXPECT_EQ(h.ShownAs, c.as) << c.key;
        EXPECT_EQ(entry.getBuildData(), &model);
        EXPECT_TRUE(model.IsValid());
        EXPECT_EQ(model.ProjectionCentersMgr().size(), c.centres ? 1 : 0) << c.key;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the title.
        EXPECT_EQ(h.Title.rfind(c.title, 0), 0u) << c.key << ": " << h.Title;
        EXPECT_EQ(entry.EntryDataEx().IsFraPrg(), c.key == 35) << c.key;
    }
}

// The sources are asked in a fixed order: horizontal loads, then wind pressure, then wind stripes.
// The first record of the first source that has one counts, not the smallest number, so loads 3,
// 1, 3, 2 give 3 and pressures 5, 2 give 5.
TEST(EntryHandOver, FirstLoadCaseComesFromTheLoadsThenTheWind) {
    struct Case {
        const char* what;
        std::vector<DWORD> loads, pressures, stripes;
        bool has;
        long lc;
    };
    const Case cases[] = {
        {"loads in record order", {3, 1, 3, 2}, {5}, {6}, true, 3},
        {"wind pressure without loads", {}, {5, 2}, {6}, true, 5},
        {"wind stripes alone", {}, {}, {6, 1}, true, 6},
        {"nothing to show", {}, {}, {}, false, 0},
    };
    for (const Case& c : cases) {
        CGLDrawDataEx model = OneSlab(30745);
        for (DWORD lc : c.loads) {
            model.VecHorLoadData().push_back(Load(lc));
        }
        for (DWORD lc : c.pressures) {
            model.VecWindPressure().emplace_back(lc);
        }
        for (DWORD lc : c.stripes) {
            model.VecWindStripe().emplace_back(0, lc);
        }
        // A number no case uses, to show that the function leaves its output alone when it finds
        // nothing. The hand-over record holds 0 in that situation.
        long first = -7;
        EXPECT_EQ(FirstLoadCaseOf(model, first), c.has) << c.what;
        EXPECT_EQ(first, c.has ? c.lc : -7) << c.what;

        CDIDidiVOEntry entry;
        const CEntryHandOver h = PrepareEntryWithModel(entry, model);
        EXPECT_EQ(h.HasLoadCase, c.has) << c.what;
        EXPECT_EQ(h.LoadCase, c.lc) << c.what;
        // Only horizontal loads count here: wind alone gives a load case but leaves this flag
        // false.
        EXPECT_EQ(h.HasLoads, !c.loads.empty()) << c.what;
    }
}

// The same load and centre records go into a GAR, a YDO and a Ventra model. Only the last one
// reports them, though all three are shown as buildings.
TEST(EntryHandOver, OnlyTheBuildingProgramChoosesALoadCaseAndOffersTheSelector) {
    for (const DWORD key : {30520u, 30850u}) {
        CGLDrawDataEx model = OneSlab(key);
        model.VecHorLoadData().push_back(Load(4));
        model.VecFMSCentres().emplace_back(0);
        CDIDidiVOEntry entry;
        const CEntryHandOver h = PrepareEntryWithModel(entry, model);
        EXPECT_FALSE(h.HasLoadCase) << key;
        EXPECT_FALSE(h.HasLoads) << key;
        EXPECT_FALSE(h.HasCentres) << key;
    }
    CGLDrawDataEx model = OneSlab(30745);
    model.VecHorLoadData().push_back(Load(4));
    model.VecFMSCentres().emplace_back(0);
    CDIDidiVOEntry entry;
    const CEntryHandOver h = PrepareEntryWithModel(entry, model);
    EXPECT_TRUE(h.HasLoadCase);
    EXPECT_EQ(h.LoadCase, 4);
    EXPECT_TRUE(h.HasLoads);
    EXPECT_TRUE(h.HasCentres);
}

// PrepareEntry works on the model already attached to the entry; unlike PrepareEntryWithModel it
// sets no valid flag and computes no centres. The load case is still found: the wind pressure
// record gives 2.
TEST(EntryHandOver, AHostsModelIsOnlyRead) {
    // The host frame loop: the start function set the program type and the
    // model; neither its valid flag nor its projection centres change.
    CGLDrawDataEx model = OneSlab(30745);
    model.VecWindPressure().emplace_back(2);
    CDIDidiVOEntry entry(PRG_VENTRA);
    entry.SetBuildDataPtr(&model);
    const CEntryHandOver h = PrepareEntry(entry);
    EXPECT_EQ(h.ShownAs, EEntryShownAs::Building);
    EXPECT_EQ(h.LoadCase, 2);
    EXPECT_FALSE(model.IsValid());
    EXPECT_EQ(model.ProjectionCentersMgr().size(), 0);

    // Without a model there is nothing to choose a load case from.
    CDIDidiVOEntry empty(PRG_VENTRA);
    EXPECT_FALSE(PrepareEntry(empty).HasLoadCase);
}

// The frame-type flag lives in the entry and not in the model, so the second hand-over has to
// clear it; otherwise the building would still count as a frame-type program.
TEST(EntryHandOver, AReusedEntryForgetsAnEarlierFrameTypeProgram) {
    CDIDidiVOEntry entry;
    CGLDrawDataEx frame = OneSlab(31);
    PrepareEntryWithModel(entry, frame);
    ASSERT_TRUE(entry.EntryDataEx().IsFraPrg());
    CGLDrawDataEx building = OneSlab(30745);
    const CEntryHandOver h = PrepareEntryWithModel(entry, building);
    EXPECT_FALSE(entry.EntryDataEx().IsFraPrg());
    EXPECT_EQ(h.Title, "Ventra: " + LoadStringResource(12803));
}

} // namespace
