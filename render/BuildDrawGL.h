#pragma once
// CBuildDrawGL: the scene renderer, one per view.
//
// It keeps the state that lives between frames (switches, colours, selection,
// display lists, texture images, the load and spot-elevation records) and the
// drawing primitives, lighting set-ups and texture operations the painters are
// built from. The painters of the building, the loads and the member views
// extend this class in further BuildDrawGL_*.cpp files.
//
// Definitions by topic:
//   BuildDrawGL_State.cpp       construction, switches, colours, selection, model, load ranges
//   BuildDrawGL_Lists.cpp       the nine display lists
//   BuildDrawGL_Primitives.cpp  mantles, marked two-pass forms, solids on an axis, exported painters
//   BuildDrawGL_Lighting.cpp    the lighting set-ups
//   BuildDrawGL_Textures.cpp    texture images, selection and textured quads
// Free primitives (no renderer needed) are declared in render/Primitives.h and
// defined in Primitives.cpp (solids, axis cross, text), TessPoly.cpp and
// LoadLabels.cpp (load values, arcs); the bitmap decoder is TextureImage.cpp.
//
// GL state. Every primitive brackets its matrix changes with push and pop.
// Left changed on purpose:
//   - the current colour (mantles, solids, text, textured quads);
//   - the marked two-pass forms restore the enable state of GL_COLOR_MATERIAL,
//     GL_BLEND and GL_CULL_FACE, but leave the cull face on GL_BACK and the
//     blend function at (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
//   - the column and joint solids restore GL_LIGHTING but keep what their
//     lighting set-up changed (colour material, lights, material, depth test);
//   - the lighting set-ups restore nothing;
//   - BindTextureImage leaves GL_TEXTURE_2D enabled with its texture bound;
//     switching texturing off again is the painter's business.
//
// Textures. Each texture image gets its own GL texture object, made (with
// mipmaps) the first time the image is bound in a GL context and bound again
// on later selections, instead of being rebuilt from the pixels at every
// selection. The picture is the same: one bound texture, the same filters,
// wrap and environment mode. InitDisplayLists, which the view calls whenever
// a new GL context becomes current, also forgets (and deletes) the texture
// objects, so they are remade in the new context; replacing an image's pixels
// remakes its texture at the next bind.

#include "base/WinTypes.h"
#include "geometry/ColorGL.h"
#include "geometry/GLLine3D.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"
#include "geometry/GLRect3D.h"
#include "render/HorLoadsAssist.h"
#include "render/Primitives.h"
#include "render/SpotElevation.h"
#include "render/StateUnit.h"
#include "render/TextureImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CGLDrawData;
class CGLDrawDataEx;
class CBuildingListCache;
class CSupportList;
class CElementMarks;

class CBuildDrawGL {
public:
    CBuildDrawGL();
    ~CBuildDrawGL();
    CBuildDrawGL(const CBuildDrawGL&) = delete;
    CBuildDrawGL& operator=(const CBuildDrawGL&) = delete;

    // ---- state (BuildDrawGL_State.cpp) ----
    CStateUnit& StateUnit() { return m_State; }
    const CStateUnit& StateUnit() const { return m_State; }

    // The model to draw; never owned. It is a CGLDrawDataEx in practice: only
    // that carries the load, wind and hide lists (getBuildDataEx), and a
    // plain CGLDrawData has none of them to draw.
    void SetBuildData(const CGLDrawData* model);
    const CGLDrawData* getBuildData() const { return m_pData; }
    const CGLDrawDataEx* getBuildDataEx() const { return m_pDataEx; }
    // A model is set and reports itself valid: the drawing entries draw only then.
    bool HasValidModel() const;

    void AppendFTISelect(unsigned key) { m_FTISelect.push_back(key); }
    unsigned GetFTISelect(int index) const { return m_FTISelect[static_cast<std::size_t>(index)]; }
    bool IsElementPresent(unsigned key) const;
    int SizeFTISelect() const { return static_cast<int>(m_FTISelect.size()); }
    void ClearFTISelect() { m_FTISelect.clear(); }
    std::vector<unsigned>& GetVectorFTISelect() { return m_FTISelect; }
    const std::vector<unsigned>& GetVectorFTISelect() const { return m_FTISelect; }

