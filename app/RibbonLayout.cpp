// The main frame's ribbon: the application menu "Datei", the categories
// "Startseite", "Ansicht  ", "Optionen" and "Animation" with their panels,
// the elements added in code (horizontal loads, colour buttons, the mark
// transparency slider), and "Extras" with the view commands that have no
// place in the other categories, so every command stays one click away.
#include "app/ColorButton.h"
#include "app/MainFrame.h"
#include "app/Ribbon.h"

#include "entry/DIDidiVOEntry.h"
#include "qt/QtIcons.h"
#include "qt/QtOutput.h"
#include "qt/QtViewCommands.h"
#include "qt/QtViewWidget.h"
#include "view/ViewCommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace {

// The icon of a ribbon element: the 16-pixel picture, and doubled pixel for
// pixel for the large buttons, so it stays sharp.
QIcon RibbonIcon(UINT iconId) {
    const QIcon small = ViewIcon(iconId);
    // Without a picture the caller gets a null icon, and MakeRibbonAction then leaves the action
    // without one.
    if (small.isNull()) {
        return {};
    }
    const QPixmap p = small.pixmap(16, 16);
    QIcon icon;
    icon.addPixmap(p);
    icon.addPixmap(p.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}

// The icon of each ribbon id (the view's pictures where the command is the
// same, pictures of their own for the others).
UINT IconOf(UINT ribbonId) {
    // Only ids that borrow another picture need a case; an id not listed is looked up under its
    // own number.
    switch (ribbonId) {
    case kRibFrontView:
        return kCmdFrontView;
    case kRibSideView:
        return kCmdSideView;
    case kRibPlanView:
        return kCmdPlanView;
    case kRibStartView:
        return 2816;
    case kRibZoom:
        return kCmdZoom;
    case kRibZoomReset:
        return kCmdZoomReset;
    case kRibCameraFly:
        return kCmdCameraFly;
    case kRibRotation:
        return kCmdRotation;
    case kRibHorLoads:
        return kCmdHorLoads;
    case kRibHorLoadsText:
        return kCmdHorLoadsText;
    case kRibTextUp:
        return kCmdTextUp;
    case kRibTextDown:
        return kCmdTextDown;
    case kRibSpotElevation:
        return kCmdSpotElevation;
    case kRibWind:
        return kCmdWindStripe;
    case kRibCentres:
        return kCmdMSCentres;
    case kRibPrint:
        return kCmdPrint;
    case kRibPrintPreview:
        return kCmdPrintPreview;
    default:
        return ribbonId;
    }
}

} // namespace

// Makes an action owned by the frame and stores it by id; a second call with the same id would
// replace the stored entry while the first action lives on. iconId 0 means the picture chosen by
// IconOf. The id goes into the action's data, from which the ribbon's buttons and check boxes form
// their object names, so it is set before the action is handed out.
QAction* CMainFrame::MakeRibbonAction(UINT id, const QString& text, UINT iconId) {
    auto* action = new QAction(text, this);
    action->setData(static_cast<uint>(id));
    action->setObjectName(QStringLiteral("ribbonAction%1").arg(id));
    const QIcon icon = RibbonIcon(iconId != 0 ? iconId : IconOf(id));
    if (!icon.isNull()) {
        action->setIcon(icon);
    }
    // Whatever carries the action, be it button, menu entry or shortcut, ends in RunRibbonCommand
    // with this id.
    connect(action, &QAction::triggered, this, [this, id] { RunRibbonCommand(id); });
    m_ribbonActions[id] = action;
    return action;
}

QAction* CMainFrame::RibbonAction(UINT id) const {
    const auto it = m_ribbonActions.find(id);
    return it != m_ribbonActions.end() ? it->second : nullptr;
}

