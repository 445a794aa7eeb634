/*
 * Sets up a model for the view, shows a widget on it and compares pictures pixel by pixel. A scene
 * fills its model first and derives the hand-over from it; ShowViewOn passes both entry and
 * hand-over to the view before showing the window. The picture functions compare 32-bit RGB
 * conversions, so the source format does not matter.
 */
#include "tests/gui/GuiFixture.h"

#include "samples/SampleBuildings.h"
#include "view/GrfView.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

CSampleScene::CSampleScene(const std::string& name) {
    Built = BuildSample(name, Model);
    // Needs the filled model, so it follows BuildSample. A failed build is only recorded in Built,
    // which the tests have to check.
    HandOver = PrepareEntryWithModel(Entry, Model);
}

CSampleScene::CSampleScene(const CGLDrawDataEx& model) : Model(model) {
    Built = true;
    HandOver = PrepareEntryWithModel(Entry, Model);
}

std::unique_ptr<CQtViewWidget> ShowViewOn(CSampleScene& scene, int w, int h, int samples) {
    auto widget = std::make_unique<CQtViewWidget>();
    if (samples >= 0) {
        // Has to come before show(), as the first paint makes the context.
        widget->SetSamples(samples);
    }
    widget->View().OnInitialUpdate();
    // As the viewer and korvane-render show a model: before the first
    // paint, which fits the camera to the loads of the first load case.
    widget->View().ShowEntry(scene.Entry, scene.HandOver);
    widget->resize(w, h);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get(), 20000)) {
        return nullptr;
    }
    // The first paint makes the context and chooses the start view.
    if (!QTest::qWaitFor([&] { return widget->View().IsContextInitialised(); }, 20000)) {
        return nullptr;
    }
    return widget;
}

int CountPixelsUnlike(const QImage& image, QRgb colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The mask drops the top byte, so the alpha of the given colour has no effect.
            if ((line[x] & 0xFFFFFF) != (colour & 0xFFFFFF)) {
                ++n;
            }
        }
    }
    return n;
}

CImageDifference CompareImages(const QImage& a, const QImage& b, int tolerance) {
    CImageDifference d;
    // The defaults -1 and 1.0 mean wholly different, so a limit on the share fails. Two null
    // images have equal sizes and need the second check.
    if (a.size() != b.size() || a.isNull()) {
        return d;
    }
    const QImage ra = a.convertToFormat(QImage::Format_RGB32);
    const QImage rb = b.convertToFormat(QImage::Format_RGB32);
    long above = 0;
    d.MaxChannel = 0;
    for (int y = 0; y < ra.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(ra.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(rb.constScanLine(y));
        for (int x = 0; x < ra.width(); ++x) {
            const int dr = std::abs(qRed(la[x]) - qRed(lb[x]));
            const int dg = std::abs(qGreen(la[x]) - qGreen(lb[x]));
            const int db = std::abs(qBlue(la[x]) - qBlue(lb[x]));
            // A pixel counts once, by its worst channel: differences of 3, 20 and 5 give 20, above
            // a tolerance of 16.
            const int m = std::max({dr, dg, db});
            d.MaxChannel = std::max(d.MaxChannel, m);
            if (m > tolerance) {
                ++above;
            }
        }
    }
    d.ShareAbove = static_cast<double>(above) / (static_cast<double>(ra.width()) * ra.height());
    return d;
}

void UsePrivateSettingsFolder() {
    // Static, so the folder lasts until the process ends and is removed then.
    static QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}