    // Mark colour of non-load-bearing elements: Windows colour value 0x00BBGGRR
    // and transparency in percent (alpha = (100 - t) / 100).
    void SetMarkColor(unsigned long rgb);
    unsigned long GetMarkColor() const;
    void SetMarkTransparency(unsigned long percent);
    unsigned long GetMarkTransparency() const;
    const CColorGLt& MarkColor() const { return m_MarkColor; }

    void SetBkgrColor(const COLOR_GL& color) { m_BkgrColor = color; }
    const COLOR_GL& GetBkgrColor() const { return m_BkgrColor; }
    void SetBackgroundColor(unsigned long rgb);

    const CColorGL& SelectColor() const { return m_SelectColor; }
    void SetSelectColor(const CColorGL& color) { m_SelectColor = color; }
    // Colours of the member painter, index 0..3.
    const CColorGL& MemberColor(int index) const { return m_MemberColors[static_cast<std::size_t>(index)]; }
    void SetMemberColor(int index, const CColorGL& c) { m_MemberColors[static_cast<std::size_t>(index)] = c; }

    bool IsIndividualVisibility() const { return m_IndividualVisibility; }
    void SetIndividualVisibility(bool on) { m_IndividualVisibility = on; }

    double TextScale() const { return m_TextScale; }
    void SetTextScale(double scale) { m_TextScale = scale; }
    // First glyph list of the outline font (code c is base + c); 0: no text.
    unsigned FontListBase() const { return m_FontListBase; }
    void SetFontListBase(unsigned base) { m_FontListBase = base; }
    // Pixels of the drawing per pixel of the picture the user sees: a picture
    // drawn n times larger and scaled down sets n, so that its labels keep
    // their least height after the scaling (1 by default).
    double LabelPixelScale() const { return m_LabelPixelScale; }
    void SetLabelPixelScale(double scale) { m_LabelPixelScale = scale > 0.0 ? scale : 1.0; }
    // The least height of label digits on the screen, in pixels of the
    // drawing: 12 picture pixels, more when the inscription commands enlarged
    // the labels by userFactor (their shrinking stops at the 12).
    double LabelMinPixels(double userFactor) const;
    double NodeRadius() const { return m_NodeRadius; }
    double SupportSize() const { return m_SupportSize; }
    void SetSupportSize(double size) { m_SupportSize = size; }
    // The glLineStipple factor of a pattern meant for one picture pixel per
    // bit, in the drawing of LabelPixelScale.
    int StippleFactor() const {
        return m_LabelPixelScale >= 256.0
                   ? 256
                   : (m_LabelPixelScale < 1.5 ? 1 : static_cast<int>(m_LabelPixelScale + 0.5));
    }

    CHorLoadsAssist& HorLoadsAssist() { return m_HorLoadsAssist; }
    const CHorLoadsAssist& HorLoadsAssist() const { return m_HorLoadsAssist; }
    CSpotElevation& SpotElevation() { return m_SpotElevation; }
    const CSpotElevation& SpotElevation() const { return m_SpotElevation; }

    // HorLoads := the model holds any horizontal load. No model: nothing changes.
    void SetEntryState();
    // Load, wind and mass ranges of the model into the load record; true when
    // load or wind data exist, false without a model.
    bool TappingLoadMinMax();

    // ---- display lists (BuildDrawGL_Lists.cpp) ----
    void InitDisplayLists();
    void DeleteDisplayLists();
    unsigned ListCylinder() const { return m_Cylinder; }
    unsigned ListCone() const { return m_Cone; }
    unsigned ListCube() const { return m_Cube; }
    unsigned ListSquare() const { return m_Square; }
    unsigned ListArrow() const { return m_Arrow; }
    unsigned ListDisk() const { return m_Disk; }
    unsigned ListLine() const { return m_Line; }
    unsigned ListAreaWindArrow() const { return m_AreaWindArrow; }
    unsigned ListClosedCone() const { return m_ClosedCone; }

