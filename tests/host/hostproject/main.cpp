// korvane-test-host close|quit: a Qt host with its own application that
// fills a model through the exported classes and starts the viewer.
//   close: RestoreFrame gives 0 before, 2 while the frame is open, 1 after
//          minimising it; the frame is closed from a timer, the call gives 1,
//          then RestoreFrame and GetInternalVersion_DIDidiVO give 0.
//   quit:  a quit (QCoreApplication::exit) ends the call with 1, the frame is
//          gone, and the host's own loop finds the new quit in its queue.
// Prints each check; exit code 0 when all hold.
#include "entry/DIDidiVOEntry.h"
#include "host/HostEntry.h"
#include "model/GLDrawData.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {
int g_failures = 0;
void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    g_failures += ok ? 0 : 1;
}

QWidget* Frame() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("groundFrame") && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void FillModel(CGLDrawDataEx& m) {
    m.SetPrgKey(30745);
    m.SetFloorLower(0);
    m.SetFloorUpper(1);
    for (int f = 0; f <= 1; ++f) {
        CGLFloorParam p;
        p.FloorNum = f;
        p.OKD = 3.0 * (f + 1);
        p.Height = 3.0;
        p.PltThick = 0.25;
        m.FloorParam().push_back(p);
        CGLPlateData slab(f);
        slab.SetMatTyp(1);
        const double z = p.OKD;
        slab.SetOuterPoly({{0, 0, z}, {12, 0, z}, {12, 8, z}, {0, 8, z}, {0, 0, z}});
        m.PlateData().push_back(slab);
    }
    for (DWORD lc : {2u, 1u, 2u}) {
        CHorLoadData load;
        load.SetLCNum(lc);
        load.SetLCName(lc == 1 ? "Wind x" : "Wind y");
        load.SetFloorNum(1);
        load.SetOKD(6.0);
        m.VecHorLoadData().push_back(load);
    }
    m.SetValid(true);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool quit = argc > 1 && std::strcmp(argv[1], "quit") == 0;
    CGLDrawDataEx model;
    FillModel(model);

    Check(RestoreFrame() == 0, "RestoreFrame gives 0 before the start");
    int whileOpen = -1;
    int afterMinimise = -1;
    unsigned long version = 0;
    QTimer::singleShot(500, &app, [&] {
        version = GetInternalVersion_DIDidiVO();
        if (quit) {
            QCoreApplication::exit(0);
            return;
        }
        whileOpen = RestoreFrame();
        if (QWidget* f = Frame()) {
            f->showMinimized();
            QCoreApplication::processEvents();
        }
        afterMinimise = RestoreFrame();
        QTimer::singleShot(300, &app, [] {
            if (QWidget* f = Frame()) {
                f->close();
            }
        });
    });
    Check(Start_OmrixOpenGL_ex1(&model, 30745) == 1, "the start function gives 1");
    Check(version == 20090618, "GetInternalVersion_DIDidiVO gives 20090618 while the frame is open");
    if (!quit) {
        Check(whileOpen == 2, "RestoreFrame gives 2 while the frame is open");
        Check(afterMinimise == 1, "RestoreFrame gives 1 after minimising");
    }
    Check(RestoreFrame() == 0, "RestoreFrame gives 0 afterwards");
    Check(GetInternalVersion_DIDidiVO() == 0, "GetInternalVersion_DIDidiVO gives 0 afterwards");
    Check(QCoreApplication::instance() == &app, "the host's application is kept");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Check(Frame() == nullptr, "the frame is gone");
    if (quit) {
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(42); });
        fallback.start(5000);
        Check(QApplication::exec() == 0, "the host's loop ends on the new quit");
    }
    return g_failures == 0 ? 0 : 1;
}
