#include "host/FrameLoop.h"

#include "base/MessageBox.h"
#include "base/Text1252.h"
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "host/GroundFrame.h"
#include "qt/QtViewWidget.h"
#include "view/GrfView.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <cstdlib>

namespace {
CGroundFrame* OpenFrame(const CDIDidiVOEntry& entry) {
    if (entry.getFrame() == nullptr || entry.EntryDataEx().IsFrameDestroyed()) {
        return nullptr;
    }
    return static_cast<CGroundFrame*>(entry.getFrame());
}

// The closer of an ending entry that still holds its open frame.
void CloseFrame(void* frame) {
    delete static_cast<CGroundFrame*>(frame);
    PostQuit();
}

bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Scripted runs (smoke tests, screenshots): KORVANE_FRAME_CLOSE_AFTER_MS
// closes the frame through its close command that many milliseconds after it
// is shown, KORVANE_FRAME_GRAB names a PNG file the frame is saved to first.
void ArmScriptedClose(CGroundFrame* frame) {
    const char* after = std::getenv("KORVANE_FRAME_CLOSE_AFTER_MS");
    if (after == nullptr || *after == '\0') {
        return;
    }
    const int ms = std::atoi(after);
    QTimer::singleShot(ms < 0 ? 0 : ms, frame, [frame] {
        const char* grab = std::getenv("KORVANE_FRAME_GRAB");
        if (grab != nullptr && *grab != '\0') {
            // Written beside the target and renamed when complete.
            const QString target = QFile::decodeName(grab);
            const QString part = target + QStringLiteral(".part");
            if (frame->grab().save(part, "PNG")) {
                QFile::remove(target);
                if (!QFile::rename(part, target)) {
                    QFile::remove(part);
                    ShowMessageBox(Utf8ToCp1252("Das Bild der 3D-Ansicht konnte nicht gespeichert werden."),
                                   MB_OK);
                }
            } else {
                QFile::remove(part);
                ShowMessageBox(Utf8ToCp1252("Das Bild der 3D-Ansicht konnte nicht geschrieben werden."),
                               MB_OK);
            }
        }
        frame->OnCommand(kCmdCloseFrame);
    });
}
} // namespace

void PostQuit() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

void InstallFrameServices() {
    CDIDidiVOEntry::SetFrameLoop(&RunFrameLoop);
    CDIDidiVOEntry::SetFrameRestorer(&RestoreEntryFrame);
    CDIDidiVOEntry::SetFrameCloser(&CloseFrame);
}

QApplication* EnsureApplication() {
    QCoreApplication* existing = QCoreApplication::instance();
    if (existing != nullptr) {
        auto* app = qobject_cast<QApplication*>(existing);
        if (app == nullptr) {
            ShowMessageBox(Utf8ToCp1252("Die 3D-Ansicht braucht eine Qt-Anwendung mit Fenstern "
                                        "(QApplication); das aufrufende Programm hat eine ohne."),
                           MB_OK | MB_ICONERROR);
        }
        return app;
    }
    if (!HasDisplay()) {
        ShowMessageBox(Utf8ToCp1252("Die 3D-Ansicht kann nicht geöffnet werden: es ist keine grafische "
                                    "Oberfläche verfügbar (DISPLAY ist nicht gesetzt)."),
                       MB_OK | MB_ICONERROR);
        return nullptr;
    }
    // Made once and kept: later calls of the host use the same application,
    // and Qt allows only one per process.
    CQtViewWidget::PrepareSurfaceFormat();
    static int argc = 1;
    static char name[] = "korvane";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    // The host decides when the process ends, not the last closed frame.
    QApplication::setQuitOnLastWindowClosed(false);
    return app;
}

int RunFrameLoop(CDIDidiVOEntry& entry) {
    if (entry.getFrame() != nullptr && !entry.EntryDataEx().IsFrameDestroyed()) {
        return 0;
    }
    if (EnsureApplication() == nullptr) {
        return 0;
    }
    auto* frame = new CGroundFrame(&entry);
    // The title is taken before a frame-type program is shown as 30410.
    const CEntryHandOver handOver = PrepareEntry(entry);
    if (entry.GetPrgTyp() == PRG_VENTRA) {
        frame->SetHasLoads(handOver.HasLoads);
        frame->SetHasCentres(handOver.HasCentres);
    }
    if (!frame->Create(handOver.Title)) {
        delete frame;
        return 0;
    }
    frame->CentreOnScreen();
    if (CGrfView* view = frame->View()) {
        view->ShowEntry(entry, handOver);
        if (entry.GetPrgTyp() == PRG_VENTRA && frame->HasLoads() && frame->LoadCaseBar() != nullptr) {
            FillLoadCaseList(entry.getBuildData(), *frame->LoadCaseBar());
        }
    }
    if (!frame->isVisible()) {
        frame->show();
    }
    entry.SetFrame(frame);
    entry.EntryDataEx().SetFrameDestroyed(false);
    ArmScriptedClose(frame);

    // The loop waits for the next event (QEventLoop::exec waits for more
    // events instead of polling) and dispatches the events of every window
    // of the thread, so the host's windows stay usable. It ends when the
    // frame is closed or destroyed, or when the application is told to quit
    // (QCoreApplication::exit ends every running loop); the quit itself is
    // not dispatched to anybody.
    QPointer<CGroundFrame> alive(frame);
    QEventLoop loop;
    const auto endByFrame = [&loop] { loop.exit(0); };
    QObject::connect(frame, &CGroundFrame::closingRequested, &loop, endByFrame);
    QObject::connect(frame, &QObject::destroyed, &loop, endByFrame);
    if (frame->Closing() == 0) {
        loop.exec();
    }
    // A closed frame is destroyed now, outside any of its own handlers; a
    // frame left open by a quit is the teardown's to destroy.
    if (alive && alive->Closing() != 0) {
        delete alive.data();
    }
    return 1;
}

int RestoreEntryFrame(CDIDidiVOEntry& entry) {
    CGroundFrame* frame = OpenFrame(entry);
    if (frame == nullptr) {
        return 0;
    }
    if (!frame->isMinimized()) {
        frame->raise();
        frame->activateWindow();
        return 2;
    }
    frame->setWindowState((frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    frame->show();
    frame->raise();
    frame->activateWindow();
    return 1;
}

void TearDownEntry(CDIDidiVOEntry& entry) {
    CGroundFrame* frame = OpenFrame(entry);
    if (frame == nullptr) {
        return;
    }
    entry.SetFrame(nullptr);
    CloseFrame(frame);
}