    // ---- primitives (BuildDrawGL_Primitives.cpp) ----
    // Mantle of a prism between two outlines, walked backwards with the
    // material's darkening; material 777 is the mark colour with its alpha.
    void DrawBuildingBeam(const CGLPoly3D& lower, const CGLPoly3D& upper, unsigned material,
                          double alpha) const;
    bool DrawBuildingBeam_Marked(const CGLPoly3D& lower, const CGLPoly3D& upper) const;
    // Slab and member envelopes; flags bit 0: shaded strip, bit 2: no strip.
    void DrawEnvelope(unsigned flags, const CGLPoly3D& a, const CGLPoly3D& b, unsigned material) const;
    void DrawBeamMantel(const CGLPoly3D& a, const CGLPoly3D& b, const CColorGL& color, double alpha) const;
    void DrawCircleColumn(double radius, const CGLLine3D& axis, DWORD key, const CColorGLt& color) const;
    void DrawRectColumn(double b, double d, const CGLLine3D& axis, DWORD key, const CColorGLt& color) const;
    void DrawRectColumnPhi(double b, double d, const CGLLine3D& axis, DWORD key, const CColorGLt& color,
                           double phi) const;
    bool DrawCircleColumn_Marked(double radius, const CGLLine3D& axis, DWORD key) const;
    bool DrawRectColumnPhi_Marked(double b, double d, const CGLLine3D& axis, DWORD key, double phi) const;
    void DrawJoint(double radius, const CGLLine3D& axis, DWORD key, const COLOR_GL& color,
                   double alpha) const;
    // Mode 1 polygon, 2 quads, 3 triangles, 4 fan, other line loop; the
    // first point is emitted again at the end. The point is not used.
    void DrawGLPoly(int mode, const CGLPoly3D& poly, const CGLPoint3D& point) const;
    // Exported painters nothing in the system calls.
    void DrawPolyGL(const CColorGL& color, const CGLPoly3D& poly) const;
    void DrawPierEnvelope(unsigned flags, const CGLPoly3D& a, const CGLPoly3D& b, unsigned material) const;
    void DrawPlain(unsigned flags, const CGLPoly3D& poly) const;
    void DrawKoordAxis(unsigned fontListBase, const CGLRect3D& box) const;

    // Darkening step of the mantles for a material code (f: fraction along the outline).
    static void ShiftColor(CColorGL& color, unsigned material, double f);
    // Start colour of DrawBuildingBeam for a material code.
    static CColorGL BeamStartColor(unsigned material);

    // ---- lighting (BuildDrawGL_Lighting.cpp) ----
    void SetMaterialAndLightingFra() const;
    void SetMaterialAndLighting() const;
    void SetMaterialAndLighting2() const;
    void SetLightingLocal() const;
    void SetLightingLocal2() const;
    void InitLighting() const;

    // ---- textures (BuildDrawGL_Textures.cpp) ----
    // Image 1..5 (any other number gives image 4, as BindTextureImage picks).
    CTextureImage& TextureImage(int number);
    const CTextureImage& TextureImage(int number) const;
    // Loads the four wall bitmaps (123, 124, 2811, 2814) into images 1 to 4 and
    // sets BrickDIBLoaded / BetonDIBLoaded from images 3 and 4.
    bool LoadTextureImages();
    bool BindTextureImage(int number);
    bool SelectTextureImage(unsigned material, bool& concreteLoaded, bool& masonryLoaded);
    bool MakeTextur(const CGLPoly3D& lower, const CGLPoly3D& upper) const;
    bool MakeTexturBeam(const CGLPoly3D& a, const CGLPoly3D& b) const;
    void DrawQuadreImage(const CGLPoly3D& quad) const;
    void PlaceTexturedFaceLight() const;
    double TexRepeatAlong() const { return m_TexRepeatAlong; }
    double TexRepeatAcross() const { return m_TexRepeatAcross; }
    void SetTexRepeat(double along, double across) {
        m_TexRepeatAlong = along;
        m_TexRepeatAcross = across;
    }
    // The texture object bound last.
    unsigned CurrentTexture() const { return m_CurrentTexture; }
    // Deletes the texture objects in the current context (call before the
    // context goes away); the next bind makes them anew.
    void ReleaseTextureObjects();

