// korvane-monkey: the desktop window under a seeded random stream of clicks,
// drags, wheel turns, keys and menu commands, on each sample building in turn.
// It fails on a crash or a sanitizer report (the process dies), and on a hang:
// when the window's event loop has not come round for 10 s, it says so with
// its seed and ends the process. Dialogs, message boxes and menus it opens are
// closed again after a moment, now and then by choosing one of their items.
//   korvane-monkey [--seconds N] [--seed S] [--sample NAME]
// Without --seconds: KORVANE_MONKEY_SECONDS, else 60. The time is split evenly among the samples; the seed is
// printed first, so a failure can be replayed with --seed.
#include "app/ColorButton.h"
#include "app/MainFrame.h"
#include "app/Ribbon.h"
#include "modelfile/FileIOService.h"
#include "qt/QtMessageBox.h"
#include "qt/QtViewWidget.h"
#include "samples/SampleBuildings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<long long> g_heartbeat{0};
std::atomic<bool> g_done{false};
unsigned g_seed = 0;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs beside the GUI thread; the GUI thread's timer moves the heartbeat on.
void Watchdog() {
    while (!g_done.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const long long silent = NowMs() - g_heartbeat.load();
        if (silent > 10000 && !g_done.load()) {
            std::fprintf(stderr, "korvane-monkey: the window did not react for %lld ms (seed %u)\n", silent,
                         g_seed);
            std::fflush(stderr);
            _exit(3);
        }
    }
}

// Every action of the ribbon (its buttons and check boxes, the application
// menu and its sub-menus) but the one that ends the program.
std::vector<QAction*> Commands(CMainFrame& window) {
    std::vector<QAction*> out;
    for (QAction* a : window.Ribbon()->Actions()) {
        if (!a->text().contains(QStringLiteral("Beenden")))
            out.push_back(a);
    }
    return out;
}

class CMonkey {
public:
    CMonkey(CMainFrame& window, std::mt19937& random) : m_window(window), m_random(random) {}

    void Step() {
        QWidget* view = m_window.ViewWidget();
        const int w = std::max(1, view->width());
        const int h = std::max(1, view->height());
        const QPoint p(Uniform(0, w - 1), Uniform(0, h - 1));
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
        static const Qt::KeyboardModifier modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                         Qt::ControlModifier};
        switch (Uniform(0, 9)) {
        case 0:
        case 1: { // click
            const Qt::MouseButton b = buttons[Uniform(0, 3)];
            Say("click " + std::to_string(static_cast<int>(b)));
            QTest::mouseClick(view, b, modifiers[Uniform(0, 3)], p);
            break;
        }
        case 2:
        case 3: { // drag
            const Qt::MouseButton b = buttons[Uniform(0, 3)];
            QTest::mousePress(view, b, Qt::NoModifier, p);
            QPoint q = p;
            const int moves = Uniform(1, 12);
            for (int i = 0; i < moves; ++i) {
                q += QPoint(Uniform(-40, 40), Uniform(-40, 40));
                QMouseEvent move(QEvent::MouseMove, q, view->mapToGlobal(q), Qt::NoButton, b, Qt::NoModifier);
                QApplication::sendEvent(view, &move);
                QTest::qWait(Uniform(0, 15));
            }
            QTest::mouseRelease(view, b, Qt::NoModifier, q);
            break;
        }
        case 4:
        case 5: { // wheel, whole notches or touchpad fractions
            const int delta = Uniform(0, 1) ? 120 * (Uniform(0, 1) ? 1 : -1) : Uniform(-60, 60);
            QWheelEvent wheel(p, view->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
            break;
        }
        case 6:
        case 7: { // keys of the view and some that mean nothing to it
            static const int keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Plus, Qt::Key_Minus,
                                       Qt::Key_2,      Qt::Key_4,        Qt::Key_6,    Qt::Key_8,
                                       Qt::Key_Escape, Qt::Key_A,        Qt::Key_Space};
            const int key = keys[Uniform(0, static_cast<int>(std::size(keys)) - 1)];
            const Qt::KeyboardModifiers mod = Uniform(0, 2) == 0 ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(view, static_cast<Qt::Key>(key), mod);
            break;
        }
        case 8: { // a ribbon command, or one of its lists, sliders and colours
            if (Uniform(0, 3) == 0) {
                RibbonControl();
                break;
            }
            const std::vector<QAction*> commands = Commands(m_window);
            if (!commands.empty()) {
                QAction* a =
                    commands[static_cast<std::size_t>(Uniform(0, static_cast<int>(commands.size()) - 1))];
                if (a->isEnabled()) {
                    Say("command " + a->text().toStdString());
                    a->trigger();
                }
            }
            break;
        }
        default: // the window's size
            if (Uniform(0, 3) == 0) {
                const int w2 = Uniform(200, 900), h2 = Uniform(150, 700);
                Say("resize " + std::to_string(w2) + "x" + std::to_string(h2));
                m_window.resize(w2, h2);
            }
            break;
        }
        QTest::qWait(Uniform(0, 25));
    }

    // The load-case list, the transparency slider or a colour button.
    void RibbonControl() {
        switch (Uniform(0, 2)) {
        case 0: {
            QComboBox* combo = m_window.LoadCaseCombo();
            if (combo->count() > 0) {
                const int i = Uniform(0, combo->count() - 1);
                Say("load case " + std::to_string(i));
                if (Uniform(0, 1) == 0)
                    emit combo->highlighted(i); // the list open, an item under the pointer
                else
                    combo->setCurrentIndex(i);
            }
            break;
        }
        case 1: {
            const int v = Uniform(0, 100);
            Say("transparency " + std::to_string(v));
            m_window.TransparencySlider()->setValue(v);
            break;
        }
        default: {
            CColorButton* button = m_window.ColorButton(Uniform(0, 1) == 0 ? 725u : 726u);
            const auto swatches = button->Palette()->findChildren<QToolButton*>(QStringLiteral("swatch"));
            if (!swatches.isEmpty()) {
                Say("colour");
                swatches[Uniform(0, static_cast<int>(swatches.size()) - 1)]->click();
            }
            break;
        }
        }
    }

    // Closes what the last steps opened, or now and then picks an item of it.
    // Runs from a timer: what it does is queued, so that a dialog the item or
    // the answer opens (a question whether to overwrite a file) runs its own
    // loop outside this timer's call, and the timer can close it in turn.
    void CloseWhatIsOpen() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(popup); menu != nullptr && Uniform(0, 2) == 0) {
                std::vector<QAction*> items;
                for (QAction* a : menu->actions()) {
                    if (!a->isSeparator() && a->menu() == nullptr && a->isEnabled())
                        items.push_back(a);
                }
                if (!items.empty()) {
                    QAction* a =
                        items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
                    menu->close();
                    Say("menu item " + a->text().toStdString());
                    QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
                    return;
                }
            }
            QMetaObject::invokeMethod(popup, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && Uniform(0, 2) == 0) {
                Say("accept " + std::string(modal->metaObject()->className()));
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            } else {
                Say("close " + std::string(modal->metaObject()->className()));
                QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
            }
        }
    }

    // With KORVANE_MONKEY_VERBOSE set, every step is printed, so the one
    // before a failure can be found when a seed is replayed.
    static void Say(const std::string& what) {
        static const bool verbose = std::getenv("KORVANE_MONKEY_VERBOSE") != nullptr;
        if (verbose) {
            std::fprintf(stderr, "korvane-monkey: %s\n", what.c_str());
            std::fflush(stderr);
        }
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    CMainFrame& m_window;
    std::mt19937& m_random;
};

} // namespace

