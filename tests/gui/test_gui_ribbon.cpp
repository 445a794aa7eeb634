// The main frame's ribbon on a real window: its layout and texts, the
// load-case list, the colour buttons, the transparency slider, the enable
// rules of a building without loads, wind, the centres model, the workspace
// pane, the visual styles and the one menu of a right click.
#include "app/AppSettings.h"
#include "app/ColorButton.h"
#include "app/KorvaneView.h"
#include "app/MainFrame.h"
#include "app/Ribbon.h"
#include "app/WorkspaceBar.h"
#include "modelfile/FileIOService.h"
#include "qt/QtViewWidget.h"
#include "samples/SampleBuildings.h"
#include "tests/gui/GuiFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <clocale>
#include <cmath>
#include <fstream>
#include <set>

namespace {

// Takes a finished model, so a test can change it first, for example drop its loads or cut it to
// one storey. Returns an empty path when the model cannot be serialised.
QString WriteModel(const QTemporaryDir& dir, const CGLDrawDataEx& model, const char* name) {
    std::vector<std::uint8_t> bytes;
    if (CFileIOService::WriteBuffer(model, bytes) != 1) {
        return {};
    }
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".kvgl"));
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // window opens it.
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The window with the model, shown and past its first frames.
bool ShowWith(CMainFrame& window, const QString& path) {
    window.resize(1100, 800);
    window.show();
    // Exposed first, then the model: a failure of either ends the wait early and the caller's
    // QVERIFY reports it.
    if (!QTest::qWaitForWindowExposed(&window, 20000) || !window.OpenModel(path)) {
        return false;
    }
    return QTest::qWaitFor(
        [&] { return window.View().IsContextInitialised() && window.ViewWidget()->PaintCount() > 1; }, 20000);
}

// Gives a picture painted after the call. It notes the paint count, asks for an update and waits
// until the count has risen, so changes made just before are in the picture. A null image means
// that no paint came within 10 seconds.
QImage Frame(CMainFrame& window) {
    const int paints = window.ViewWidget()->PaintCount();
    window.ViewWidget()->update();
    if (!QTest::qWaitFor([&] { return window.ViewWidget()->PaintCount() > paints; }, 10000)) {
        return {};
    }
    return window.ViewWidget()->grabFramebuffer();
}

// Keeps the order of the panels, so the comparisons check the sequence as well as the titles.
QStringList PanelTitles(CRibbonCategory* category) {
    QStringList out;
    for (CRibbonPanel* p : category->Panels()) {
        out << p->Title();
    }
    return out;
}

// Separators are left out and the "&" of the shortcuts stays in. A submenu appears only as its own
// entry; its items need a second call with that submenu.
QStringList MenuTexts(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) {
            out << a->text();
        }
    }
    return out;
}

} // namespace

