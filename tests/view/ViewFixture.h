/*
 * Gives each view test its own entry, current-entry scope, window and view, wired together by
 * Make, which a test may call again for another program type, box or window size. The view reports
 * the box the test set as its scene and draws no content.
 */
#pragma once
// A view on the recording test double with a scene box chosen by the test,
// and a current entry of the wanted program type.
#include "entry/DIDidiVOEntry.h"
#include "view/GrfView.h"
#include "tests/view/TestWindowServices.h"

#include <gtest/gtest.h>

#include <memory>

class CBoxView : public CGrfView {
public:
    explicit CBoxView(IWindowServices* services) : CGrfView(services) {}
    CGLRect3D Box;
    bool HasBox = true;

protected:
    bool MeasureScene(CGLRect3D& box) override {
        // Without a box the caller gets false and its box stays untouched.
        if (!HasBox) {
            return false;
        }
        box = Box;
        return true;
    }
    void DrawContent() override {}
};

inline CGLRect3D MakeBox(double x0, double x1, double y0, double y1, double z0, double z1) {
    CGLRect3D b;
    b.xmin = x0;
    b.xmax = x1;
    b.ymin = y0;
    b.ymax = y1;
    b.zmin = z0;
    b.zmax = z1;
    return b;
}

class ViewTest : public ::testing::Test {
protected:
    // 800 x 600 window, a 20 x 10 x 6 building, program type 30745.
    void SetUp() override { Make(PRG_VENTRA, MakeBox(0, 20, 0, 10, 0, 6)); }

    void Make(EProg prg, const CGLRect3D& box, int w = 800, int h = 600) {
        // The old scope must end before m_entry is replaced, since it was built on the entry which
        // that assignment destroys.
        m_scope.reset();
        m_entry = std::make_unique<CDIDidiVOEntry>(prg);
        m_scope = std::make_unique<CCurrentEntryScope>(m_entry.get());
        m_window = CTestWindowServices{};
        m_window.Size = CSize(w, h);
        m_view = std::make_unique<CBoxView>(&m_window);
        m_view->Box = box;
        m_view->OnSize(0, w, h);
        m_view->PresetSizes();
    }
    void TearDown() override {
        // The view goes while its entry is still in scope, and the scope before the entry, which
        // lives until the fixture is destroyed.
        m_view.reset();
        m_scope.reset();
    }

    CBoxView& View() { return *m_view; }
    CTestWindowServices m_window;
    std::unique_ptr<CDIDidiVOEntry> m_entry;
    std::unique_ptr<CCurrentEntryScope> m_scope;
    std::unique_ptr<CBoxView> m_view;
};
