// A host without a Qt application of its own, as a design program that is
// no Qt program: the first call makes the application, later calls keep it.
// The frames close themselves (KORVANE_FRAME_CLOSE_AFTER_MS), the first one
// after saving its picture (KORVANE_FRAME_GRAB).
#include "entry/DIDidiVOEntry.h"
#include "host/HostEntry.h"
#include "model/GLDrawData.h"
#include "samples/SampleBuildings.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main() {
    int failures = 0;
    const auto check = [&failures](bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
        failures += ok ? 0 : 1;
    };
    CGLDrawDataEx model;
    BuildSample("office", model);
    model.SetDataProjectionCenters();
    const std::string grab = (std::filesystem::current_path() / "frame.png").string();
    setenv("KORVANE_FRAME_CLOSE_AFTER_MS", "1500", 1);
    setenv("KORVANE_FRAME_GRAB", grab.c_str(), 1);

    check(QCoreApplication::instance() == nullptr, "no application before the first call");
    check(RestoreFrame() == 0, "RestoreFrame before the first call gives 0");
    check(Start_OmrixOpenGL_ex1(&model, 30745) == 1, "first call shows the frame and returns 1");
    QCoreApplication* app = QCoreApplication::instance();
    check(app != nullptr, "the first call made an application");
    const QImage picture(QString::fromStdString(grab));
    check(!picture.isNull() && picture.width() > 200, "the frame saved its picture");
    check(!std::filesystem::exists(grab + ".part"), "no partial picture is left");

    unsetenv("KORVANE_FRAME_GRAB");
    check(Start_OmrixOpenGL_ex2(&model) == 1, "second call returns 1");
    check(QCoreApplication::instance() == app, "the second call kept the application");
    check(RestoreFrame() == 0 && GetInternalVersion_DIDidiVO() == 0, "nothing is current afterwards");
    return failures == 0 ? 0 : 1;
}