// The numbers are command and element ids. RibbonAction(id) gives the action to look at,
// RunRibbonCommand(id) carries the command out, and the table in layoutAndTexts gives the text
// that belongs to most ids used here. Each slot opens its own window, but the application style
// and the stored settings are shared by all, so a slot that changes them has to put them back.
class TestGuiRibbon : public QObject {
    Q_OBJECT
private slots:
    void layoutAndTexts() {
        // No model is opened in this test: the load-case list, the slider and the colours are
        // checked in the state a new window has.
        CMainFrame window;
        CRibbonBar* ribbon = window.Ribbon();
        QStringList tabs;
        for (int i = 0; i < ribbon->Tabs()->count(); ++i) {
            tabs << ribbon->Tabs()->tabText(i);
        }
        // The two blanks after "Ansicht" belong to the text. Category() is called with the same
        // blanks below, so a trimmed title would break the lookup too.
        QCOMPARE(tabs, (QStringList{"Datei", "Startseite", "Ansicht  ", "Optionen", "Animation", "Extras"}));
        QCOMPARE(PanelTitles(ribbon->Category(QStringLiteral("Startseite"))),
                 (QStringList{"Ausstattung", "H-Belastung", "Allgemein", "Massen / Schub"}));
        QCOMPARE(PanelTitles(ribbon->Category(QStringLiteral("Ansicht  "))),
                 (QStringList{"Standard-Ansicht", "Zoom"}));
        QCOMPARE(PanelTitles(ribbon->Category(QStringLiteral("Optionen"))),
                 (QStringList{"Sichtbarkeit global", "Hintergrund", "Markierungen"}));
        QCOMPARE(PanelTitles(ribbon->Category(QStringLiteral("Animation"))),
                 QStringList{"Standard-Animation"});
        QCOMPARE(MenuTexts(ribbon->ApplicationMenu()),
                 (QStringList{"&Neu", "Öff&nen...", "&Speichern", "Speichern &unter...", "&Zuletzt geöffnet",
                              "Drucken", "E&xportieren", "&Anwendungsdarstellung", "&Info über Korvane...",
                              "&Beenden"}));
        QMenu* print = nullptr;
        for (QAction* a : ribbon->ApplicationMenu()->actions()) {
            // The submenu is told from a plain command of the same text by its menu(): "Drucken"
            // is also the first entry inside it.
            if (a->menu() != nullptr && a->text() == QStringLiteral("Drucken")) {
                print = a->menu();
            }
        }
        QVERIFY(print != nullptr);
        QCOMPARE(MenuTexts(print),
                 (QStringList{"Drucken", "Schnelldruc&k", "&Seitenansicht", "Dr&uckeinrichtung"}));
        // The texts of the elements, by their ids.
        const std::pair<UINT, const char*> texts[] = {
            {59393, "Statusleiste"},
            {32781, "Workspace"},
            {32778, "Vorderansicht"},
            {32779, "Seitenansicht"},
            {32780, "Draufsicht"},
            {32810, "Startansicht"},
            {700, "Zoom aktivieren"},
            {701, "Zoom zurücksetzen"},
            {703, "Platten"},
            {704, "Füllung Plattenbereich"},
            {705, "Wände (Wandpfeiler)"},
            {707, "Unterzüge / Überzüge"},
            {706, "Stützen"},
            {708, "Fundament"},
            {32816, "Plattengelenke"},
            {702, "Koord. Achsen"},
            {32811, "Höhenkoten"},
            {32821, "nichttragene Wände"},
            {32822, "nichttragene Stützen"},
            {32823, "nichttragene Brüstungen"},
            {709, "Kameraflug"},
            {710, "Rotation"},
            {32790, "ein/aus"},
            {32792, "ein/aus"},
            {32815, "Wind"},
            {32794, "größer"},
            {32796, "kleiner"},
            {32814, "Höhenkote"},
            {32797, "M/S-Modell"},
            {215, "Stil &Blau"},
            {216, "Stil S&chwarz"},
            {217, "Stil &Silber"},
            {218, "Stil &Aqua"},
            {219, "Win&dows 7"},
        };
        // Looked up by id, not by text, since a text need not be unique: 32790 and 32792 both read
        // "ein/aus". A missing action is reported with its id.
        for (const auto& [id, text] : texts) {
            QAction* a = window.RibbonAction(id);
            QVERIFY2(a != nullptr, qPrintable(QString::number(id)));
            QCOMPARE(a->text(), QString::fromUtf8(text));
        }
        // The load-case list and its label, the slider and its label, the colour buttons.
        auto* combo = qobject_cast<QComboBox*>(ribbon->Element(308));
        QVERIFY(combo != nullptr);
        // Without load cases the list is not empty but holds one entry that says so; a count of 1
        // therefore does not prove that there is a load case.
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("kein Lastfall vorhanden"));
        QCOMPARE(combo->width(), 135);
        QVERIFY(
            !combo->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        // The label is looked for in the combo's parent, so the two must stay in the same
        // container widget.
        QCOMPARE(combo->parentWidget()->findChild<QLabel*>()->text(), QStringLiteral("LF:"));
        QCOMPARE(window.TransparencySlider()->value(), 45);
        bool sliderLabel = false;
        // The label is searched in the whole category, because only its presence matters here, not
        // its place.
        for (QLabel* l : ribbon->Category(QStringLiteral("Optionen"))->findChildren<QLabel*>()) {
            sliderLabel = sliderLabel || l->text() == QStringLiteral("Transparenz:");
        }
        QVERIFY(sliderLabel);
        QCOMPARE(window.ColorButton(725)->text(), QStringLiteral("Hintergrundfarbe"));
        QCOMPARE(window.ColorButton(726)->text(), QStringLiteral("Basisfarbe Markierung"));
        QCOMPARE(window.GetColorButtonColor(725), COLORREF(0xFFFFFF));
        // A COLORREF holds red in the lowest byte: 7818337 is 119 * 65536 + 76 * 256 + 97, that is
        // RGB(97, 76, 119), the same colour as shade 37 in colourPalettes.
        QCOMPARE(window.GetColorButtonColor(726), COLORREF(7818337));
        // An element without colour, and none at all.
        QCOMPARE(window.GetColorButtonColor(705), COLORREF(0xFFFFFF));
        // An unknown id gives -1, all bits set. A known element without a colour gives white, so
        // callers can tell the two apart.
        QCOMPARE(window.GetColorButtonColor(4711), static_cast<COLORREF>(-1));
        // A double click on a tab leaves only the tabs; a tab then opens its
        // page for one command; another double click brings the ribbon back.
        window.show();
        // The window has to be shown from here on, because isVisible() is false for every child of
        // a hidden window.
        QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
        QWidget* pages = ribbon->findChild<QWidget*>(QStringLiteral("ribbonPages"));
        QVERIFY(pages->isVisible());
        // The signal is emitted directly, so the test does not depend on the double-click timing
        // of the platform.
        emit ribbon->Tabs()->tabBarDoubleClicked(1);
        QVERIFY(ribbon->IsMinimized() && !pages->isVisible());
        // Index 2 is "Ansicht  ". While the ribbon is minimised, choosing a tab opens the pages
        // only until a command runs; the trigger below closes them again.
        ribbon->Tabs()->setCurrentIndex(2);
        QVERIFY(pages->isVisible());
        window.RibbonAction(32778)->trigger();
        QVERIFY(!pages->isVisible());
        emit ribbon->Tabs()->tabBarDoubleClicked(2);
        QVERIFY(!ribbon->IsMinimized() && pages->isVisible());
        // The application menu from the keyboard (Alt+D) and from its tab.
        window.activateWindow();
        // Some platforms or window managers do not activate a test window. The keyboard part is
        // then left out instead of failing; the click on the tab below covers the menu in any
        // case.
        if (QTest::qWaitForWindowActive(&window, 5000)) {
            QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
            QTRY_VERIFY(ribbon->ApplicationMenu()->isVisible());
            ribbon->ApplicationMenu()->close();
        }
        // Tab 0, "Datei", stands for the menu and has no page of its own. So categories count from
        // the tab after it: tab 2, chosen above, is category 1 in the check further down.
        QTest::mouseClick(ribbon->Tabs(), Qt::LeftButton, Qt::NoModifier,
                          ribbon->Tabs()->tabRect(0).center());
        QTRY_VERIFY(ribbon->ApplicationMenu()->isVisible());
        ribbon->ApplicationMenu()->close();
        // The page shown stays.
        QCOMPARE(ribbon->CurrentCategory(), 1);
        // Status bar panes.
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("pane311"))->text() == QStringLiteral("Bereich 1"));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("pane312"))->text() == QStringLiteral("Bereich 2"));
        QCOMPARE(window.findChild<QToolButton*>(QStringLiteral("standardViewButton"))->text(),
                 QStringLiteral("Std. Ansicht"));
    }

    void colourPalettes() {
        // 10 theme colours, 10 standard colours and 50 shades make up the 70 swatches counted
        // below.
        QCOMPARE(ThemeColors().size(), std::size_t(10));
        QCOMPARE(StandardColors().size(), std::size_t(10));
        const auto& shades = ThemeShades();
        QCOMPARE(shades.size(), std::size_t(50));
        // Names by the rule (row, column), and the three given values.
        const struct {
            // The index is row * 10 + column, with the columns in theme order: 37 is row 3, column
            // 7 (Purple, Accent 4) and 49 is row 4, column 9 (Orange, Accent 6).
            int index;
            const char* name;
            COLORREF colour;
        } cases[] = {
            {0, "White, Background 1, Darker 5%", RGB(242, 242, 242)},
            {37, "Purple, Accent 4, Darker 25%", RGB(97, 76, 119)},
            {49, "Orange, Accent 6, Darker 50%", RGB(126, 77, 42)},
            {1, "Black, Text 1, Lighter 50%", 0},
            {13, "Dark Blue, Text 2, Lighter 60%", 0},
            {22, "Tan, Background 2, Darker 35%", 0},
            {42, "Tan, Background 2, Darker 90%", 0},
        };
        for (const auto& c : cases) {
            QCOMPARE(QString::fromStdString(shades[static_cast<std::size_t>(c.index)].Name),
                     QString::fromUtf8(c.name));
            // A colour of 0 in the table means that only the name is compared, so a shade that
            // really is black could not be checked this way.
            if (c.colour != 0) {
                QCOMPARE(shades[static_cast<std::size_t>(c.index)].Color, c.colour);
            }
        }
        // Each swatch of a button names its colour; the shades are distinct.
        CColorButton button(726, QStringLiteral("Basisfarbe Markierung"), 7818337);
        const auto swatches = button.Palette()->findChildren<QToolButton*>(QStringLiteral("swatch"));
        QCOMPARE(swatches.size(), 70);
        // The set drops duplicates, so 70 entries prove that no two swatches share a name. Other
        // tests rely on this when they find a swatch by its tooltip.
        std::set<QString> tips;
        for (QToolButton* s : swatches) {
            QVERIFY(!s->toolTip().isEmpty());
            tips.insert(s->toolTip());
        }
        QCOMPARE(tips.size(), std::size_t(70));
        QVERIFY(button.Palette()->findChild<QPushButton*>(QStringLiteral("otherColors")) != nullptr);
        QCOMPARE(button.Palette()->findChild<QPushButton*>(QStringLiteral("otherColors"))->text(),
                 QStringLiteral("&Weitere Farben..."));
    }

    void loadCaseListChangesPicture() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        // The sample is built as plain data and reaches the window only through the file, so the
        // load cases pass through writing and reading as well.
        QVERIFY(BuildSample("office", model));
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "office")));
        QComboBox* combo = window.LoadCaseCombo();
        // One item per load case, in the order first met.
        std::vector<long> cases;
        for (const CHorLoadData& h : model.VecHorLoadData()) {
            // Several loads can share one load case, and only the first counts: numbers 3, 3, 1, 3
            // would give the list 3, 1. A sorted set would give 1, 3 and no longer match the box.
            if (std::find(cases.begin(), cases.end(), static_cast<long>(h.LCNum())) == cases.end()) {
                cases.push_back(static_cast<long>(h.LCNum()));
            }
        }
        // The steps below use cases[1] and need a second load case to switch to.
        QVERIFY(cases.size() >= 2);
        QCOMPARE(combo->count(), static_cast<int>(cases.size()));
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(window.DocView().LoadCase(), cases[0]);
        // Taken before the list is opened, as the picture of the first load case to compare with.
        const QImage first = Frame(window);

        // The highlighted item of the open list is shown at once.
        window.Ribbon()->ShowCategory(0);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // Stands for moving the mouse over the second entry. Only the view follows; the box keeps
        // index 0, which is what closing the list without a choice goes back to.
        emit combo->highlighted(1);
        QCOMPARE(window.DocView().LoadCase(), cases[1]);
        const QImage second = Frame(window);
        const CImageDifference d = CompareImages(first, second, 24);
        // Only the load drawing changes between the two pictures, so a small share is enough: more
        // than 0.2 % of the pixels must differ.
        QVERIFY2(d.ShareAbove > 0.002, qPrintable(QString::number(d.ShareAbove)));
        // Closed without a choice: back on the box's load case.
        combo->hidePopup();
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(window.DocView().LoadCase(), cases[0]);
        // Chosen: view and box agree.
        combo->setCurrentIndex(1);
        QCOMPARE(window.DocView().LoadCase(), cases[1]);
    }

    void colourButtonsAndSlider() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        QVERIFY(BuildSample("school", model));
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "school")));
        CGrfView& view = window.View();
        // After the load the slider and the mark colour show the renderer's.
        QCOMPARE(window.TransparencySlider()->value(),
                 std::min(static_cast<int>(view.GetMarkTransparency()), kMaxMarkTransparency));
        // The button must take its colour from the view once a model is open, not keep the one the
        // new window started with.
        QCOMPARE(window.GetColorButtonColor(726), view.GetMarkColor());

        // A theme colour on the background button.
        CColorButton* background = window.ColorButton(725);
        QToolButton* dark = nullptr;
        // The swatch is found by its tooltip, which is unique within a palette.
        for (QToolButton* s : background->Palette()->findChildren<QToolButton*>(QStringLiteral("swatch"))) {
            if (s->toolTip() == QStringLiteral("Dark Blue, Text 2")) {
                dark = s;
            }
        }
        QVERIFY(dark != nullptr);
        dark->click();
        // One click must reach both places, the view that draws and the button that shows the
        // colour.
        QCOMPARE(view.BackgroundColor(), RGB(31, 73, 125));
        QCOMPARE(window.GetColorButtonColor(725), RGB(31, 73, 125));
        const QImage blue = Frame(window);
        // Pixel (2, 2) lies in the corner, away from the building. RGB() and qRgb() order the
        // bytes differently, so the picture is compared with qRgb; the mask drops the alpha byte.
        QCOMPARE(QColor(blue.pixel(2, 2)).rgb() & 0xFFFFFF, qRgb(31, 73, 125) & 0xFFFFFF);
        // "Automatisch" gives white back.
        background->Palette()->findChild<QPushButton*>(QStringLiteral("automatic"))->click();
        // White alone would not show that the button is back in its automatic state, since white
        // can also be picked as a colour.
        QVERIFY(background->IsAutomatic());
        QCOMPARE(view.BackgroundColor(), COLORREF(0xFFFFFF));

        // A standard colour on the mark button.
        CColorButton* mark = window.ColorButton(726);
        for (QToolButton* s : mark->Palette()->findChildren<QToolButton*>(QStringLiteral("swatch"))) {
            if (s->toolTip() == QStringLiteral("Light Green")) {
                s->click();
            }
        }
        // Would also fail if no swatch had the wanted name, because then nothing is clicked and
        // the mark keeps its former colour.
        QCOMPARE(view.GetMarkColor(), RGB(138, 207, 87));

        // The slider: 100 goes back to 87, alpha 0.13.
        window.TransparencySlider()->setValue(100);
        // The limit acts on the slider itself, so box and renderer agree: the slider shows 87 and
        // the mark keeps an alpha of 1 - 0.87 = 0.13, never fully invisible.
        QCOMPARE(window.TransparencySlider()->value(), 87);
        QVERIFY(std::abs(view.Renderer().MarkColor().Alpha() - 0.13) < 1e-6);
        // Below the limit the value is kept as set: 30 gives 1 - 30 / 100 = 0.70.
        window.TransparencySlider()->setValue(30);
        QVERIFY(std::abs(view.Renderer().MarkColor().Alpha() - 0.70) < 1e-6);
        QCOMPARE(window.TransparencySlider()->value(), 30);
    }

    void buildingWithoutLoads() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        QVERIFY(BuildSample("office", model));
        // Cleared before writing, so the file itself holds no loads and the window meets the case
        // as it would with a real building.
        model.VecHorLoadData().clear();
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "ohneLasten")));
        // Brings the enabled and checked states up to date now, so the checks do not depend on
        // when the window would do it by itself.
        window.UpdateRibbon();
        QVERIFY(!window.DocView().HasLoadCases());
        // The commands that show loads, 32790 and 32815, need a load case. The size commands 32794
        // and 32796 below stay enabled without one.
        QVERIFY(!window.RibbonAction(32790)->isEnabled());
        QVERIFY(!window.RibbonAction(32815)->isEnabled());
        QVERIFY(window.RibbonAction(32794)->isEnabled());
        QVERIFY(window.RibbonAction(32796)->isEnabled());
        QCOMPARE(window.LoadCaseCombo()->count(), 1);
        QCOMPARE(window.LoadCaseCombo()->currentText(), QStringLiteral("kein Lastfall vorhanden"));
        // "Wind" does nothing then.
        const bool stripes = window.View().State().IsActiv_WindStripe();
        // Runs the command past the disabled action, so this checks that the command itself does
        // nothing without loads, not just that the button is grey.
        window.RunRibbonCommand(32815);
        QCOMPARE(window.View().State().IsActiv_WindStripe(), stripes);
    }

    void windSetsBothSwitches() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        QVERIFY(BuildSample("office", model));
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "office")));
        CStateUnit& s = window.View().State();
        // Opposite switches, as the view's own commands can leave them.
        s.SetActiv_WindPressure(true);
        // Pressure on and stripes off: the button has one mark for two switches and counts as
        // checked only when both are on.
        s.SetActiv_WindStripe(false);
        window.UpdateRibbon();
        QVERIFY(window.RibbonAction(32815)->isEnabled());
        QVERIFY(!window.RibbonAction(32815)->isChecked());
        // Sets both switches to the same new state. Toggling each for itself would turn pressure
        // off and stripes on and leave them opposite for good.
        window.RunRibbonCommand(32815);
        QVERIFY(s.IsActiv_WindStripe() && s.IsActiv_WindPressure());
        QVERIFY(window.RibbonAction(32815)->isChecked());
        // From both on, the second run turns both off.
        window.RunRibbonCommand(32815);
        QVERIFY(!s.IsActiv_WindStripe() && !s.IsActiv_WindPressure());
    }

    void centresModelPutsBackHideChoices() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        QVERIFY(BuildSample("office", model));
        // The command for the centres model is expected to be enabled below, so the sample must
        // really hold centres.
        QVERIFY(!model.VecFMSCentres().empty());
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "office")));
        window.UpdateRibbon();
        QVERIFY(window.RibbonAction(32797)->isEnabled());
        CStateUnit& s = window.View().State();
        // A wall the user hid.
        CGLDrawDataEx& shown = window.Model();
        QVERIFY(!shown.PierData().empty());
        // A copy, so floor and pier number stay valid whatever happens to the model's list
        // afterwards.
        const CGLPierData wall = shown.PierData().front();
        QVERIFY(shown.SetVisibilityPier(wall.GetFloorNumber(), wall.GetPierNumber(), false));
        // A copy of the list of hidden walls with the user's choice in it. The centres model hides
        // all walls for a time and must not leave its traces here.
        const auto hidden = shown.VecHidePier();
        window.RunRibbonCommand(32797);
        QVERIFY(s.MSCentres());
        QVERIFY(!s.Beams() && !s.Walls());
        QVERIFY(window.RibbonAction(32797)->isChecked());
        // The second run leaves the centres model. Beams, walls and columns are shown again, while
        // the wall the user hid has to stay in the hide list.
        window.RunRibbonCommand(32797);
        QVERIFY(!s.MSCentres());
        QVERIFY(s.Beams() && s.Walls() && s.Columns());
        QCOMPARE(shown.VecHidePier(), hidden);
    }

    // With the tree: on and off, every box in the state of "Beams"; a wall
    // the user hid in the tree stays hidden and unchecked afterwards.
    void centresModelAndTree() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        QVERIFY(BuildSample("office", model));
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "office")));
        CWorkspaceBar* pane = window.Workspace();
        // The loops below would pass on an empty tree, so it is first made sure that the tree is
        // filled.
        QVERIFY(pane->ItemCount() > 10);
        const CStateUnit& s = window.View().State();
        // Looks at enabled rows only; a disabled row may have any state. Used for the checked
        // state, when the whole building is shown.
        const auto boxesAre = [&](ETreeCheck state) {
            for (int i = 0; i < pane->ItemCount(); ++i) {
                if (pane->TreeModel().Item(i).Enabled && pane->CheckState(i) != state) {
                    return false;
                }
            }
            return true;
        };
        window.RunRibbonCommand(32797);
        QVERIFY(s.MSCentres() && !s.Beams());
        // Storeys without any group keep their box; the others follow.
        for (int i = 0; i < pane->ItemCount(); ++i) {
            // Only elements and groups are checked here. boxesAre would be too strict, because a
            // storey without groups stays checked.
            const CWorkspaceTreeItem& item = pane->TreeModel().Item(i);
            if (item.IsElement() || item.IsGroup()) {
                QCOMPARE(pane->CheckState(i), ETreeCheck::Unchecked);
            }
        }
        window.RunRibbonCommand(32797);
        QVERIFY(!s.MSCentres() && s.Beams());
        QVERIFY(boxesAre(ETreeCheck::Checked));

        // The user hides a wall through the tree.
        CGLDrawDataEx& shown = window.Model();
        const CGLPierData wall = shown.PierData().front();
        const int item =
            pane->TreeModel().FindElement(ETreeGroup::Walls, wall.GetFloorNumber(), wall.GetPierNumber());
        // A negative index means that the wall has no row in the tree; the checks below use the
        // index directly.
        QVERIFY(item >= 0);
        QVERIFY(shown.SetVisibilityPier(wall.GetFloorNumber(), wall.GetPierNumber(), false));
        // SetVisibilityPier changes only the model. The tree shows the change after this call, so
        // model and boxes have to be brought together by hand.
        pane->SyncChecksFromModel();
        QCOMPARE(pane->CheckState(item), ETreeCheck::Unchecked);
        const auto hidden = shown.VecHidePier();
        // On and off again. The pair must cancel out, both in the model's hide list and in the
        // boxes of the tree.
        window.RunRibbonCommand(32797);
        window.RunRibbonCommand(32797);
        QCOMPARE(shown.VecHidePier(), hidden);
        QCOMPARE(pane->CheckState(item), ETreeCheck::Unchecked);
        // One unchecked wall among checked ones puts its group in the state between the two.
        QCOMPARE(pane->CheckState(pane->TreeModel().Item(item).Parent), ETreeCheck::Partial);
    }

    void workspacePane() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        QVERIFY(BuildSample("residential", model));
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "haus")));
        QDockWidget* pane = window.WorkspacePane();
        QVERIFY(pane != nullptr);
        QCOMPARE(pane->windowTitle(), QStringLiteral("Sichtbarkeit der Objekte"));
        // WorkspaceShown() is what the window intends, isVisible() what is on the screen. The
        // screen can lag behind, hence the QTRY checks on the pane.
        QVERIFY(window.WorkspaceShown());
        QTRY_VERIFY(pane->isVisible());
        QVERIFY(window.RibbonAction(32781)->isChecked());
        // The ribbon's "Workspace" hides it and shows it again.
        window.RunRibbonCommand(32781);
        QVERIFY(!pane->isVisible());
        QVERIFY(!window.RibbonAction(32781)->isChecked());
        window.RunRibbonCommand(32781);
        QTRY_VERIFY(pane->isVisible());
        // Closed with its own button: the mark goes.
        auto* closeButton = pane->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
        // Qt gives the close button of a dock widget's own title bar this object name. A title bar
        // widget set by the program would not have it.
        QVERIFY(closeButton != nullptr && closeButton->isVisible());
        QTest::mouseClick(closeButton, Qt::LeftButton);
        // Nothing here calls UpdateRibbon: closing the pane must by itself clear the mark in the
        // ribbon.
        QTRY_VERIFY(!window.WorkspaceShown());
        QVERIFY(!window.RibbonAction(32781)->isChecked());
        // Shown again before the next model, so that the hidden pane below is the work of the
        // one-storey building and not left over from the close button.
        window.RunRibbonCommand(32781);
        QTRY_VERIFY(pane->isVisible());

        // A building of one storey: no pane.
        model.SetFloorUpper(model.FloorLower());
        // The storey data is cut to one entry to go with the single storey set above.
        model.FloorParam().resize(1);
        // Opened in the same window, so this also covers the change from a building with a pane to
        // one without.
        QVERIFY(window.OpenModel(WriteModel(dir, model, "flach")));
        QVERIFY(!window.WorkspaceShown());
        QVERIFY(!pane->isVisible());
        QVERIFY(!window.RibbonAction(32781)->isChecked());
    }

    void visualStylesAreStored() {
        {
            // The blocks end the first window before the second is created, so the second can know
            // the look only from the stored setting.
            CMainFrame window;
            // 218 is the look when nothing is stored. That holds because main switches to a
            // private settings folder and no earlier slot changes the look.
            QCOMPARE(window.ApplicationLook(), 218u);
            QVERIFY(window.RibbonAction(218)->isChecked());
            window.RunRibbonCommand(216);
            QCOMPARE(window.ApplicationLook(), 216u);
            QVERIFY(window.RibbonAction(216)->isChecked());
            // The looks exclude each other: choosing one takes the mark from the one before.
            QVERIFY(!window.RibbonAction(218)->isChecked());
            // Black: a dark window.
            QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
            // Read while the window still exists: the choice is stored when the command runs, not
            // when the window closes.
            QCOMPARE(ReadAppSetting(QStringLiteral("ApplicationLook")).toUInt(), 216u);
            // 205 switches to another Qt style, not just to other colours. It is left in force, so
            // the next window has a stored look that is not the default.
            window.RunRibbonCommand(205);
            QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
        }
        {
            // The next window starts in the stored look.
            CMainFrame window;
            QCOMPARE(window.ApplicationLook(), 205u);
            // Puts the default look back, for the checks below and for the slot that follows,
            // since style and setting outlive the window.
            window.RunRibbonCommand(218);
        }
        QCOMPARE(ReadAppSetting(QStringLiteral("ApplicationLook")).toUInt(), 218u);
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    }

    // One right click opens one menu, the view's; the menu key opens it too.
    void rightClickOpensOneMenu() {
        QTemporaryDir dir;
        CGLDrawDataEx model;
        QVERIFY(BuildSample("office", model));
        CMainFrame window;
        QVERIFY(ShowWith(window, WriteModel(dir, model, "office")));
        int menus = 0;
        QStringList first;
        QTimer closer;
        // A menu may run its own event loop, and then the call that opened it returns only when
        // the menu closes. The timer also fires inside that loop, so it can count the menu, note
        // its texts and close it.
        closer.setInterval(20);
        QWidget* last = nullptr;
        connect(&closer, &QTimer::timeout, [&] {
            // A popup can still be the active one on the next tick, 20 ms later. Comparing with
            // last keeps it from being counted twice.
            if (QWidget* w = QApplication::activePopupWidget(); w != nullptr && w != last) {
                last = w;
                ++menus;
                // Only the texts of the first menu are kept; they show that it is the view's menu.
                if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && first.isEmpty()) {
                    first = MenuTexts(m);
                }
                w->close();
            }
        });
        closer.start();
        QWidget* view = window.ViewWidget();
        // Pressed and released at the same point, so it is a click and not a drag.
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        // 300 ms are about 15 ticks of the timer, time enough for a second menu to turn up and be
        // counted.
        QTest::qWait(300);
        QCOMPARE(menus, 1);
        QVERIFY(first.contains(QStringLiteral("&Sichtbarkeit")));
        // The keyboard's menu key (as the context-menu event it makes).
        last = nullptr;
        // last and first are both reset: the view may show the same menu object again, which would
        // otherwise be passed over, and the texts are to come from this menu. The count goes on
        // from 1.
        first.clear();
        // The event is built by hand and marked as coming from the keyboard; the reason is what
        // tells it from the mouse event further down.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10), view->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(view, &key);
        QTest::qWait(300);
        QCOMPARE(menus, 2);
        QVERIFY(first.contains(QStringLiteral("&Sichtbarkeit")));
        // A mouse context-menu event opens nothing more.
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(10, 10), view->mapToGlobal(QPoint(10, 10)));
        // A platform may send this event in addition to press and release. The right click has
        // already opened its menu, so the view must ignore it and the count stays at 2.
        QApplication::sendEvent(view, &mouse);
        QTest::qWait(200);
        QCOMPARE(menus, 2);
    }
};

// The private settings folder matters most to visualStylesAreStored, which expects no stored look
// at its start and writes its own. It is set, like the surface format, before the QApplication is
// created. The numeric locale is set afterwards, as on Unix QApplication applies the locale of the
// environment and would undo an earlier call.
int main(int argc, char* argv[]) {
    CQtViewWidget::PrepareSurfaceFormat();
    UsePrivateSettingsFolder();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestGuiRibbon test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_gui_ribbon.moc"