// The order of the steps matters. m_view must exist, since m_commands is built on it, and
// m_commands must exist before the application menu and Extras take actions from it. The menu is
// set before the first category so that it becomes tab 0. AddLoadElements and AddColorButtons look
// up categories and panels by name, so they run after those are made.
void CMainFrame::CreateRibbon() {
    m_ribbon = new CRibbonBar(this);
    setMenuWidget(m_ribbon);
    m_commands = new CQtViewCommands(m_view, this);
    const auto large = [this](CRibbonPanel* panel, UINT id, const QString& text) {
        m_ribbon->RegisterElement(id, panel->AddLargeButton(MakeRibbonAction(id, text)));
    };
    const auto check = [this](CRibbonPanel* panel, UINT id, const QString& text) {
        QAction* a = MakeRibbonAction(id, text);
        a->setCheckable(true);
        m_ribbon->RegisterElement(id, panel->AddCheckBox(a));
    };

    m_ribbon->SetApplicationMenu(QStringLiteral("Datei"), CreateApplicationMenu());

    CRibbonCategory* home = m_ribbon->AddCategory(Res(138));
    CRibbonPanel* equipment = home->AddPanel(Res(140));
    check(equipment, kRibStatusBar, QStringLiteral("Statusleiste"));
    check(equipment, kRibWorkspace, QStringLiteral("Workspace"));

    CRibbonCategory* view = m_ribbon->AddCategory(Res(143));
    CRibbonPanel* standard = view->AddPanel(Res(144));
    large(standard, kRibFrontView, QStringLiteral("Vorderansicht"));
    large(standard, kRibSideView, QStringLiteral("Seitenansicht"));
    large(standard, kRibPlanView, QStringLiteral("Draufsicht"));
    large(standard, kRibStartView, QStringLiteral("Startansicht"));
    CRibbonPanel* zoom = view->AddPanel(Res(145));
    large(zoom, kRibZoom, QStringLiteral("Zoom aktivieren"));
    large(zoom, kRibZoomReset, QStringLiteral("Zoom zurücksetzen"));

    CRibbonCategory* options = m_ribbon->AddCategory(QStringLiteral("Optionen"));
    CRibbonPanel* global = options->AddPanel(QStringLiteral("Sichtbarkeit global"));
    check(global, kRibPlt, QStringLiteral("Platten"));
    check(global, kRibPltFill, QStringLiteral("Füllung Plattenbereich"));
    check(global, kRibWalls, QStringLiteral("Wände (Wandpfeiler)"));
    check(global, kRibBeams, QStringLiteral("Unterzüge / Überzüge"));
    check(global, kRibColumns, QStringLiteral("Stützen"));
    check(global, kRibBasement, QStringLiteral("Fundament"));
    check(global, kRibJoints, QStringLiteral("Plattengelenke"));
    check(global, kRibKoord, QStringLiteral("Koord. Achsen"));
    check(global, kRibSpotElevations, QStringLiteral("Höhenkoten"));
    // Left empty here; AddColorButtons finds the panel by this title and puts the colour button
    // in. Making it at this point fixes its place between its neighbours.
    options->AddPanel(QStringLiteral("Hintergrund"));
    CRibbonPanel* marks = options->AddPanel(QStringLiteral("Markierungen"));
    check(marks, kRibMarkWalls, QStringLiteral("nichttragene Wände"));
    check(marks, kRibMarkColumns, QStringLiteral("nichttragene Stützen"));
    check(marks, kRibMarkParapets, QStringLiteral("nichttragene Brüstungen"));
    // What AddColorButtons adds later starts a new column behind this line.
    marks->AddSeparator();

    CRibbonCategory* animation = m_ribbon->AddCategory(Res(151));
    CRibbonPanel* standardAnimation = animation->AddPanel(Res(152));
    large(standardAnimation, kRibCameraFly, QStringLiteral("Kameraflug"));
    large(standardAnimation, kRibRotation, QStringLiteral("Rotation"));

    AddLoadElements();
    AddColorButtons();
    AddExtrasCategory();
    m_ribbon->ShowCategory(0);

    // Check marks and greyed elements follow the view a few times a second,
    // as a frame's idle update does, and at once after each command.
    m_idle = new QTimer(this);
    m_idle->setInterval(250);
    connect(m_idle, &QTimer::timeout, this, &CMainFrame::UpdateRibbon);
    m_idle->start();
}