    // ---- wind pressure and wind stripes (BuildDrawGL_Wind*.cpp) ----
    // The wind overlays of the current load case; DrawBuilding calls
    // DrawWindPressure and then DrawWindStripes in every frame, and each tests
    // its own switch (Activ_WindPressure, Activ_WindStripe). Both return false
    // and draw nothing without a valid model, with their switch off or with an
    // empty list. Free helpers (arrow groups, stripe corners and pick keys) are
    // in render/loads/WindSymbols.h.
    //
    // GL state: both painters put back every enable, the cull-face mode, the
    // polygon mode, the blend function, the line stipple, the list base and
    // the light and material parameters of the SetLightingLocal they call, as
    // the caller left them (attribute stack). Left changed: the current colour
    // and normal.
    //
    // The gradation: one transparent block per height interval of each
    // diagram, outside the draw border on the windward side, with flat arrows
    // on its faces and the pressure written on its outer face. Widens the
    // draw border first (CheckHAsisstDrawBorder) and then raises its maximum z
    // to the top of the highest block, so the camera fitting keeps them in
    // view.
    bool DrawWindPressure();
    // Border sides inside the scene box (SpotElevation().Extent()) move out to
    // the box plus the shortest load arrow; sides beyond the box stay; z stays.
    void CheckHAsisstDrawBorder();
    // The arrow groups of one block (block point: middle of its bottom face).
    void DrawWindArrows(int direction, const CGLPoint3D& blockPoint, double sx, double sy, double dh) const;
    // One group of up to four arrows (mask bits 1, 2: upright on the minus /
    // plus side across the wind; 4, 8: flat on top / at the bottom), lit.
    void DrawWindArrowsBlock(int direction, unsigned long mask, const CGLPoint3D& point, double size) const;
    // The value and unit of one block on its outer face; nothing without a font.
    void DrawText_WindPressure(int direction, const CGLPoint3D& blockPoint, double pressure, double sx,
                               double sy, double dh) const;
    // One block without culling passes (the name is not used).
    void DrawWindSpaceLevel(unsigned name, const CGLPoint3D& blockPoint, double sx, double sy,
                            double dh) const;
    // The stripes, stacked at their storey level by position code, each named
    // with its element key (kind 8, numbered from 1 in every frame) for
    // picking; with the gradation on, also the dashed projection lines.
    // Stripes without height are skipped: they take no number and do not
    // move the others of their position.
    bool DrawWindStripes() const;
    void DrawWindStripe(int direction, unsigned name, const CGLPoint3D& centre, double width,
                        double height) const;
    // The four dashed lines from the stripe's corners along the wind to the
    // draw border side of the gradation (the name is not used).
    void DrawWindStripeProjectionLines(int direction, unsigned name, const CGLPoint3D& centre, double width,
                                       double height) const;

