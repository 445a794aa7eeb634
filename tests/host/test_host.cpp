// The entry functions, the frame loop and the ground frame in a host that
// has its own QApplication (as a Qt host has). Each case closes its frame
// from a timer that fires inside the frame loop.
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "entry/DIDidiVOEntry.h"
#include "host/GroundFrame.h"
#include "host/HostEntry.h"
#include "model/GLDrawData.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"
#include "samples/SampleBuildings.h"
#include "view/GrfView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <clocale>
#include <fstream>
#include <functional>

namespace {
// Runs fn inside the next frame loop, after ms.
void InLoop(int ms, std::function<void()> fn) {
    // The timer cannot fire until an event loop runs, so a test queues its steps first and then
    // makes the blocking start call. The steps may capture the test's locals by reference because
    // they run while that call is still on the stack.
    QTimer::singleShot(ms, qApp, std::move(fn));
}

// Gives null while no entry is current. The cast is unchecked, so it relies on the frame of an
// entry being a CGroundFrame. It follows the current entry, so after SetEntry inside a loop it no
// longer finds the frame opened by another entry.
CGroundFrame* CurrentFrame() {
    CDIDidiVOEntry* entry = GetCurrentEntry();
    return entry != nullptr ? static_cast<CGroundFrame*>(entry->getFrame()) : nullptr;
}

// Counts by type and not by visibility, so a frame that was merely hidden on closing still shows
// up as a leftover.
int LiveFrames() {
    // Frames closed but not yet deleted would be counted: let Qt finish them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CGroundFrame*>(w) != nullptr) {
            ++n;
        }
    }
    return n;
}

// The exit code of the host's own loop run now: 0 when a quit was waiting in
// the queue, 42 when none came within the time.
int RunHostLoop(int waitMs) {
    QTimer fallback;
    // The timer is local and ends with this function, so a late exit(42) cannot reach the loop of
    // a later case.
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    fallback.start(waitMs);
    return QCoreApplication::exec();
}

// loadCaseList needs a model that comes with centres and checks this before it removes them for
// one of its rows.
CGLDrawDataEx Office() {
    CGLDrawDataEx model;
    BuildSample("office", model);
    model.SetDataProjectionCenters();
    return model;
}

CHorLoadData Load(DWORD lc, const char* name) {
    CHorLoadData load;
    load.SetLCNum(lc);
    load.SetLCName(name);
    return load;
}