// Builds the menu and returns it for SetApplicationMenu. Entries with a shortcut are added to the
// frame as well: Qt matches a shortcut through the widgets its action belongs to, and this menu is
// a popup outside any menu bar, so it is the frame that makes the keys work while the menu is
// closed.
QMenu* CMainFrame::CreateApplicationMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("applicationMenu"));
    QAction* fresh = MakeRibbonAction(kRibFileNew, QStringLiteral("&Neu"));
    fresh->setShortcut(QKeySequence::New);
    addAction(fresh);
    menu->addAction(fresh);
    QAction* open = MakeRibbonAction(kRibFileOpen, QStringLiteral("Öff&nen..."));
    open->setShortcut(QKeySequence::Open);
    // Works whichever window of the program is active; the other shortcuts here keep Qt's default
    // and need this window to be active.
    open->setShortcutContext(Qt::ApplicationShortcut);
    addAction(open);
    menu->addAction(open);
    QAction* save = MakeRibbonAction(kRibFileSave, QStringLiteral("&Speichern"));
    save->setShortcut(QKeySequence::Save);
    addAction(save);
    menu->addAction(save);
    QAction* saveAs = MakeRibbonAction(kRibFileSaveAs, QStringLiteral("Speichern &unter..."));
    saveAs->setShortcut(QKeySequence::SaveAs);
    addAction(saveAs);
    menu->addAction(saveAs);
    QMenu* recent = menu->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    recent->setObjectName(QStringLiteral("recentFiles"));
    // Filled when it opens: another window of the program may have added one.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentMenu(recent); });
    menu->addSeparator();
    QMenu* print = menu->addMenu(RibbonIcon(kCmdPrint), QStringLiteral("Drucken"));
    QAction* printNow = MakeRibbonAction(kRibPrint, QStringLiteral("Drucken"));
    printNow->setShortcut(QKeySequence::Print);
    addAction(printNow);
    print->addAction(printNow);
    // The picture is passed in because IconOf has no case for kRibQuickPrint and would look under
    // the id itself.
    print->addAction(MakeRibbonAction(kRibQuickPrint, QStringLiteral("Schnelldruc&k"), kCmdPrint));
    print->addAction(MakeRibbonAction(kRibPrintPreview, QStringLiteral("&Seitenansicht")));
    print->addAction(MakeRibbonAction(kRibPrintSetup, QStringLiteral("Dr&uckeinrichtung")));

    // The picture and the drawings as files.
    QMenu* output = menu->addMenu(QStringLiteral("E&xportieren"));
    output->setObjectName(QStringLiteral("exportMenu"));
    // Taken from m_commands instead of being made here, which is why m_commands has to exist
    // before this menu.
    output->addAction(m_commands->Action(kCmdBitmapFile));
    output->addAction(QStringLiteral("Metadatei (*.emf)..."), this, [this] {
        if (GetCurrentEntry() != nullptr) {
            View().OnExportEMF();
        }
    });
    output->addAction(QStringLiteral("Als Vektorzeichnung exportieren..."), this, [this] {
        if (GetCurrentEntry() == nullptr) {
            return;
        }
        // Static, so the options last until the program ends and the next export starts from the
        // same object, in whichever main frame it is called.
        static CVectorDrawingOptions options;
        QString path;
        if (!RunVectorDrawingDialog(this, options, path)) {
            return;
        }
        std::string message;
        const bool ok = View().ExportVectorDrawing(options, QFile::encodeName(path).toStdString(), &message);
        // A message can come with success too; ok then chooses between the two box types.
        if (!message.empty()) {
            m_view->MessageBox(message, {}, ok ? 0x30 : 0x10);
        }
    });
    menu->addSeparator();

    // The visual styles: the ribbon's five first, then the six older ones.
    QMenu* looks = menu->addMenu(QStringLiteral("&Anwendungsdarstellung"));
    looks->setObjectName(QStringLiteral("looksMenu"));
    m_looks = new QActionGroup(this);
    m_looks->setExclusive(true);
    // All eleven styles join one exclusive group, so checking one clears the others, also across
    // the separator.
    const auto look = [this, looks](UINT id, const QString& text) {
        QAction* a = MakeRibbonAction(id, text);
        a->setCheckable(true);
        m_looks->addAction(a);
        looks->addAction(a);
    };
    look(215, Res(161));
    look(216, Res(162));
    look(217, Res(163));
    look(218, Res(164));
    look(219, Res(165));
    looks->addSeparator();
    look(205, QStringLiteral("&Klassisch"));
    look(206, QStringLiteral("&Flach"));
    look(207, QStringLiteral("Flach mit &Registerkarten"));
    look(208, QStringLiteral("&Warmgrau"));
    look(209, QStringLiteral("Klassisch &blaugrau"));
    look(210, QStringLiteral("&Hell"));
    menu->addSeparator();
    menu->addAction(MakeRibbonAction(kRibAbout, QStringLiteral("&Info über Korvane...")));
    QAction* quit = MakeRibbonAction(kRibExit, QStringLiteral("&Beenden"));
    quit->setShortcut(QKeySequence::Quit);
    addAction(quit);
    menu->addAction(quit);
    // Brings marks and greyed entries up to date as the menu opens, instead of waiting for the
    // timer.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRibbon);
    return menu;
}

