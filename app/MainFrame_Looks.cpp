// The visual styles 205 to 219 on Qt: each is one of Qt's styles with a
// palette of its own and a colour for the ribbon; the choice is kept under
// "ApplicationLook" in the program's settings.
#include "app/AppSettings.h"
#include "app/MainFrame.h"
#include "app/Ribbon.h"

#include "qt/QtViewWidget.h"

#include <QApplication>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>

namespace {

// One row of the style table. The colours are written 0xRRGGBB, not in the byte order of a
// COLORREF; QColor ignores the missing alpha and makes them opaque.
struct CLook {
    UINT Id;
    const char* Style; // Qt's style
    QRgb Window;       // window and ribbon background
    QRgb Button;
    QRgb Text;
    QRgb Highlight;
    QRgb Tab; // the application button's tab
    // Selects the fixed dark colours for input fields and greyed text, and makes the ribbon's
    // lines lighter than the window instead of darker.
    bool Dark;
    bool DocumentTabs; // the tabs drawn as a document's (207)
};

// Must have a row in kLooks, since LookOf falls back to it.
constexpr UINT kDefaultLook = 218;

// The ids must match IsLook in MainFrame_Commands.cpp, which also leaves out 211 to 214. A row
// added only here could be stored and read back, but its ribbon command would not be taken as a
// style.
const CLook kLooks[] = {
    {205, "Windows", 0xD4D0C8, 0xD4D0C8, 0x000000, 0x0A246A, 0x0A246A, false, false},
    {206, "Fusion", 0xF0F0F0, 0xF5F5F5, 0x000000, 0x316AC5, 0x316AC5, false, false},
    {207, "Fusion", 0xECE9D8, 0xF3F1E6, 0x000000, 0x316AC5, 0x3A6EA5, false, true},
    {208, "Fusion", 0xE9E4DC, 0xF1EDE6, 0x1E1E1E, 0x8C6D3F, 0x6E5532, false, false},
    {209, "Windows", 0xD8DEE8, 0xE2E7EF, 0x000000, 0x3D5A80, 0x3D5A80, false, false},
    {210, "Fusion", 0xF7F8FA, 0xFFFFFF, 0x202020, 0x007ACC, 0x007ACC, false, false},
    {215, "Fusion", 0xDAE6F4, 0xE6EEF8, 0x15428B, 0x3C7FB1, 0x2A5C9A, false, false},
    {216, "Fusion", 0x3C3C3C, 0x4A4A4A, 0xF0F0F0, 0x5A8FD0, 0x1E1E1E, true, false},
    {217, "Fusion", 0xE9ECEF, 0xF2F4F6, 0x2B2B2B, 0x6D8299, 0x5F6F80, false, false},
    {218, "Fusion", 0xDCEEF4, 0xE8F5F9, 0x10304A, 0x2F93B5, 0x1F7A9A, false, false},
    {219, "Fusion", 0xF5F6F7, 0xFFFFFF, 0x1E395B, 0x3399FF, 0x1F5FA8, false, false},
};

const CLook& LookOf(UINT id) {
    for (const CLook& l : kLooks) {
        if (l.Id == id) {
            return l;
        }
    }
    // Ends after one more call, because the default is in the table; without its row this would
    // recurse for ever.
    return LookOf(kDefaultLook);
}

// The strict test, for callers that must tell an unknown id from the default LookOf would give
// them.
bool KnownLook(UINT id) {
    for (const CLook& l : kLooks) {
        if (l.Id == id) {
            return true;
        }
    }
    return false;
}

QPalette PaletteOf(const CLook& look) {
    QPalette p;
    const QColor window(look.Window);
    const QColor button(look.Button);
    const QColor text(look.Text);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, look.Dark ? QColor(0x2B2B2B) : QColor(Qt::white));
    p.setColor(QPalette::AlternateBase, look.Dark ? QColor(0x353535) : window.lighter(104));
    p.setColor(QPalette::Text, look.Dark ? QColor(0xF0F0F0) : QColor(Qt::black));
    p.setColor(QPalette::ToolTipBase, QColor(0xFFFFE1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(look.Highlight));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // The bevel shades come from the button colour, so a row need not list them. For 216 the
    // button's 0x4A (74) gives about 96 for Light and 46 for Dark.
    p.setColor(QPalette::Light, button.lighter(130));
    p.setColor(QPalette::Midlight, button.lighter(110));
    p.setColor(QPalette::Mid, button.darker(130));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, button.darker(250));
    const QColor greyed = look.Dark ? QColor(0x8A8A8A) : QColor(0x8C8C8C);
    // After the general colours: setColor without a group sets all groups and would overwrite
    // these.
    p.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
    p.setColor(QPalette::Disabled, QPalette::Text, greyed);
    return p;
}

} // namespace

