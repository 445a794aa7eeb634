#pragma once
// Labels that face the viewer.
//
// A label is laid out in the scene as the painters place it: fastened at one
// point (the end of the text next to its arrow, cone or sphere) and reaching
// away from it along a scene direction. Drawn in a plane of the scene, such a
// text reads mirrored from behind and shrinks to a line edge-on; so the text
// is drawn in the plane of the screen instead, at the depth of its fastening
// point, reading left to right, its baseline through that point. It reaches
// to the side of the screen on which its scene direction points (when that
// direction runs along the line of sight or up the screen, a fixed rule
// decides, so two texts fastened back to back still part).
//
// Its size is its size in the scene, but never less than a given height of
// its digits and capitals on the screen. The height on the screen is measured
// from the GL's current modelview and projection matrices and viewport at the
// fastening point, so perspective and parallel projections, zoom windows and
// bitmaps of any size all get the same rule. Nothing is kept between calls:
// the matrices are read when the label is drawn, so a label must not be
// compiled into a display list that is replayed under another camera.
#include "geometry/ColorGL.h"
#include "geometry/GLPoint3D.h"

#include <string>
#include <vector>

namespace korvane_render {

// The smallest height of a label's digits and capitals on the screen, in
// pixels: at less, thin strokes drop out of the raster.
constexpr double kLabelMinPixels = 12.0;
// Height of the outline font's digits and capitals in glyph cells
// (render/OutlineFont.h: 1409 of Arial's 2048 em units in a cell of 2288).
constexpr double kGlyphDigitHeight = 1409.0 / 2288.0;

// One text of a label. The pieces of a label follow one another away from the
// fastening point, all scaled by the same factor when the label is enlarged.
struct CLabelPiece {
    std::string text;
    double size = 1.0;       // glyph cell height in the scene
    double gap = 0.0;        // scene distance before it (the first: from the fastening point)
    double drop = 0.0;       // scene distance its baseline lies below the first piece's
    CColorGL color;
    double alpha = 1.0;
};

// Draws the pieces facing the viewer. fasten: the scene point the label
// hangs on; away: the scene direction in which it reaches from there;
// minPixels: the least height of digits on the screen (0: the scene size
// alone). Draws nothing without glyph lists, without pieces or when the
// point lies behind the eye. The modelview matrix must be current; it is
// pushed and popped. Returns the factor by which the label was enlarged
// beyond its scene size (1: not at all; 0: nothing drawn).
double DrawFacingLabel(unsigned fontListBase, const CGLPoint3D& fasten, const CGLPoint3D& away,
                     const std::vector<CLabelPiece>& pieces, double minPixels);

// A label of one text; returns as DrawFacingLabel.
double DrawFacingText(unsigned fontListBase, const std::string& text, const CGLPoint3D& fasten,
                    const CGLPoint3D& away, double size, const CColorGL& color, double alpha,
                    double minPixels);

} // namespace korvane_render