// Adds the load, text and centre panels behind the one CreateRibbon gave the first category. The
// category is found by its name, so the string number 138 has to stay the same in both functions.
void CMainFrame::AddLoadElements() {
    CRibbonCategory* home = m_ribbon->Category(Res(138));
    CRibbonPanel* loads = home->AddPanel(Res(718));
    QAction* onOff = MakeRibbonAction(kRibHorLoads, Res(719));
    onOff->setToolTip(QStringLiteral("H-Belastung ein/aus"));
    m_ribbon->RegisterElement(kRibHorLoads, loads->AddLargeButton(onOff));

    // Row, label and box need no parent here: the layout gives the other two to row, and AddWidget
    // gives row to the panel.
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(2, 0, 2, 0);
    rowLayout->addWidget(new QLabel(Res(717)));
    m_loadCases = new CRibbonComboBox;
    m_loadCases->setObjectName(QStringLiteral("ribbon308"));
    m_loadCases->setFixedWidth(135);
    // About 300 pixels of list.
    m_loadCases->setMaxVisibleItems(std::max(1, 300 / std::max(1, m_loadCases->fontMetrics().height() + 4)));
    // Filled before the signals are connected, since the first item of an empty box already
    // changes the current index. The entry carries -1 as its data.
    m_loadCases->addItem(Res(720), -1);
    m_loadCases->setCurrentIndex(0);
    rowLayout->addWidget(m_loadCases);
    loads->AddWidget(row);
    // The box itself is registered, not the row around it, so Element(kRibLoadCase) gives the
    // combo box.
    m_ribbon->RegisterElement(kRibLoadCase, m_loadCases);
    // Moving through the open list reports each highlighted entry; popupClosed follows whether or
    // not one was chosen, so the preview can be settled there.
    connect(m_loadCases, &QComboBox::highlighted, this, &CMainFrame::OnLoadCaseHighlighted);
    connect(m_loadCases, &CRibbonComboBox::popupClosed, this, &CMainFrame::OnLoadCaseListClosed);
    // Arrow keys on the closed box choose too: view and box agree.
    connect(m_loadCases, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loadCases->view()->isVisible()) {
            OnLoadCaseListClosed();
        }
    });

    QAction* text = MakeRibbonAction(kRibHorLoadsText, Res(719));
    text->setToolTip(QStringLiteral("Beschriftung der H-Belastung ein/aus"));
    m_ribbon->RegisterElement(kRibHorLoadsText, loads->AddSmallButton(text));
    QAction* wind = MakeRibbonAction(kRibWind, Res(59396));
    wind->setToolTip(QStringLiteral("Winddruck und Windangriffsflächen ein/aus"));
    m_ribbon->RegisterElement(kRibWind, loads->AddSmallButton(wind));

    CRibbonPanel* general = home->AddPanel(Res(59395));
    QAction* up = MakeRibbonAction(kRibTextUp, Res(721));
    up->setToolTip(QStringLiteral("Beschriftung größer"));
    m_ribbon->RegisterElement(kRibTextUp, general->AddSmallButton(up));
    QAction* down = MakeRibbonAction(kRibTextDown, Res(722));
    down->setToolTip(QStringLiteral("Beschriftung kleiner"));
    m_ribbon->RegisterElement(kRibTextDown, general->AddSmallButton(down));
    m_ribbon->RegisterElement(kRibSpotElevation,
                              general->AddSmallButton(MakeRibbonAction(kRibSpotElevation, Res(59356))));

    CRibbonPanel* centres = home->AddPanel(Res(723));
    QAction* ms = MakeRibbonAction(kRibCentres, Res(724));
    ms->setToolTip(QStringLiteral("Massen- und Steifigkeitsmittelpunkte"));
    m_ribbon->RegisterElement(kRibCentres, centres->AddLargeButton(ms));
}

