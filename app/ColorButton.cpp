/*
 * Builds the colour palettes and the button that offers them. The theme colours are the base from
 * which the shades are calculated, and each palette is made once and then handed out by reference.
 * A click in the pop-up, or an accepted colour dialog, ends in Choose, which stores the colour,
 * redraws the icon and emits the signal. The setters for the program store and redraw without
 * emitting. An empty m_color stands for the automatic colour, and the icon is drawn from whichever
 * of the two applies.
 */
#include "app/ColorButton.h"

#include "app/Ribbon.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace {

// Goes channel by channel because COLORREF keeps red in its lowest byte, while Qt's packed RGB
// value keeps blue there.
QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(const QColor& c) {
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

// A shade of c: "Darker x%" scales each channel down by x, "Lighter x%"
// moves it x of the way to white.
COLORREF Shade(COLORREF c, bool darker, int percent) {
    const auto channel = [&](BYTE v) {
        const double f = percent / 100.0;
        // Channel 255 at Darker 5% gives 242.25, stored as 242; channel 31 at Lighter 80% gives 31
        // + 224 * 0.8 = 210.2, stored as 210. Black cannot get darker nor white lighter, which is
        // why the white column only darkens and the black one only lightens.
        const double out = darker ? v * (1.0 - f) : v + (255.0 - v) * f;
        return static_cast<BYTE>(std::lround(std::clamp(out, 0.0, 255.0)));
    };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

std::vector<CNamedColor> MakeShades() {
    struct Variant {
        bool Darker;
        int Percent;
    };
    // Per row: the variant of the first three columns, then the one of the
    // other seven.
    static const Variant rows[5][4] = {
        {{true, 5}, {false, 50}, {true, 10}, {false, 80}},
        {{true, 15}, {false, 35}, {true, 25}, {false, 60}},
        {{true, 25}, {false, 25}, {true, 35}, {false, 40}},
        {{true, 35}, {false, 15}, {true, 50}, {true, 25}},
        {{true, 50}, {false, 5}, {true, 90}, {true, 50}},
    };
    // Three shades are given exactly; the rule comes within a few steps of
    // them, and these are the values the user knows (the default mark colour
    // among them).
    struct Pinned {
        // Row and column count from 0, in the same grid as the loops below.
        int Row;
        int Column;
        COLORREF Color;
    };
    static const Pinned pinned[] = {
        {0, 0, RGB(242, 242, 242)},
        {3, 7, RGB(97, 76, 119)},
        {4, 9, RGB(126, 77, 42)},
    };
    std::vector<CNamedColor> out;
    const auto& theme = ThemeColors();
    // Row by row, so the shade at index row * 10 + col belongs to theme colour col. The pop-up
    // relies on this order: with 10 columns each shade stands in the column of its base colour.
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Columns 3 to 9 share the fourth variant. Row 3, column 7 is thus Darker 25% of (128,
            // 100, 162), by the rule (96, 75, 122), which the pinned (97, 76, 119) then replaces.
            const Variant v = rows[row][std::min(col, 3)];
            CNamedColor named;
            named.Color = Shade(theme[static_cast<std::size_t>(col)].Color, v.Darker, v.Percent);
            for (const Pinned& p : pinned) {
                if (p.Row == row && p.Column == col) {
                    // Replaces the colour only; the name below still gives the percentage of the
                    // rule.
                    named.Color = p.Color;
                }
            }
            named.Name = theme[static_cast<std::size_t>(col)].Name + ", " +
                         (v.Darker ? "Darker " : "Lighter ") + std::to_string(v.Percent) + "%";
            out.push_back(std::move(named));
        }
    }
    return out;
}

// A square of the colour with a thin frame.
QIcon SwatchIcon(COLORREF c, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(ToQColor(c));
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    // A one-pixel outline reaches one pixel beyond the given width and height, so size - 1 keeps
    // the right and bottom edges inside the pixmap.
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

} // namespace

const std::vector<CNamedColor>& ThemeColors() {
    static const std::vector<CNamedColor> colours = {
        {RGB(255, 255, 255), "White, Background 1"},  {RGB(0, 0, 0), "Black, Text 1"},
        {RGB(238, 236, 225), "Tan, Background 2"},    {RGB(31, 73, 125), "Dark Blue, Text 2"},
        {RGB(79, 129, 189), "Blue, Accent 1"},        {RGB(192, 80, 77), "Red, Accent 2"},
        {RGB(155, 187, 89), "Olive Green, Accent 3"}, {RGB(128, 100, 162), "Purple, Accent 4"},
        {RGB(75, 172, 198), "Aqua, Accent 5"},        {RGB(245, 150, 70), "Orange, Accent 6"},
    };
    return colours;
}

const std::vector<CNamedColor>& ThemeShades() {
    // Calculated on the first call. MakeShades fetches the theme colours through their function,
    // so they exist by then whatever is called first.
    static const std::vector<CNamedColor> shades = MakeShades();
    return shades;
}

const std::vector<CNamedColor>& StandardColors() {
    static const std::vector<CNamedColor> colours = {
        {RGB(200, 15, 18), "Dark Red"},   {RGB(255, 20, 24), "Red"},          {RGB(255, 191, 40), "Orange"},
        {RGB(255, 255, 49), "Yellow"},    {RGB(138, 207, 87), "Light Green"}, {RGB(0, 175, 84), "Green"},
        {RGB(0, 174, 238), "Light Blue"}, {RGB(0, 111, 189), "Blue"},         {RGB(0, 36, 95), "Black"},
        {RGB(114, 50, 157), "Purple"},
    };
    return colours;
}

CColorButton::CColorButton(UINT id, const QString& label, COLORREF automatic, QWidget* parent)
    : QToolButton(parent), m_id(id), m_automatic(automatic) {
    setObjectName(QStringLiteral("ribbon%1").arg(id));
    setText(label);
    setToolTip(label);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A press opens the palette at once; the button has no separate action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(QSize(32, 24));
    setAutoRaise(true);

    m_palette = new QMenu(this);
    m_palette->setObjectName(QStringLiteral("palette%1").arg(id));
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto* automaticButton = new QPushButton(SwatchIcon(automatic, 14), Res(712));
    automaticButton->setObjectName(QStringLiteral("automatic"));
    automaticButton->setFlat(true);
    // No value means automatic, so the choice is kept as "automatic" and not as a copy of that
    // colour.
    connect(automaticButton, &QPushButton::clicked, this, [this] { Choose(std::nullopt); });
    layout->addWidget(automaticButton);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(Res(715))));
    layout->addWidget(MakeSwatches(ThemeColors(), 10));
    // The shades follow without a title of their own.
    layout->addWidget(MakeSwatches(ThemeShades(), 10));
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(Res(716))));
    layout->addWidget(MakeSwatches(StandardColors(), 10));
    auto* other = new QPushButton(Res(713));
    other->setObjectName(QStringLiteral("otherColors"));
    other->setToolTip(Res(714));
    other->setFlat(true);
    connect(other, &QPushButton::clicked, this, &CColorButton::ChooseOther);
    layout->addWidget(other);
    auto* action = new QWidgetAction(m_palette);
    // The action takes ownership of the panel, which was made without a parent, and the menu owns
    // the action.
    action->setDefaultWidget(panel);
    m_palette->addAction(action);
    setMenu(m_palette);
    UpdateIcon();
}