UINT CMainFrame::ReadStoredLook() {
    bool ok = false;
    const UINT id = ReadAppSetting(QStringLiteral("ApplicationLook"), kDefaultLook).toUInt(&ok);
    // Text that is no number and a number without a row, such as 212, both end as 218, so a
    // damaged setting cannot stop the start.
    return ok && KnownLook(id) ? id : kDefaultLook;
}

void CMainFrame::SetApplicationLook(UINT id) {
    if (!KnownLook(id)) {
        return;
    }
    // Applied before it is stored: if writing fails, the look still holds for this session and the
    // status bar shows the error for 8 seconds.
    ApplyLook(id);
    std::string error;
    if (!WriteAppSetting(QStringLiteral("ApplicationLook"), static_cast<uint>(id), &error)) {
        statusBar()->showMessage(QString::fromUtf8(error.c_str()), 8000);
    }
    // ApplyLook has changed m_look, by which the update rule decides which style carries the mark.
    UpdateRibbon();
}

void CMainFrame::ApplyLook(UINT id) {
    const CLook& look = LookOf(id);
    // The row's id, not the argument, so that after a fallback the mark fits what is shown.
    m_look = look.Id;
    const QString styleName = QString::fromLatin1(look.Style);
    // Going from 206 to 210 stays with Fusion and changes only the palette, so no new style is
    // made. The name is compared without regard to case, as Qt may report it in lower case.
    if (QApplication::style() == nullptr ||
        QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0) {
        // Null when Qt does not have the style; the present one then stays and only the colours
        // change. setStyle takes ownership.
        if (QStyle* style = QStyleFactory::create(styleName)) {
            QApplication::setStyle(style);
        }
    }
    QApplication::setPalette(PaletteOf(look));
    // The ribbon may not exist yet; style and palette are set regardless.
    if (m_ribbon != nullptr) {
        m_ribbon->SetDocumentMode(look.DocumentTabs);
        const QColor window(look.Window);
        // Pages stand out by being lighter than the window in both cases. For 216, 0x3C (60) gives
        // 72 for the pages and 90 for the lines.
        const QColor pages = look.Dark ? window.lighter(120) : window.lighter(106);
        const QColor line = look.Dark ? window.lighter(150) : window.darker(118);
        // Lightening multiplies the brightness, so black text gives a black title, while 0x1E1E1E
        // becomes 0x303030.
        const QColor title = look.Dark ? QColor(0xC8C8C8) : QColor(look.Text).lighter(160);
        // Replaces the ribbon's whole style sheet, so nothing of the look before remains. The
        // rules find their widgets by object name; renaming one there loses its colours without an
        // error.
        m_ribbon->setStyleSheet(
            QStringLiteral(
                "#ribbonPages { background: %1; border-top: 1px solid %2; border-bottom: 1px solid %2; }"
                "#ribbonCategory { background: %1; } QScrollArea#ribbonScroll { background: transparent; }"
                "#ribbonPanelTitle { color: %3; }"
                "QTabBar#ribbonTabs::tab:first { background: %4; color: white; padding: 3px 14px; "
                "font-weight: bold; }")
                .arg(pages.name(), line.name(), title.name(), QColor(look.Tab).name()));
    }
    // All windows again in the new look.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->update();
    }
}