// Fills the two panels CreateRibbon prepared. They are found by their titles, so category and
// panel names have to be spelled the same in both functions.
void CMainFrame::AddColorButtons() {
    CRibbonCategory* options = m_ribbon->Category(QStringLiteral("Optionen"));
    auto* background = new CColorButton(kRibBackgroundColor, Res(711), 0xFFFFFF);
    options->Panel(QStringLiteral("Hintergrund"))->AddWidget(background, true);
    m_ribbon->RegisterElement(kRibBackgroundColor, background);
    // The signal's first argument arrives as the command id, so both colour buttons can share
    // RunRibbonCommand.
    connect(background, &CColorButton::colorChosen, this, &CMainFrame::RunRibbonCommand);

    CRibbonPanel* marks = options->Panel(QStringLiteral("Markierungen"));
    auto* label = new QLabel(QStringLiteral("Transparenz:"));
    marks->AddWidget(label);
    auto* sliderRow = new QWidget;
    sliderRow->setObjectName(QStringLiteral("ribbon32826"));
    auto* layout = new QHBoxLayout(sliderRow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(QStringLiteral("transparencySlider"));
    m_slider->setRange(0, 100);
    // Set before valueChanged is connected below, so building the ribbon runs no command.
    m_slider->setValue(45);
    m_slider->setFixedWidth(100);
    m_slider->setToolTip(QStringLiteral("Transparenz der Markierung in Prozent"));
    // The slider's zoom buttons: a step of 5 each.
    const auto zoomButton = [this, layout](const QString& text, int step) {
        auto* b = new QToolButton;
        b->setText(text);
        b->setAutoRaise(true);
        b->setAutoRepeat(true);
        connect(b, &QToolButton::clicked, this,
                [this, step] { m_slider->setValue(m_slider->value() + step); });
        layout->addWidget(b);
    };
    zoomButton(QStringLiteral("−"), -5);
    layout->addWidget(m_slider);
    zoomButton(QStringLiteral("+"), 5);
    marks->AddWidget(sliderRow);
    m_ribbon->RegisterElement(kRibMarkTransparency, m_slider);
    // Only the id is passed on; the value stays in the slider. Dragging reports each change on the
    // way, not just the final position.
    connect(m_slider, &QSlider::valueChanged, this, [this] { RunRibbonCommand(kRibMarkTransparency); });

    auto* mark = new CColorButton(kRibMarkColor, Res(59397), 7818337);
    marks->AddWidget(mark, true);
    m_ribbon->RegisterElement(kRibMarkColor, mark);
    connect(mark, &CColorButton::colorChosen, this, &CMainFrame::RunRibbonCommand);
}

// Takes its view commands straight from m_commands. Their buttons are not registered by id here,
// so these calls do not make them known to Element, but Actions lists them through the panels.
void CMainFrame::AddExtrasCategory() {
    CRibbonCategory* extras = m_ribbon->AddCategory(QStringLiteral("Extras"));
    const auto add = [this](CRibbonPanel* panel, std::initializer_list<UINT> ids) {
        for (UINT id : ids) {
            // A command id without an action is passed over and leaves no gap in the column.
            if (QAction* a = m_commands->Action(id)) {
                panel->AddSmallButton(a);
            }
        }
    };
    add(extras->AddPanel(QStringLiteral("Darstellung")),
        {kCmdColSolid, kCmdWireFrame, kCmdBeamTransparency, kCmdBeamEnv, kCmdNode, kCmdBeamAxis,
         kCmdTextureWalls, kCmdHorStiffness, kCmdMarking});
    add(extras->AddPanel(QStringLiteral("Stab")),
        {kCmdSupport, kCmdSupportBigger, kCmdSupportSmaller, kCmdLenRein, kCmdBuegel});
    CRibbonPanel* more = extras->AddPanel(QStringLiteral("Weitere Ansichten"));
    add(more, {kCmdBottomView, kCmdParallel});
    // This action has no command id: it calls the view directly, and for lack of data its button
    // is named ribbon0.
    auto* isometry = new QAction(QStringLiteral("Isometrie"), this);
    isometry->setIcon(ViewIcon(kCmdStartView));
    connect(isometry, &QAction::triggered, this, [this] {
        if (GetCurrentEntry() != nullptr) {
            View().OnStartIsometryView();
            m_view->update();
        }
    });
    // Added between the two lists, so with both commands above present it takes the third row and
    // completes the first column.
    more->AddSmallButton(isometry);
    add(more, {kCmdMouseRotation, kCmdWindPressure, kCmdWindStripe, kCmdSpotElevationFloorName});
    add(extras->AddPanel(QStringLiteral("Einstellungen")),
        {kCmdCameraDialog, kCmdRotateDialog, kCmdBackground});
    m_commands->UpdateAll();
}
