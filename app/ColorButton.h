#pragma once
// CColorButton: a ribbon button that chooses a colour. Its pop-up offers the
// automatic colour, the ten theme colours ("Designfarben"), fifty shades of
// them, the ten standard colours ("Standardfarben") and "&Weitere Farben..."
// (Qt's colour dialog); every swatch names its colour in a tool tip. The
// button shows the colour chosen, or the automatic one while none is.
#include "base/WinTypes.h"

#include <QString>
#include <QToolButton>

#include <optional>
#include <string>
#include <vector>

class QMenu;

struct CNamedColor {
    COLORREF Color = 0; // 0x00BBGGRR
    std::string Name;   // the tool tip, as the palette names it
};

// The palettes of the colour buttons.
const std::vector<CNamedColor>& ThemeColors();    // 10
const std::vector<CNamedColor>& ThemeShades();    // 50: five rows of the ten theme columns
const std::vector<CNamedColor>& StandardColors(); // 10

class CColorButton : public QToolButton {
    Q_OBJECT
public:
    // id: the command id the button sends when a colour is chosen.
    CColorButton(UINT id, const QString& label, COLORREF automatic, QWidget* parent = nullptr);

    UINT Id() const { return m_id; }
    // The colour chosen, or the automatic colour while none is.
    COLORREF Color() const { return m_color.value_or(m_automatic); }
    bool IsAutomatic() const { return !m_color.has_value(); }
    COLORREF AutomaticColor() const { return m_automatic; }
    // Shows colour as chosen; sends nothing.
    void SetColor(COLORREF color);
    // Back to the automatic colour; sends nothing.
    void SetAutomatic();
    // The pop-up with the swatches (for tests and keyboard users).
    QMenu* Palette() const { return m_palette; }

signals:
    // The user chose a colour (or the automatic one) in the pop-up.
    void colorChosen(UINT id);

private:
    void Choose(std::optional<COLORREF> color);
    void ChooseOther();
    void UpdateIcon();
    QWidget* MakeSwatches(const std::vector<CNamedColor>& colours, int columns);

    UINT m_id;
    COLORREF m_automatic;
    std::optional<COLORREF> m_color;
    QMenu* m_palette = nullptr;
};
