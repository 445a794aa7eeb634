// The ribbon's commands: what the frame does itself (files, printing, the
// status bar, the workspace pane, the visual styles), what goes to the
// document view, their update rules, and the load-case list.
#include "app/ColorButton.h"
#include "app/KorvaneApp.h"
#include "app/MainFrame.h"
#include "app/Ribbon.h"

#include "entry/DIDidiVOEntry.h"
#include "model/GLDrawData.h"
#include "qt/QtOutput.h"
#include "qt/QtText.h"
#include "qt/QtViewWidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>

#include <set>

namespace {
bool IsLook(UINT id) {
    return (id >= 205 && id <= 210) || (id >= 215 && id <= 219);
}
} // namespace

void CMainFrame::RunRibbonCommand(UINT id) {
    if (!RunFrameCommand(id) && m_docView != nullptr && m_docView->OnRibbonCommand(id)) {
        m_view->update();
    }
    // A minimised ribbon folds its page away again (the slider's page stays
    // while it is dragged).
    if (m_ribbon != nullptr && m_ribbon->IsMinimized() && id != kRibMarkTransparency) {
        m_ribbon->SetMinimized(true);
    }
    UpdateRibbon();
}

bool CMainFrame::RunFrameCommand(UINT id) {
    if (IsLook(id)) {
        SetApplicationLook(id);
        return true;
    }
    auto* output = dynamic_cast<CQtOutputServices*>(m_output.get());
    const bool preview = output != nullptr && output->PreviewShown();
    switch (id) {
    case kRibStatusBar:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    case kRibWorkspace:
        ShowWorkspacePane(!m_workspaceShown);
        return true;
    case kRibFileOpen:
        OnFileOpen();
        return true;
    case kRibFileNew:
        m_doc.OnNewDocument();
        return true;
    case kRibFileSave:
        m_doc.OnFileSave();
        return true;
    case kRibFileSaveAs:
        m_doc.OnFileSaveAs();
        return true;
    case kRibAbout:
        CKorvaneApp::ShowAboutBox(this);
        return true;
    case kRibPrint:
    case kRibQuickPrint:
    case kRibPrintSetup:
        // Qt's print dialog holds the printer's set-up as well; a quick print
        // without it would guess the printer. From the preview: its page.
        if (preview) {
            output->ClosePreview();
        }
        if (GetCurrentEntry() != nullptr) {
            View().OnFilePrint();
        }
        return true;
    case kRibPrintPreview:
        if (preview) {
            output->ClosePreview();
        } else if (GetCurrentEntry() != nullptr) {
            View().OnFilePrintPreview();
        }
        return true;
    case kRibExit:
        close();
        return true;
    case kRibLoadCase:
        return true;
    default:
        return false;
    }
}

bool CMainFrame::UpdateFrameCommand(UINT id, CCommandState& state) const {
    if (IsLook(id)) {
        state.Check(m_look == id);
        return true;
    }
    switch (id) {
    case kRibStatusBar:
        state.Check(!statusBar()->isHidden());
        return true;
    case kRibWorkspace:
        state.Check(m_workspaceShown);
        return true;
    case kRibPrintPreview: {
        const auto* output = dynamic_cast<const CQtOutputServices*>(m_output.get());
        state.Check(output != nullptr && output->PreviewShown());
        return true;
    }
    default:
        return false;
    }
}

void CMainFrame::UpdateRibbon() {
    if (m_docView == nullptr) {
        return;
    }
    for (const auto& [id, action] : m_ribbonActions) {
        CCommandState state;
        if (!UpdateFrameCommand(id, state) && !m_docView->UpdateRibbonCommand(id, state)) {
            continue;
        }
        action->setEnabled(state.Enabled);
        if (state.Checkable) {
            action->setCheckable(true);
            action->setChecked(state.Checked);
        } else if (action->isCheckable() && action->actionGroup() == nullptr) {
            // A check box whose rule says nothing about the mark (greyed).
            action->setChecked(false);
        }
    }
}

// ---- load cases ----

bool CMainFrame::FillLoadCaseCombo(const CGLDrawDataEx* model, QComboBox* combo) {
    if (model == nullptr || combo == nullptr || model->VecHorLoadData().empty()) {
        return false;
    }
    std::set<long> seen;
    std::vector<std::pair<QString, long>> items;
    for (const CHorLoadData& load : model->VecHorLoadData()) {
        const long number = static_cast<long>(load.LCNum());
        if (seen.insert(number).second) {
            items.emplace_back(QStringFrom1252(load.LCName()), number);
        }
    }
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (items.empty()) {
        combo->addItem(Res(720), -1);
    } else {
        for (const auto& [name, number] : items) {
            combo->addItem(name, static_cast<qlonglong>(number));
        }
        combo->setCurrentIndex(0);
    }
    return true;
}

QComboBox* CMainFrame::LoadCaseCombo() const {
    return m_loadCases;
}

void CMainFrame::OnLoadCaseHighlighted(int index) {
    // The highlighted item is shown while the list is open.
    if (m_docView == nullptr || m_loadCases == nullptr || index < 0 || index >= m_loadCases->count()) {
        return;
    }
    const long lc = static_cast<long>(m_loadCases->itemData(index).toLongLong());
    if (lc < 0) {
        return;
    }
    m_docView->ShowLoadCase(lc);
    m_view->update();
}

void CMainFrame::OnLoadCaseListClosed() {
    // Chosen or not: the view shows what the box shows.
    if (m_loadCases == nullptr) {
        return;
    }
    OnLoadCaseHighlighted(m_loadCases->currentIndex());
    UpdateRibbon();
}

// ---- colour buttons and slider ----

CColorButton* CMainFrame::ColorButton(UINT id) const {
    return m_ribbon != nullptr ? qobject_cast<CColorButton*>(m_ribbon->Element(id)) : nullptr;
}

COLORREF CMainFrame::GetColorButtonColor(UINT id) const {
    QWidget* element = m_ribbon != nullptr ? m_ribbon->Element(id) : nullptr;
    if (element == nullptr) {
        return static_cast<COLORREF>(-1);
    }
    const CColorButton* button = qobject_cast<CColorButton*>(element);
    return button != nullptr ? button->Color() : 0xFFFFFF;
}

bool CMainFrame::TransparencySliderPosition(int& position) const {
    if (m_slider == nullptr) {
        return false;
    }
    position = m_slider->value();
    return true;
}

bool CMainFrame::SetTransparencySlider(int position) {
    if (m_slider == nullptr) {
        return false;
    }
    // Setting the slider is no move of the user's: nothing is sent.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(position);
    return true;
}