// User plus system time of the whole process, so work done in other threads counts too. The
// microseconds are scaled to seconds: 1 s and 500000 us give 1.5.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The command number is kept in the data of the action. Separators, hidden actions and actions
// without data are passed over, and the order of the bar is kept, so the result can be compared
// with a fixed list.
std::vector<UINT> BarCommands(QToolBar* bar) {
    std::vector<UINT> ids;
    for (QAction* a : bar->actions()) {
        if (a->isVisible() && !a->isSeparator() && a->data().isValid()) {
            ids.push_back(a->data().toUInt());
        }
    }
    return ids;
}
} // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and data row. A failed check returns early and
    // can leave the current entry pointing at a destroyed local; this clears it for the next case.
    void init() { SetEntry(nullptr); }

    // The rows 30630 and 0 expect the fallback: both are shown as 30745 with its tool bar and
    // menu. 30850 is the row with resources of its own.
    void programTypes_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("shown");
        QTest::addColumn<uint>("toolBar");
        QTest::addColumn<uint>("menu");
        QTest::newRow("30520") << 30520 << 30520 << 2701u << 2702u;
        QTest::newRow("30850") << 30850 << 30850 << 131u << 133u;
        QTest::newRow("30745") << 30745 << 30745 << 2701u << 2702u;
        QTest::newRow("30630") << 30630 << 30745 << 2701u << 2702u;
        QTest::newRow("0") << 0 << 30745 << 2701u << 2702u;
    }
    void programTypes() {
        QFETCH(int, given);
        QFETCH(int, shown);
        QFETCH(uint, toolBar);
        QFETCH(uint, menu);
        const CGLDrawDataEx model = Office();
        // The frame is gone once the start call returns, so what is to be checked is copied into
        // locals while the loop runs. The -1 makes the check fail if the steps never ran.
        int seen = -1;
        CFrameResources res;
        bool loadBar = false;
        InLoop(0, [&] {
            seen = GetCurrentEntry()->GetPrgTyp();
            CGroundFrame* frame = CurrentFrame();
            res = frame->Resources();
            loadBar = frame->LoadCaseBar() != nullptr;
            frame->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(Start_OmrixOpenGL_ex1(&model, static_cast<std::uint16_t>(given)), 1);
        QCOMPARE(seen, shown);
        QCOMPARE(res.ToolBar, toolBar);
        QCOMPARE(res.Menu, menu);
        // Only program 30745 offers the load-case bar.
        QCOMPARE(loadBar, shown == 30745);
        QCOMPARE(LiveFrames(), 0);
        QCOMPARE(RestoreFrame(), 0);
    }

    void exchangeWithoutCrossSection() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("no_cross.txt")).toStdString();
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the start function reads it.
        std::ofstream(path) << "MAT 1 1 0 0\nCROSSI 1 1 0 0 0 0 0 0 0 0 0 'R'\nNODE 1 0 0 0\nNODE 2 0 0 300\n"
                               "BEAM 1 1 1 1 2 0 0 0 0 0 6\n";
        CMessageCapture messages;
        // No closing step is queued here, because the call must return 0 without entering a frame
        // loop.
        QCOMPARE(Start_ColumnOpenGL(path), 0);
        QCOMPARE(messages.Messages().size(), std::size_t{1});
        QCOMPARE(messages.Messages()[0].text, LoadStringResource(12847));
        // Guards the comparison above: if the string could not be loaded, two empty texts would
        // also be equal.
        QVERIFY(!messages.Messages()[0].text.empty());
        QCOMPARE(LiveFrames(), 0);
        QCOMPARE(GetCurrentEntry(), nullptr);
    }

    // Only a path is passed, so the test has no say in the program type. The sample must give
    // 30410 with the frame flag set, and the title is built around the path exactly as passed.
    void frameTypeProgramKeepsItsTitle() {
        const std::string path = std::string(KORVANE_SOURCE_DIR) + "/samples/exchange/frame_free_outline.txt";
        int prg = -1;
        bool fra = false;
        QString title;
        CFrameResources res;
        InLoop(0, [&] {
            prg = GetCurrentEntry()->GetPrgTyp();
            fra = GetCurrentEntry()->EntryDataEx().IsFraPrg();
            title = CurrentFrame()->windowTitle();
            res = CurrentFrame()->Resources();
            CurrentFrame()->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(Entry_DIDidiVO(path), 1);
        QCOMPARE(prg, 30410);
        QVERIFY(fra);
        QCOMPARE(title, QStringLiteral("UML: (%1)").arg(QString::fromStdString(path)));
        QCOMPARE(res.ToolBar, 126u);
        QCOMPARE(res.Menu, 112u);
    }

    void loadCaseList_data() {
        QTest::addColumn<bool>("centres");
        QTest::newRow("without centres") << false;
        QTest::newRow("with centres") << true;
    }
    void loadCaseList() {
        QFETCH(bool, centres);
        CGLDrawDataEx model = Office();
        QVERIFY(!model.VecFMSCentres().empty());
        if (!centres) {
            model.VecFMSCentres().clear();
        }
        // Load case 3 comes twice and the numbers are unsorted. The list must keep the order of
        // first appearance and the first name of a duplicate, giving 3, 1, 2 with "LF 3" and not
        // "LF 3 wieder".
        model.VecHorLoadData() = {Load(3, "LF 3"), Load(1, "LF 1"), Load(3, "LF 3 wieder"), Load(2, "LF 2")};
        QStringList names;
        QList<qlonglong> numbers;
        long first = -1;
        long chosen = -1;
        std::vector<UINT> ids;
        InLoop(0, [&] {
            CGroundFrame* frame = CurrentFrame();
            CUserToolBar* bar = frame->LoadCaseBar();
            QComboBox* combo = bar->ComboBox();
            for (int i = 0; i < combo->count(); ++i) {
                names << combo->itemText(i);
                numbers << combo->itemData(i).toLongLong();
            }
            // Read before the selection is touched: the renderer must already show the first entry
            // of the list, load case 3.
            first = frame->View()->Renderer().HorLoadsAssist().LoadCase();
            // Index 2 is the third entry, load case 2. The renderer is read straight afterwards
            // without processing events, so the change must reach it within this call.
            combo->setCurrentIndex(2);
            chosen = frame->View()->Renderer().HorLoadsAssist().LoadCase();
            ids = BarCommands(bar);
            QCOMPARE(bar->windowTitle(), QStringLiteral("Auswahl Lastfall"));
            frame->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(Start_OmrixOpenGL(&model), 1);
        QCOMPARE(names, (QStringList{"LF 3", "LF 1", "LF 2"}));
        QCOMPARE(numbers, (QList<qlonglong>{3, 1, 2}));
        QCOMPARE(first, 3L);
        QCOMPARE(chosen, 2L);
        // The order matters as well as the set. Command 12824 is expected only when the model has
        // centres, and then as the last one.
        std::vector<UINT> expected = {12819, 12823, 12821, 12822};
        if (centres) {
            expected.push_back(12824);
        }
        QCOMPARE(ids, expected);
    }

    void comboGivesWayAtTheSide() {
        const CGLDrawDataEx model = Office();
        QList<bool> comboShown;
        QList<bool> vertical;
        InLoop(0, [&] {
            CGroundFrame* frame = CurrentFrame();
            CUserToolBar* bar = frame->LoadCaseBar();
            for (Qt::ToolBarArea area :
                 {Qt::LeftToolBarArea, Qt::TopToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea}) {
                frame->addToolBar(area, bar);
                // Moving the bar takes effect through layout and show events, so these must be
                // handled before visibility and orientation are read.
                QCoreApplication::processEvents();
                // True only if the combo box is shown and its button is not; both visible at once
                // would count as false. At the left and right the button has to take over.
                comboShown << (bar->ComboPlace()->isVisible() && !bar->ComboButton()->isVisible());
                vertical << bar->IsVertical();
            }
            frame->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(Start_OmrixOpenGL_ex2(&model), 1);
        QCOMPARE(comboShown, (QList<bool>{false, true, false, true}));
        QCOMPARE(vertical, (QList<bool>{true, false, true, false}));
    }

    void restoreFrameAndVersion() {
        const CGLDrawDataEx model = Office();
        QCoreApplication* app = QCoreApplication::instance();
        QCOMPARE(RestoreFrame(), 0);
        QCOMPARE(GetInternalVersion_DIDidiVO(), DWORD{0});
        int raised = -1;
        int restored = -1;
        // Both flags start with the opposite of the expected value, so steps that never ran cannot
        // pass.
        bool minimisedBefore = false;
        bool minimisedAfter = true;
        DWORD version = 0;
        InLoop(0, [&] {
            version = GetInternalVersion_DIDidiVO();
            raised = RestoreFrame();
            CGroundFrame* frame = CurrentFrame();
            frame->showMinimized();
            // Lets the change of window state arrive before it is read. RestoreFrame then has a
            // minimised frame to bring back and gives 1, where it gave 2 for the open one.
            QCoreApplication::processEvents();
            minimisedBefore = frame->isMinimized();
            restored = RestoreFrame();
            QCoreApplication::processEvents();
            minimisedAfter = frame->isMinimized();
            frame->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(Start_OmrixOpenGL_ex2(&model), 1);
        QCOMPARE(version, DWORD{20090618});
        QCOMPARE(raised, 2);
        QVERIFY(minimisedBefore);
        QCOMPARE(restored, 1);
        QVERIFY(!minimisedAfter);
        QCOMPARE(RestoreFrame(), 0);
        QCOMPARE(GetInternalVersion_DIDidiVO(), DWORD{0});
        // The host's application is the one used, and is still there.
        QCOMPARE(QCoreApplication::instance(), app);

        // The current entry is set back to the host's.
        CDIDidiVOEntry hosts;
        // The start call works with an entry of its own while it runs, which is why CurrentFrame
        // finds the new frame in the step below, and it must put this one back before it returns.
        SetEntry(&hosts);
        InLoop(0, [] { CurrentFrame()->OnCommand(kCmdCloseFrame); });
        QCOMPARE(Start_OmrixOpenGL_ex2(&model), 1);
        QCOMPARE(GetCurrentEntry(), &hosts);
        // The local entry is about to be destroyed, so it must not stay current.
        SetEntry(nullptr);
    }

    void quitEndsCallAndIsPostedAgain() {
        const CGLDrawDataEx model = Office();
        InLoop(0, [] { QCoreApplication::exit(0); });
        QCOMPARE(Start_OmrixOpenGL_ex2(&model), 1);
        QCOMPARE(LiveFrames(), 0);
        // Starting a loop discards an earlier exit request, so only a quit posted again into the
        // queue can end this one with 0. Otherwise the fallback gives 42 after 5 s.
        QCOMPARE(RunHostLoop(5000), 0);
    }

    void closeBoxPostsNoQuit() {
        const CGLDrawDataEx model = Office();
        InLoop(0, [] { CurrentFrame()->close(); });
        QCOMPARE(Start_OmrixOpenGL_ex2(&model), 1);
        QCOMPARE(LiveFrames(), 0);
        // Here the fallback is the expected result, so the whole wait is spent each time; 300 ms
        // keeps it short.
        QCOMPARE(RunHostLoop(300), 42);
    }

    void secondStartBringsFrameForward() {
        const CGLDrawDataEx model = Office();
        int second = -1;
        int frames = 0;
        InLoop(0, [&] {
            // Called from inside the loop of the first start. It must return 0 at once and not
            // open a frame or loop of its own, so the count stays at 1.
            second = Start_OmrixOpenGL_ex2(&model);
            frames = LiveFrames();
            CurrentFrame()->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(Start_OmrixOpenGL_ex2(&model), 1);
        QCOMPARE(second, 0);
        QCOMPARE(frames, 1);
    }

    void frameMarksTheEntryThatOpenedIt() {
        const CGLDrawDataEx model = Office();
        CDIDidiVOEntry mine;
        CDIDidiVOEntry other;
        mine.SetBuildDataPtr(&model);
        SetEntry(&mine);
        InLoop(0, [&] {
            // The frame is fetched before the current entry is switched, since CurrentFrame would
            // ask the other entry afterwards. Closing must then mark the entry that opened the
            // frame, not the one that is current.
            auto* frame = static_cast<CGroundFrame*>(mine.getFrame());
            SetEntry(&other);
            frame->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(mine.OnFrameLoop(), 1);
        QVERIFY(mine.EntryDataEx().IsFrameDestroyed());
        QCOMPARE(mine.getFrame(), nullptr);
        QVERIFY(!other.EntryDataEx().IsFrameDestroyed());
        QCOMPARE(mine.RestoreFrame(), 0);
        SetEntry(nullptr);
    }

    // Needs no frame loop: without an entry the frame has no view, tool bars or menus, and only
    // the given title is set.
    void emptyFrameWithoutEntry() {
        CGroundFrame frame(nullptr);
        QVERIFY(frame.Create("leer"));
        QCOMPARE(frame.View(), nullptr);
        QVERIFY(frame.findChildren<QToolBar*>().isEmpty());
        QVERIFY(frame.menuBar()->actions().isEmpty());
        QCOMPARE(frame.windowTitle(), QStringLiteral("leer"));
    }

    void idleFrameSleeps() {
        const CGLDrawDataEx model = Office();
        double cpu0 = 0;
        double ratio = 1;
        QElapsedTimer wall;
        // The first second is left out, so the work of opening and first drawing does not count.
        // Both timers are set before the start, which leaves about 5 s between the two readings.
        InLoop(1000, [&] {
            cpu0 = CpuSeconds();
            wall.start();
        });
        InLoop(6000, [&] {
            // Divides by the time really elapsed, as a timer may fire late.
            ratio = (CpuSeconds() - cpu0) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
            CurrentFrame()->OnCommand(kCmdCloseFrame);
        });
        QCOMPARE(Start_OmrixOpenGL_ex2(&model), 1);
        qInfo("idle CPU over 5 s with an open frame: %.4f of the wall time", ratio);
        // A share of 0.02 allows about 0.1 s of processor time in the 5 s, which a loop that polls
        // without sleeping would exceed.
        QVERIFY2(ratio < 0.02, qPrintable(QString::number(ratio)));
    }
};

int main(int argc, char* argv[]) {
    CQtViewWidget::PrepareSurfaceFormat();
    QApplication app(argc, argv);
    // Must come after the QApplication, whose constructor takes the locale from the environment on
    // Unix. A decimal comma from there would change how C functions read and write numbers.
    std::setlocale(LC_NUMERIC, "C");
    TestHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_host.moc"