// Fills a grid row by row with one button per colour. The swatches get their parent from the
// layout, so they live as long as the grid.
QWidget* CColorButton::MakeSwatches(const std::vector<CNamedColor>& colours, int columns) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    int i = 0;
    for (const CNamedColor& c : colours) {
        auto* swatch = new QToolButton;
        swatch->setObjectName(QStringLiteral("swatch"));
        swatch->setIcon(SwatchIcon(c.Color, 14));
        swatch->setIconSize(QSize(14, 14));
        swatch->setAutoRaise(true);
        swatch->setToolTip(QString::fromStdString(c.Name));
        swatch->setProperty("colorref", static_cast<uint>(c.Color));
        // A copy for the lambda, which runs long after the loop variable is gone.
        const COLORREF colour = c.Color;
        connect(swatch, &QToolButton::clicked, this, [this, colour] { Choose(colour); });
        // With 10 columns, entry 23 lands in row 2, column 3.
        layout->addWidget(swatch, i / columns, i % columns);
        ++i;
    }
    return grid;
}

void CColorButton::SetColor(COLORREF color) {
    // A colour equal to the automatic one still counts as chosen: IsAutomatic() is false until
    // SetAutomatic() or the automatic entry clears it.
    m_color = color;
    UpdateIcon();
}

void CColorButton::SetAutomatic() {
    m_color.reset();
    UpdateIcon();
}

// The common end of every choice in the pop-up. The menu is closed here because a click on a
// widget inside it does not close it. Colour and icon are set before the signal, so a receiver
// that asks Color() gets the new value. Choosing the same colour again also emits.
void CColorButton::Choose(std::optional<COLORREF> color) {
    m_palette->close();
    m_color = color;
    UpdateIcon();
    emit colorChosen(m_id);
}

void CColorButton::ChooseOther() {
    // Closed before the dialog opens, so the pop-up does not stay up beside a modal window.
    m_palette->close();
    const QColor chosen = QColorDialog::getColor(ToQColor(Color()), window(), Res(714));
    // A cancelled dialog returns an invalid colour; the earlier choice then stays and no signal is
    // sent.
    if (chosen.isValid()) {
        Choose(FromQColor(chosen));
    }
}

void CColorButton::UpdateIcon() {
    // The button's picture: a brush over a bar of the colour.
    QPixmap pixmap(32, 24);
    // A new pixmap has undefined content, so it is cleared before the shapes are drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(80, 80, 80), 1.5));
    painter.setBrush(QColor(200, 160, 90));
    painter.drawRect(QRectF(14, 2, 4, 9));
    painter.setBrush(QColor(120, 120, 120));
    painter.drawRect(QRectF(11, 11, 10, 4));
    painter.setPen(QColor(90, 90, 90));
    // Color() falls back to the automatic colour, so the bar has a colour even when none is
    // chosen.
    painter.setBrush(ToQColor(Color()));
    painter.drawRect(QRectF(3, 17, 26, 6));
    // Ends painting before the pixmap is handed to the icon.
    painter.end();
    setIcon(QIcon(pixmap));
}