    // Building painter
    // (BuildDrawGL_Building*.cpp, BuildDrawGL_Extent.cpp, BuildingListCache.*)
    //
    // DrawBuilding draws the building storey by storey and element kind by
    // element kind in a fixed order (beams, slabs, foundation, columns, walls,
    // parapets, supports, loads, centres, joints, wind, spot elevations; the
    // translucent solids of loads, wind and spot elevations write no depth) and
    // returns true when any element painter drew something; false at once,
    // drawing nothing, without a valid model. It expects the context current,
    // projection and modelview loaded and depth testing on; it neither clears
    // nor swaps. Left changed on purpose: lighting off, texturing off,
    // GL_COLOR_MATERIAL on (joints), front polygon mode GL_FILL (foundation),
    // the texture repeat lengths of the last selection. While the element
    // painters draw, the provoking vertex is the first one (so quads split
    // alike in lists and in immediate mode); the caller's convention is
    // restored before the overlays.
    //
    // The building geometry is compiled into display lists (grouped by painter
    // and by runs of consecutive elements of one storey) and replayed while
    // nothing it depends on has changed: the model's content, the switches,
    // the individual visibility, the hide and free lists, the selection, the
    // mark and select colours, the texture images or the GL context (seen
    // through InitDisplayLists). The overlays of loads, centres, supports,
    // wind and spot elevations are drawn directly every frame, except the
    // support symbols: they have a list of their own (render/building/
    // SupportList.h), replayed while the supports, the support size, the
    // Lighting switch and the GL context stay.
    bool DrawBuilding();
    // The element painters alone, directly, in frame order (no overlays, no
    // lists): what a mesh export captures.
    bool DrawBuildingElements();
    // Off: DrawBuilding leaves the elements out and draws only the overlays
    // (loads, centres, supports, wind, spot elevations). A one-shot picture
    // lays out its view with such frames, which still measure what the
    // camera fits (the level marks' labels), and then draws once in full.
    void SetElementsDrawn(bool on) { m_bElementsDrawn = on; }
    bool ElementsDrawn() const { return m_bElementsDrawn; }
    // The sink of the element marks (not owned; null: no marks), see
    // render/ElementMarks.h.
    void SetElementMarks(CElementMarks* marks) { m_pElementMarks = marks; }
    // Off: every frame draws the building directly (the same calls, in the
    // same order). On by default. Turning it off deletes the lists.
    void SetBuildingListCache(bool on);
    bool IsBuildingListCache() const { return m_bBuildingListCache; }
    // On: frames drawn directly (without the list cache) give round column
    // sections as many segments as their size on the screen needs (from 12
    // to 24), for pictures made once. Off (the default), and always inside
    // the lists, which every later view of a window replays: 24.
    void SetRoundSegmentsBySize(bool on) { m_bRoundSegmentsBySize = on; }
    bool RoundSegmentsBySize() const { return m_bRoundSegmentsBySize; }
    // One-shot pictures (korvane-render, printing, export) are drawn once:
    // while on, the building is drawn directly, compiling no lists, and the
    // lists the cache holds are neither used nor deleted (they may belong to
    // another context). The support symbols keep their list, small as it is:
    // their division follows the frame that compiled it, as in the window.
    void SetOneShot(bool on) { m_bOneShot = on; }
    bool IsOneShot() const { return m_bOneShot; }
    // Forgets the compiled lists (deleting them in the current context), so
    // the next frame compiles anew.
    void InvalidateBuildingCache();
    // How often the lists were compiled so far (for tests and measurements).
    unsigned BuildingCacheBuilds() const;
    // How often the building lists' check hashed the model's content: only
    // in a frame after one of the model's change stamps moved.
    unsigned BuildingContentHashes() const;
    // How often the support symbols' list was compiled so far.
    unsigned SupportListBuilds() const;
    // Box of the building (slab outlines, wall outlines, column centres, beam
    // axes; hidden elements included), lowered by the first storey's height
    // when walls or columns exist; copied into the spot-elevation extent.
    // False, box untouched, without a model or storey records; false with the
    // box emptied without a current entry. Program type 30850: maximum z starts
    // at 0.75 and the slab thickness of storey 0 becomes the support size.
    bool SystemSize(CGLRect3D& box);