int main(int argc, char* argv[]) {
    const char* fromEnv = std::getenv("KORVANE_MONKEY_SECONDS");
    double seconds = fromEnv != nullptr ? std::atof(fromEnv) : 60.0;
    std::string only;
    g_seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (arg == "--seed")
            g_seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (arg == "--sample")
            only = argv[i + 1];
    }
    std::printf("korvane-monkey: seed %u, %.0f s\n", g_seed, seconds);
    std::fflush(stdout);

    CQtViewWidget::PrepareSurfaceFormat();
    QApplication app(argc, argv);
    CQtMessageBoxScope messages;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "korvane-monkey: no temporary folder\n");
        return 2;
    }
    // Exports it accepts land in the working folder: the temporary one, so
    // nothing is left behind and a later run meets no files of its own.
    QDir::setCurrent(dir.path());
    // The visual styles it picks are stored there too, not in the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));

    std::vector<std::string> files;
    for (const CSampleBuilding& s : SampleBuildings()) {
        if (!only.empty() && s.name != only)
            continue;
        std::vector<std::uint8_t> bytes;
        if (CFileIOService::WriteBuffer(s.model, bytes) != 1)
            return 2;
        const std::string path = dir.filePath(QString::fromStdString(s.name + ".kvgl")).toStdString();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        files.push_back(path);
    }
    if (files.empty()) {
        std::fprintf(stderr, "korvane-monkey: no sample \"%s\"\n", only.c_str());
        return 2;
    }

    g_heartbeat = NowMs();
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [] { g_heartbeat = NowMs(); });
    heartbeat.start(50);
    std::thread watchdog(Watchdog);

    std::mt19937 random(g_seed);
    CMainFrame window;
    window.resize(640, 480);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 20000)) {
        std::fprintf(stderr, "korvane-monkey: the window did not appear\n");
        g_done = true;
        watchdog.join();
        return 2;
    }
    CMonkey monkey(window, random);
    // Modal dialogs and menus run their own loops inside a step; this timer
    // runs inside them too and closes them again.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&monkey] { monkey.CloseWhatIsOpen(); });
    closer.start(300);

    long steps = 0;
    for (const std::string& file : files) {
        window.OpenModel(QString::fromStdString(file));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < static_cast<qint64>(seconds * 1000.0 / static_cast<double>(files.size()))) {
            if (!window.isVisible())
                window.show();
            monkey.Step();
            ++steps;
        }
    }
    closer.stop();
    std::printf("korvane-monkey: %ld steps on %zu building(s) without a crash or hang (seed %u)\n", steps,
                files.size(), g_seed);
    g_done = true;
    watchdog.join();
    return 0;
}
