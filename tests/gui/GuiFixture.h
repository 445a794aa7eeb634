#pragma once
// Helpers of the GUI tests: a sample building with its entry object made
// current, a shown view widget on it, and picture comparisons.
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "model/GLDrawData.h"
#include "qt/QtViewWidget.h"

#include <QImage>

#include <memory>
#include <string>

// A sample building (samples/SampleBuildings.h), or a given model, taken
// into the entry object as every viewer takes a model it has read; the entry
// is current for the fixture's lifetime.
struct CSampleScene {
    explicit CSampleScene(const std::string& name = "office");
    explicit CSampleScene(const CGLDrawDataEx& model);
    CSampleScene(const CSampleScene&) = delete;
    CSampleScene& operator=(const CSampleScene&) = delete;

    CGLDrawDataEx Model;
    CDIDidiVOEntry Entry;
    CEntryHandOver HandOver;
    bool Built = false;
    CCurrentEntryScope Scope{&Entry};
};

// A view widget of w x h that has taken the scene over (CGrfView::ShowEntry),
// shown, exposed and past its first paint (context made, start view
// chosen). Null when that fails within the time out. samples >= 0 sets the
// widget's samples per pixel (0: none, as korvane-render --antialias 1
// draws); -1 keeps the program's.
std::unique_ptr<CQtViewWidget> ShowViewOn(CSampleScene& scene, int w = 480, int h = 360, int samples = -1);

// Pixels whose colour differs from the colour given (RGB only).
int CountPixelsUnlike(const QImage& image, QRgb colour);

// Largest difference of one colour channel, and the share of pixels where any
// channel differs by more than tolerance. Images of different sizes: -1.
struct CImageDifference {
    int MaxChannel = -1;
    double ShareAbove = 1.0;
};
CImageDifference CompareImages(const QImage& a, const QImage& b, int tolerance);

// Points the program's own settings (the main frame's visual style) at a
// temporary folder for the rest of the process, so tests neither read nor
// change the user's. Call before the first main frame is made.
void UsePrivateSettingsFolder();