    // ---- horizontal loads, centres, spot elevations (BuildDrawGL_Loads*.cpp) ----
    // Arrows of the current load case at the outside of the scene box (the
    // spot-elevation extent), two culling passes each, leader lines to the
    // points of action and, with HorLoadsDescript, the values. Rewrites the
    // draw border and the render control of the load record. No load records:
    // HorLoads goes off, false.
    bool DrawHorLoads();
    // One load arrow with its tip on the point, pointing along the direction
    // code; false without the Arrow list.
    bool DrawArrowHL(int direction, const CGLPoint3D& tip, const CColorGL& color, float size) const;
    // Into and out of the reduced plan of the centres view: the ten element
    // group switches are parked in the model's visibility record.
    void SaveMSCVisible();
    void RestoreMSCVisible();
    // Mass and stiffness centres of every storey with labels, connecting
    // lines and the base plate (BuildDrawGL_Centres.cpp).
    bool DrawFloorMSCentres() const;
    // Level marks of every slab on the side FreeSite leaves free
    // (BuildDrawGL_SpotElevation.cpp).
    bool DrawSpotsElevation() const;
    // One mark cone, no culling passes; the direction is not used.
    bool DrawArrowSpotElevation(int direction, const CGLPoint3D& point, const CColorGL& color,
                                double size) const;
    // Label texts in the current numeric locale: the mass label of a centre
    // ("M" with control bit 0x1000, else tenths of the mass and " t") and a
    // spot level ("%-8.2f", "+" in front of positive levels).
    static std::string FormatMassLabel(DWORD ctrl, double mass);
    static std::string FormatSpotLevel(double level);

private:
    // Element painters. Each draws the elements of its list with index in
    // [begin, end) (the cache draws one run of one storey at a time; the
    // direct frame draws the whole list) and returns whether it drew.
    static constexpr std::size_t kAllElements = static_cast<std::size_t>(-1);
    bool DrawBeams(std::size_t begin = 0, std::size_t end = kAllElements);
    bool DrawPlate(std::size_t begin = 0, std::size_t end = kAllElements) const;
    bool DrawBasement() const;
    bool DrawColumns(std::size_t begin = 0, std::size_t end = kAllElements) const;
    // withMarked: call DrawMarkedPiers at the end when marked walls were seen
    // (the cache draws them as a group of their own after all walls).
    bool DrawPiers(std::size_t begin = 0, std::size_t end = kAllElements, bool withMarked = true);
    bool DrawMarkedPiers(std::size_t begin = 0, std::size_t end = kAllElements) const;
    bool DrawParapets(std::size_t begin = 0, std::size_t end = kAllElements);
    bool DrawJoints(std::size_t begin = 0, std::size_t end = kAllElements) const;
    // Hooks for the overlays painted by other parts of the renderer; each is
    // called at its place in the frame order.
    bool HookHorLoads();
    void HookFloorMSCentres();
    void HookSupports();
    void HookWindPressure();
    void HookWindStripes();
    void HookSpotsElevation();
    // The painters of the building proper, in frame order, drawn directly.
    bool DrawBuildingDirect(bool beforeOverlays);
    // The same part from the display lists while the cache is on.
    bool DrawBuildingPart(bool beforeOverlays);
    // Visibility of the model's hide lists (nothing is hidden in a model
    // without them).
    bool IsStoreyHidden(int storey) const;
    bool IsFreeWall(int storey, DWORD number) const;
    bool IsFreeColumn(int storey, DWORD number) const;
    bool GroupOn(bool groupFlag) const { return groupFlag || m_IndividualVisibility; }
    // Where an element's drawing starts (see SetElementMarks).
    void MarkElement(BYTE kind, std::size_t index) const;
    CElementMarks* m_pElementMarks = nullptr;
    bool m_bElementsDrawn = true;
    friend class CBuildingListCache;
    // Frees the cache object only; its lists go with their GL context.
    struct CBuildingCacheDeleter {
        void operator()(CBuildingListCache* cache) const;
    };
    bool m_bBuildingListCache = true;
    bool m_bOneShot = false;
    std::unique_ptr<CBuildingListCache, CBuildingCacheDeleter> m_pBuildingCache;
    struct CSupportListDeleter {
        void operator()(CSupportList* list) const;
    };
    std::unique_ptr<CSupportList, CSupportListDeleter> m_pSupportList;
    // Set while the cache draws a group: the column painter then lights a run
    // of solids once instead of around every column (see DrawColumns).
    bool m_bBuildingGroup = false;
    bool m_bRoundSegmentsBySize = false;

public:
    // Member painter
    // (BuildDrawGL_Member*.cpp, BuildDrawGL_Supports.cpp). The member views of
    // a host call: columns with their reinforcement (DrawHX3) and frames
    // (DrawFra), with nodes and supports, read from the member data; the
    // current entry supplies the program type and the free section outlines.
    // Both leave GL_LIGHTING off; the transparent pass leaves colour material
    // on in DrawHX3 (off in DrawFra) and the polygon mode of front faces on fill.
    // The class names are introduced here (elaborated) so that this block
    // stays self-contained.
    void DrawHX3(const class CEntryData& data) const;
    void DrawFra(const CEntryData& data) const;
    // Scene box of the member data grown by a quarter of the largest section
    // size, stored as the scene extent; that size also becomes the support
    // size. False without a current entry (box then without margin, nothing stored).
    bool SystemSize(CGLRect3D& box, const CEntryData& data);
    // How far the member painter may draw beyond that box on any side:
    // sections reach further from their axes than the box's margin, node
    // spheres by their radius, support symbols by their length. For the
    // camera, which fits the drawing and not only the box.
    double MemberDrawReach(const CEntryData& data) const;
    // The farthest point of a support symbol of base size 'size' from its
    // node, along or across its direction.
    static double SupportSymbolReach(double size);
    // The building's supports (called by the building painter): a symbol at
    // Pt1 of each, and for two-point supports (Ctrl not 0) one at Pt2 too and
    // a flat bar between the two. False when there are none. Supports whose
    // codes give the same symbol share one drawing: with 'lists' (from
    // MakeSupportSymbolLists under the same view) each symbol calls the
    // list of its kind.
    using SupportSymbolLists = std::map<int, unsigned>;
    bool DrawSupport(const std::vector<class CGLSupport>& supports,
                     const SupportSymbolLists* lists = nullptr) const;
    // One display list for each kind of symbol among the supports, drawn at
    // the origin, added to 'lists' (the caller deletes them). Not while a
    // list is being compiled.
    void MakeSupportSymbolLists(const std::vector<class CGLSupport>& supports,
                                SupportSymbolLists& lists) const;
    // How finely DrawSupport divides the symbols under the current
    // transformation and viewport: 0 for full division (as in the member
    // views) where the nearest symbol's coil is large on the screen and the
    // model's symbols are not too many for it, else the pieces a turn of a
    // coil (4 to 16), fewer the smaller it is.
    int SupportSymbolDivision(const std::vector<class CGLSupport>& supports) const;

private:
    friend class CMemberPainterTestAccess;
    // Node spheres (node radius, yellow) of the nodes the filter shows.
    bool DrawNode(const CEntryData& data) const;
    // Supports at nodes that the node index knows and the filter shows.
    bool DrawSupport(const CEntryData& data) const;
    // Every support, without node look-up or filter.
    bool DrawSupportStd(const CEntryData& data) const;
    // One support symbol of base size 'size'; flag: the building's y side.
    bool DrawSupport3(const CGLSupport& support, double size, bool flag) const;
    void DrawMemberWireFrame(const CGLPoly3D& a, const CGLPoly3D& b) const;
    // End faces of a beam by its face flags (2: start, 4: end).
    void DrawMemberFaces(unsigned faceFlags, const CGLPoly3D& a, const CGLPoly3D& b, const CColorGL& color,
                         double alpha) const;
    // The two-pass blended mantle; faces: with the end faces (DrawHX3).
    void DrawMemberTransparent(const CGLPoly3D& a, const CGLPoly3D& b, const CColorGL& color,
                               unsigned faceFlags, bool faces) const;
    // Axis of a member as a line strip in the colour.
    static void DrawMemberAxis(const CGLLine3D& axis, const CColorGL& color);

public:
    // (end of the member painter)

private:
    struct TextureObject {
        unsigned Name = 0;
        unsigned Revision = 0;
        unsigned Generation = 0;
    };
    void ForgetTextureObjects();
    // Pushes the matrix and turns local +z onto the axis; returns its length.
    static double OrientOnAxis(const CGLLine3D& axis, double phi);
    void DrawColumnSolid(bool round, double b, double d, const CGLLine3D& axis, const CColorGLt& color,
                         double phi) const;
    void DrawBuildingBeamStrip(const CGLPoly3D& lower, const CGLPoly3D& upper, unsigned material,
                               double alpha) const;
    template <class Draw> bool DrawMarkedTwoPass(Draw draw) const;

    CStateUnit m_State;
    double m_NodeRadius = 0.1;
    double m_SupportSize = 0.0;
    const CGLDrawData* m_pData = nullptr;
    const CGLDrawDataEx* m_pDataEx = nullptr;
    std::array<CTextureImage, 5> m_Images;
    std::array<TextureObject, 5> m_TexObjects;
    unsigned m_TexGeneration = 1;
    unsigned m_CurrentTexture = 1;
    double m_TextScale = 1.0;
    unsigned m_FontListBase = 0;
    double m_LabelPixelScale = 1.0;
    double m_TexRepeatAlong = 0.25;
    double m_TexRepeatAcross = 0.166;
    CColorGL m_SelectColor;
    COLOR_GL m_BkgrColor;
    CColorGLt m_MarkColor;
    std::array<CColorGL, 4> m_MemberColors;
    std::vector<unsigned> m_FTISelect;
    unsigned m_Cylinder = 0;
    unsigned m_Cone = 0;
    unsigned m_Cube = 0;
    unsigned m_Square = 0;
    unsigned m_Arrow = 0;
    unsigned m_Disk = 0;
    unsigned m_Line = 0;
    unsigned m_AreaWindArrow = 0;
    unsigned m_ClosedCone = 0;
    CHorLoadsAssist m_HorLoadsAssist;
    CSpotElevation m_SpotElevation;
    bool m_IndividualVisibility = false;
};
