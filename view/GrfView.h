#pragma once
// CGrfView: the 3-D view of a building or a single member.
//
// It owns the scene renderer (CBuildDrawGL), the camera, the zoom window, the
// animations and the colours, and keeps the Windows-style message handlers
// (OnLButtonDown(flags, point), OnKeyDown(char, repeat, keyData), OnTimer(id)
// ...). It reaches its window only through IWindowServices, so the same view
// runs in the Qt widget, headless on OSMesa and in tests without any display.
//
// The live view transformation is a matrix owned by the view (ViewMatrix()):
// the standard views load it, navigation multiplies translations onto it, and
// every frame loads it into GL before drawing. The projection is kept the
// same way (ProjectionMatrix()).
//
// Definitions by topic:
//   GrfView.cpp           construction, lifecycle handlers, accessors
//   GrfView_Context.cpp   context set-up, palette, font lists
//   GrfView_Draw.cpp      projection, DrawScene, DrawSystem, zoom rectangle, progress
//   GrfView_Scene.cpp     scene size, centre, start view
//   GrfView_Camera.cpp    standard views, fitting, zoom window
//   GrfView_Navigate.cpp  mouse, wheel, keyboard, escape, timers, animations, flight
//   GrfView_Dialogs.cpp   the two parameter dialogs
//   GrfView_HandOver.cpp  taking over a building model or a member from the entry
//   GrfView_Settings.cpp  the settings file DIDidiVO.ini and the colour accessors
//   GrfView_Commands.cpp  the command table's handlers and rules, the context menu
//   GrfView_Pick.cpp      marking switches, picking through the selection buffer
//   GrfView_ElementPick.cpp  the element under a left click, for the status bar
//   GrfView_Print.cpp     printing, preview, bitmap and metafile export, off-screen pictures
//   GrfView_Vector.cpp    the to-scale vector drawing
#include "base/WinTypes.h"
#include "geometry/GLPoint3D.h"
#include "geometry/GLRect3D.h"
#include "render/BuildDrawGL.h"
#include "view/AnimationSwitches.h"
#include "view/ElementPicker.h"
#include "view/GrfViewTools.h"
#include "view/ViewCommands.h"
#include "view/OutputServices.h"
#include "view/VectorDrawing.h"
#include "view/ViewKeys.h"
#include "view/ViewMatrix.h"
#include "view/ViewSettings.h"
#include "view/WindowServices.h"

#include <string>
#include <vector>

class CDIDidiVOEntry;
class CEntryData;
class CGLDrawDataEx;
struct CEntryHandOver;

// The orthographic frame in which the rubber band is drawn.
struct COrthographicUnit {
    double Left = -1.0;
    double Right = 1.0;
    double Bottom = -1.0;
    double Top = 1.0;
    double Near = -1000.0;
    double Far = 1000.0;
};

// The rubber-band rectangle drawn inside the scene and its colours.
struct CGLSelecting {
    double FillTransparency = 0.3;
    CGLRect3D Rect;
    COLOR_GL FillColor{146.0 / 255.0, 183.0 / 255.0, 244.0 / 255.0};
    COLOR_GL OutlineColor{128.0 / 255.0, 128.0 / 255.0, 1.0};
    double OutlineAlpha = 0.95;
};

// Progress of the wheel zoom (one per view).
struct CWheelZoomState {
    bool Running = false;
    int Direction = 0; // 1: towards the user (delta < 1), 0: away
    double Amount = 0.0;
    int Tick = 0;
};

class CGrfView {
public:
    // Window lifecycle ----------------------------------------------------
    explicit CGrfView(IWindowServices* services = nullptr);
    virtual ~CGrfView();
    CGrfView(const CGrfView&) = delete;
    CGrfView& operator=(const CGrfView&) = delete;

    // The window the view lives in (not owned); may be set later.
    void SetWindowServices(IWindowServices* services) { m_pServices = services; }
    IWindowServices* WindowServices() const { return m_pServices; }

    // Loads the four wall textures into the renderer.
    void OnInitialUpdate();
    void OnSize(UINT type, int cx, int cy);
    // Paint handler: DrawScene and the first-paint decision of the start view.
    void OnDraw();
    // Releases the GL objects of the view in the current context (call while
    // the context is still current, e.g. when Qt is about to destroy it).
    void ReleaseGLResources();

    // Context and pixel format ---------------------------------------------
    bool Init_GL();
    bool SetupPixelFormat();
    int InitPixelFormat();
    // Palette entries for a palette-based display of colourBits (3-3-2 and
    // similar layouts); the twelve system colours replace entries of the 8-bit
    // 3-3-2 layout. True-colour surfaces never need it.
    static std::vector<COLORREF> CreateRGBPalette(int colorBits, int redBits, int redShift, int greenBits,
                                                  int greenShift, int blueBits, int blueShift);
    static BYTE ComponentFromIndex(int index, UINT bits, UINT shift);
    unsigned GetNewDisplayListIDs(int count);
    // Makes the view's context current again (after a host used another).
    bool SetCurrent() { return m_pServices != nullptr && m_pServices->MakeCurrent(); }
    unsigned CreateOutlineFontLists(double extrusion);
    bool HardwareAccelerator() const { return m_bHardwareAccelerator; }
    void SetHardwareAccelerator(bool on) { m_bHardwareAccelerator = on; }
    // What the last context set-up obtained.
    const CGLSurfaceInfo& SurfaceInfo() const { return m_SurfaceInfo; }
    bool IsContextInitialised() const { return m_bInitialised; }
    bool HasGLContext() const { return m_bContextMade; }

    // Projection and drawing ------------------------------------------------
    void SetMatrixMode(int cx, int cy) { SetMatrixModeEx(cx, cy); }
    void SetMatrixModeEx(int cx, int cy);
    // Parallel projection ("Parallelprojektion", off by default): the lens
    // is orthographic, showing the plane through the scene centre at the
    // size the perspective lens gives it, so switching keeps the framing.
    // Its size follows the camera's distance to the scene centre, so every
    // frame rebuilds the projection and navigation zooms as before.
    bool ParallelProjection() const { return m_bParallel; }
    void SetParallelProjection(bool on);
    // The lens for a picture of the aspect, seen from the camera (a view
    // matrix): the perspective of the field of view or the orthographic box
    // above. Multiplied after a pick matrix, it is the whole projection.
    CViewMatrix Lens(double aspect, const CViewMatrix& camera) const;
    // Window pixels per picture pixel: a picture drawn N times larger to be
    // scaled down draws its lines and points N pixels wide (1 by default).
    double PixelScale() const { return m_dPixelScale; }
    void SetPixelScale(double scale);
    int DrawScene();
    void DrawSystem();
    int DrawRSScene() { return 1; }
    void DrawZoomRectangle();

    // Scene size and start view -------------------------------------------
    double GetMaxObjectSize();
    void PresetSizes();
    bool SetStartView();
    void InitDrawData();
    bool PreSetStartView(bool check);
    bool IsActiv_WindPressure() const;
    bool CenterPointOfScene(CGLPoint3D& p) const;
    bool SpaceExtent(double& dx, double& dy, double& dz) const;

    // Progress display (window message 0x06C3).
    long OnProcessInit(unsigned long percent);
    void DrawInitProcess(unsigned long percent);
    // Generic message entry for host code: handles WM_PROCESS_INIT; false for
    // other messages.
    bool OnMessage(UINT message, unsigned long wParam, long lParam, long& result);

    // Standard views ---------------------------------------------------------
    void OnBtnFrontView();
    void OnBtnSideView();
    void OnBtnPlanView();
    void OnBtnStartView();
    void OnStartIsometryView();
    void OnBtnUnderfaceView();
    void SetDraufsicht();
    void SetSeitenansicht();
    void OnAnsichtDraufsicht();
    void OnAnsichtSeitenansicht();
    void OnViewReset();
    void RestartView();
    void SetBeginPosition();
    // The share of the window's half width and half height that the corners
    // of the fitted box may take; beyond it a standard view moves the camera
    // back. The box holds points only (column centres, wall and slab
    // outlines), so parapets and wind arrows reach a little beyond it.
    static constexpr double kFitShare = 0.95;
    void SetPlanView();
    void CommonRotate();

    // Zoom ------------------------------------------------------------------
    void OnBntZoom();
    void SetAll();
    void SetZoomWindow(LONG left, LONG top, LONG right, LONG bottom);
    void RepeatZoomWindow();
    void SetZoomPickMatrix(int w, int h);

    // Navigation -------------------------------------------------------------
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    bool OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT ch, UINT repeat, UINT keyData);
    void OnTimer(UINT id);
    // Chooses the cursor for the client area; true when the view set one.
    bool OnSetCursor();
    bool OnCheckESC(UINT ch);
    int HorNavigate();
    int VertNavigate();
    void SetStepRotate(int direction);
    int SetStepRotateAll();
    bool SetNewPosition(double ignored, double factor);
    bool OnDisplaceObserver(double d);
    int FlyScene();
    void WheelZoomStep();
    void OnAnimationCamerafly();
    void OnAnimationRotation();

    // Dialogs -----------------------------------------------------------------
    void OnOptionSetKamera();
    void OnOptionSetRotate();
    // What OK of the two dialogs does (also used by the GUI after its dialog).
    // Camera values the dialog's check refuses are not taken over: the
    // message is shown and false returned.
    bool ApplyCameraDialog(const CCameraDialogData& data);
    void ApplyRotateDialog(const CRotateFlyParam& data);

    // The context menu 2801 of the right button (program types 30745 and
    // 30520 only, else false); the command chosen goes to OnCommand.
    // Printing and export (GrfView_Print.cpp, GrfView_Vector.cpp) -------------
    // The platform's output services (off-screen surfaces, dialogs, printer);
    // not owned. Without them every output does nothing and says false.
    void SetOutputServices(IOutputServices* output) { m_pOutput = output; }
    IOutputServices* OutputServices() const { return m_pOutput; }
    void SetOutTitle(const std::string& title) { m_strOutputTitle = title; }
    const std::string& OutTitle() const { return m_strOutputTitle; }
    int SavedWidth() const { return m_nSavedWidth; }
    int SavedHeight() const { return m_nSavedHeight; }
    bool PrinterCanStretchDib() const { return m_bPrnStretchDIB; }
    bool PrinterCanStretchBlt() const { return m_bPrnStretchBlt; }
    // Commands 57607 and 57609: saved size := client size, then the toolkit's
    // print command or the preview in the window.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintPreviewM();
    bool DoPrintPreviewM();
    // One page.
    bool OnPreparePrinting(CPrintInfo& info);
    // Reads the printer's raster capabilities; warns (string 12806) when it
    // can stretch neither DIBs nor blits.
    void OnBeginPrinting(IPrintDevice& dc, CPrintInfo& info);
    // The header line, the rule and the picture fitted to the page.
    void OnPrint(IPrintDevice& dc, CPrintInfo& info);
    // The view's lists again in its own context, its projection, a redraw.
    void OnEndPrinting();
    void OnEndPrintPreview();
    void OnEndPrintPreviewM();
    // Command 12855: the bitmap export with a file dialog.
    void OnWriteFileBitmap();
    // The picture at 300 dpi into a bitmap file; an empty (or shorter than 5
    // characters) path asks for one. True when the whole file was written.
    bool OnWriteBmp(const std::string& path);
    bool OnExportBmp(const CDibPicture& picture, std::string path);
    // Asks for a metafile name and writes it (RenderMetaFile).
    bool OnExportEMF();
    // The save dialog of both exports (kind 0 metafile, 1 bitmap); false
    // without a building model or when cancelled. Creates no file.
    bool OnFileDialog(int kind, std::string& path);
    bool RenderMetaFile(const std::string& path);
    // The off-screen picture of the metafile, width x height pixels.
    bool InitGLMeta(int width, int height, CDibPicture& picture);
    // The scene drawn a second time into an off-screen picture of width x
    // height with its own context, display lists and glyph lists, from the
    // view's camera and zoom window; then the view's context, lists and
    // projection are restored.
    bool RenderOffscreen(int width, int height, CDibPicture& picture);
    // The projection of an output of width x height: the view's perspective,
    // or the zoom window scaled from the saved size.
    CViewMatrix OutputProjection(int width, int height) const;
    // The to-scale vector drawing (PDF, SVG, EPS) into path. message (German,
    // Windows-1252) says why it failed, or, on success, that the building
    // does not fit on the page at that scale.
    bool ExportVectorDrawing(const CVectorDrawingOptions& options, const std::string& path,
                             std::string* message = nullptr);

    // The context menu of the right button; the command chosen goes to
    // OnCommand. The base view has no menu of its own (false).
#include "base/WinTypes.h"
    virtual bool ShowViewContextMenu(CPoint point);
    // A command of the table (ViewCommands.h) from any menu or tool bar.
    virtual void OnCommand(UINT id) { RunCommand(id); }
    // Runs the handler of the id; false for an id the view does not handle.
    bool RunCommand(UINT id);
    // The update rule of the id into state; false when it has none (the
    // state is then left as it was).
    bool UpdateCommand(UINT id, CCommandState& state) const;

    // Commands (GrfView_Commands.cpp) ----------------------------------------
    void OnOptionPlt();
    void OnOptionPltFill();
    void OnOptionWall();
    void OnOptionCol();
    void OnOptionenBeams();
    void OnOptionsJoints();
    void OnOptionBasement();
    void OnVisiHloads();
    void OnBtnTextVisib();
    void OnBtnTxtUp();
    void OnBtnTxtDown();
    void OnBtnMSCentres();
    void OnVisiWindPressure();
    void OnVisiWindStripe();
    void OnVisiSpotelevation();
    void OnVisiSpotelevationFloorname();
    void OnOptionKoord();
    void OnOptionAxis();
    void OnOptionBeamEnv();
    void OnOptionNode();
    void OnBtnWireframe();
    void OnBtnColSolid();
    void OnBtnBeamTransparency();
    void OnBtnLenRein();
    void OnBtnBuegel();
    void OnBtnSupport();
    void OnOptionSupport();
    void OnBtnSupportBigger();
    void OnBtnSupportSmall();
    void OnOptionenTexturewand();
    void OnBtnSelect();
    void OnBtnLighting();
    void OnBtnPlusminus();
    void OnBtnRotate();
    void OnOptionSetBackground();
    void OnOptionParallel();
    void OnBtnSelHlc() {}
    // The renderer has a model with wind pressure of the load case shown.
    bool IsWindDataAvailable() const;

    // Called after the element group switches changed; the document view
    // brings its workspace tree in line. Nothing here.
    virtual void OnWallsChanged() {}
    virtual void OnColumnsChanged() {}
    virtual void OnBeamsChanged() {}
    virtual void OnJointsChanged() {}

    // Marking and picking (GrfView_Pick.cpp) ---------------------------------
    // Function objects of the marking table: flags 0x4 set (switch := bit
    // 0x1, result that value), 0x2 get (1 when on), otherwise 0.
    class CMarking;
    class CMarkingWalls;
    class CMarkingColumns;
    class CMarkingParapets;
    // Kind 1 walls, 2 columns, 3 parapets; 0 for any other kind.
    int Marking(int kind, unsigned flags);
    void OnMarkWalls();
    void OnMarkColumns();
    void OnMarkParapets();
    // 1 walls, 2 columns, anything else parapets; no redraw.
    void OnChkMark(short kind);
    void OnOptionMarked();
    // Picks at the window point through the selection buffer: the first hit
    // of a wind stripe (kind 8) goes into the renderer's selected list.
    // Returns the size of that list (0 or 1). Needs the view's GL context.
    int SelectObjects(CPoint point);
    // The last pick point (process-wide).
    static CPoint LastPickPoint();

    // Element pick (GrfView_ElementPick.cpp) -------------------------------------
    // A left button press and release without moving more than kClickSlop
    // pixels, outside zoom mode and animations, is a click: it names the
    // element under the pointer in the window's status bar
    // (IWindowServices::SetStatusText, ElementInfo.h), or clears it.
    static constexpr int kClickSlop = 3;
    // The nearest building element drawn under the window point, from the
    // matrices of the last frame and the renderer's switches. No GL needed;
    // false before the first frame, in member views and on the background.
    bool PickElement(CPoint point, CElementHit& hit);
    // The status line of the element under the point (empty: none).
    std::string ElementStatusText(CPoint point);
    // The ray through the centre of the window pixel, in model coordinates:
    // origin on the near plane, origin + direction on the far plane.
    bool PickRay(CPoint point, CGLPoint3D& origin, CGLPoint3D& direction) const;
    // Where a model point shows in the window (the pixel it falls in) and,
    // when asked, its window depth (0 near plane, 1 far plane); false when it
    // lies behind the camera.
    bool ProjectToClient(const CGLPoint3D& point, CPoint& out, double* windowDepth = nullptr) const;
    const CElementPicker& ElementPicker() const { return m_ElementPicker; }

    // Data ----------------------------------------------------------------------
    CBuildDrawGL& Renderer() { return m_Renderer; }
    const CBuildDrawGL& Renderer() const { return m_Renderer; }
    CStateUnit& State() { return m_Renderer.StateUnit(); }
    const CStateUnit& State() const { return m_Renderer.StateUnit(); }
    CGrfViewTools& Tools() { return m_Tools; }
    const CGrfViewTools& Tools() const { return m_Tools; }

    // Shows what the entry hands over, as PrepareEntry (entry/EntryHandOver.h)
    // decided: its building model, or its member data in column-member mode
    // (with the switches for 30630 and for reinforcement) or frame-member
    // mode; then the first load case. The entry is to be the current entry:
    // a view that has drawn before chooses its start view from it at once.
    void ShowEntry(CDIDidiVOEntry& entry, const CEntryHandOver& handOver);
    void SetBuildData(const CGLDrawDataEx* model);
    void SetEntryData(const CEntryData* data) { m_pEntryData = data; }
    const CEntryData* EntryData() const { return m_pEntryData; }
    void SetColumnMemberMode(bool on) { m_dwColumnMember = on ? 1 : 0; }
    bool ColumnMemberMode() const { return m_dwColumnMember != 0; }
    void SetFrameMemberMode(bool on) { m_dwFrameMember = on ? 1 : 0; }
    bool FrameMemberMode() const { return m_dwFrameMember != 0; }

    COLORREF BackgroundColor() const { return m_BkColor; }
    // Background and mark colours, mark transparency in percent (clamped to
    // 0..100); each requests a repaint.
    void SetBackgroundColor(COLORREF color);
    COLORREF MarkColor() const { return m_MarkColor; }
    void SetMarkColor(COLORREF color);
    // The renderer's mark colour as a Windows colour value.
    COLORREF GetMarkColor() const;
    void SetMarkTransparency(long percent);
    long GetMarkTransparency() const;

    // Settings file (GrfView_Settings.cpp) -----------------------------------
    // Path of DIDidiVO.ini: the settings directory when it has more than 3
    // characters and exists, else the working directory, else the home
    // directory; the directory chosen becomes the settings directory.
    std::string BuildSettingsPath() const;
    // One integer key of the section; false (the caller takes the default)
    // without a path, without the file or key, or when it is no number.
    static bool ReadSettingInt(const std::string& path, const char* key, int defaultValue, int& value);
    // Reads the settings into the view, then remembers them as read.
    void PresetFromCFG();
    // Writes the settings that differ from those last read (always true; a
    // write that fails leaves the old file and is silent).
    bool OnSaveConfig();
    // Sets the settings directory, then PresetFromCFG.
    void SetUserPath(const std::string& directory);
    // Whether the destructor writes the settings back (on by default; a batch
    // tool whose command line changes the view turns it off).
    void SetSaveConfigOnClose(bool on) { m_bSaveConfigOnClose = on; }
    // Why the last write did not happen (German), empty after a good one.
    const std::string& SettingsError() const { return m_strSettingsError; }
    const std::string& OutputTitle() const { return m_strOutputTitle; }
    void SetOutputTitle(const std::string& title) { m_strOutputTitle = title; }

    bool MouseRotation() const { return m_dwMouseRotation != 0; }
    void SetMouseRotation(bool on) { m_dwMouseRotation = on ? 1 : 0; }
    bool PlusMinus() const { return m_dwPlusMinus != 0; }
    void SetPlusMinus(bool on) { m_dwPlusMinus = on ? 1 : 0; }
    bool ReinforcementAvailable() const { return m_dwReinforcement != 0; }
    bool LeftNavigation() const { return m_dwLeftNav != 0; }
    bool RightNavigation() const { return m_dwRightNav != 0; }
    bool ContextMenuOpen() const { return m_bContextMenuOpen; }
    bool StartViewPending() const { return m_bStartViewPending; }

    // Camera.
    float Distance() const { return m_fDistance; }
    float PanX() const { return m_fPanX; }
    float PanY() const { return m_fPanY; }
    float Yaw() const { return m_fYaw; }
    float Pitch() const { return m_fPitch; }
    float Roll() const { return m_fRoll; }
    void SetYawPitchRoll(float yaw, float pitch, float roll) {
        m_fYaw = yaw;
        m_fPitch = pitch;
        m_fRoll = roll;
    }
    float PitchStep() const { return m_fPitchStep; }
    float YawStep() const { return m_fYawStep; }
    float RollStep() const { return m_fRollStep; }
    void SetRotationSteps(float pitch, float yaw, float roll) {
        m_fPitchStep = pitch;
        m_fYawStep = yaw;
        m_fRollStep = roll;
    }
    float ZoomStep() const { return m_fZoomStep; }
    float VertPanStep() const { return m_fVertStep; }
    float HorPanStep() const { return m_fHorStep; }
    float FieldOfView() const { return m_fFov; }
    void SetFieldOfView(float fov) { m_fFov = fov; }
    double NearPlane() const { return m_dNear; }
    double FarPlane() const { return m_dFar; }
    short ViewKind() const { return m_nViewKind; }
    const CGLPoint3D& SceneCenter() const { return m_SceneCenter; }
    const CGLRect3D& SceneExtent() const { return m_SceneExtent; }
    double SceneDiagonal() const { return m_dDiagonal; }
    double SceneAngleX() const { return m_dSceneAngleX; }
    double SceneAngleY() const { return m_dSceneAngleY; }
    double SceneAngleZ() const { return m_dSceneAngleZ; }
    void SetSceneAngles(double x, double y, double z) {
        m_dSceneAngleX = x;
        m_dSceneAngleY = y;
        m_dSceneAngleZ = z;
    }
    int ClientWidth() const { return m_nWidth; }
    int ClientHeight() const { return m_nHeight; }
    const CViewMatrix& ViewMatrix() const { return m_ViewMatrix; }
    const CViewMatrix& ProjectionMatrix() const { return m_Projection; }
    // The camera rebuilt from its fields, as picking, printing and the camera
    // dialog use it: translate (-pan x, -pan y, -distance), rotate pitch about x.
    CViewMatrix CameraFromFields() const;

    // Zoom.
    double ZoomFactor() const { return m_dZoomFactor; }
    const CGLRect3D& ZoomRect() const { return m_ZoomRect; }
    double ZoomCenterX() const { return m_dZoomCx; }
    double ZoomCenterY() const { return m_dZoomCy; }
    double ZoomWidth() const { return m_dZoomW; }
    double ZoomHeight() const { return m_dZoomH; }
    const COrthographicUnit& Orthographic() const { return m_Ortho; }
    const CGLSelecting& Selecting() const { return m_Selecting; }

    // Animations.
    const CWheelZoomState& WheelZoom() const { return m_Wheel; }
    int FlightPhase() const { return m_nFlyPhase; }
    void SetFlightPhase(int phase) { m_nFlyPhase = phase; }
    bool MiddlePanActive() const { return m_bMiddlePan; }

protected:
    void ReadSettings();
    // The pick pass of SelectObjects.
    void DrawNamedContent();
    // What a click does: the status text of the element under the point.
    void OnElementClick(CPoint point);
    CViewSettingsValues CurrentSettings() const;
    void ApplyBackground(COLORREF color);
    void ApplyMarkColor(COLORREF color);

    // The scene box of the building or the member (renderer's SystemSize);
    // false when there is nothing to measure (the previous box stays).
    virtual bool MeasureScene(CGLRect3D& box);
    // Draws the content: member painters or the building painter.
    virtual void DrawContent();

    void Invalidate(bool erase);
    void ZoomReset();
    void SetViewSwitches(bool start, bool top, bool side, bool front, bool bottom);
    // Fitting radius from two half extents (steps 4 and 5 of the fitting).
    double FitRadius(double ha, double hb) const;
    // The scene extent widened by the load drawing border (x/y with margin).
    CGLRect3D WidenedExtent() const;
    void LoadCamera();
    // Ends a standard view: where the fitted box (FitExtent) does not fit into
    // the frustum of the window, the camera moves back along its axis just
    // far enough that it does (distance and live matrix alike), and the far
    // plane grows to still hold the box. True when the camera moved.
    bool FitSceneIntoFrustum();
    // How far the camera has to move back for every corner of the fitted box
    // to lie inside the frustum shrunk to kFitShare; 0 when it fits already
    // or nothing can be computed.
    double RetreatToFit() const;
    // The box a standard view keeps inside the window: the widened extent
    // with the level marks of the last frame, for a member grown by what its
    // painter draws beyond the axes.
    CGLRect3D FitExtent() const;
    // Scene coordinates to eye coordinates, as DrawSystem places the scene.
    CViewMatrix SceneToEye() const;
    void ApplyProjection() const;
    // The projection of the window made again from the camera as it is now
    // (the parallel lens follows the camera's distance).
    void RefreshProjection();
    // Init_GL without the scene measurement: context, GL state, font lists.
    bool MakeContext();
    // Fills the orthographic frame of the rubber band for a cx x cy window.
    void ComputeOrthographic(int cx, int cy);
    void StopAnimations();
    // After an animation stopped: every switch it changed back as it was.
    void PutBackAnimationSwitches();
    bool AnimationRunning() const;
    void FlyStepVertical(double factor);
    void FlyPhase7();
    long ProgramType() const;
    bool HasEntry() const;

    IWindowServices* m_pServices = nullptr;
    CBuildDrawGL m_Renderer;
    CGrfViewTools m_Tools;
    const CEntryData* m_pEntryData = nullptr;
    DWORD m_dwColumnMember = 0;
    DWORD m_dwFrameMember = 0;
    COLORREF m_BkColor = 0xFFFFFF;
    COLORREF m_MarkColor = 0x00FF00;
    bool m_bPrnStretchDIB = false;
    bool m_bPrnStretchBlt = false;

    DWORD m_dwLeftNav = 0;
    DWORD m_dwRightNav = 0;
    DWORD m_dwMouseRotation = 1;
    DWORD m_dwPlusMinus = 0;
    DWORD m_dwReinforcement = 1;

    short m_nViewKind = 0;
    CGLPoint3D m_SceneCenter;
    int m_nWidth = 100;
    int m_nHeight = 100;
    int m_nSavedWidth = 100;
    int m_nSavedHeight = 100;
    double m_dNear = 0.1;
    double m_dFar = 100.0;
    CGLRect3D m_SceneExtent;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    float m_fRoll = 0.0f;
    float m_fPitchStep = 2.5f;
    float m_fYawStep = 2.5f;
    float m_fRollStep = 2.5f;
    float m_fZoomStep = 0.0f;
    float m_fVertStep = 0.0f;
    float m_fHorStep = 0.0f;
    float m_fFov = 45.0f;
    float m_fPanX = 0.0f;
    float m_fPanY = 0.0f;
    float m_fDistance = 0.0f;
    CPoint m_LastPoint;
    CGLRect3D m_ZoomRect;
    LONG m_LastZoomRect[4] = {0, 0, 0, 0};
    double m_dZoomFactor = 1.0;
    double m_dZoomCx = 0.0;
    double m_dZoomCy = 0.0;
    double m_dZoomCz = 0.0;
    double m_dZoomW = 0.0;
    double m_dZoomH = 0.0;
    unsigned m_uFontBase = 0;
    bool m_bHardwareAccelerator = true;
    bool m_bInitialised = false;
    bool m_bStartViewPending = true;
    bool m_bContextMade = false;
    bool m_bContextFailureShown = false;
    double m_dDiagonal = 0.0;
    std::string m_strOutputTitle;
    int m_nDragX = 0;
    int m_nDragY = 0;
    double m_dSceneAngleY = 0.0;
    double m_dSceneAngleX = 0.0;
    double m_dSceneAngleZ = 0.0;

    CViewMatrix m_ViewMatrix;
    CViewMatrix m_Projection;
    COrthographicUnit m_Ortho;
    CGLSelecting m_Selecting;
    bool m_bOrthoMode = false;
    bool m_bParallel = false;
    double m_dPixelScale = 1.0;
    CGLSurfaceInfo m_SurfaceInfo;

    // Animation state.
    CWheelZoomState m_Wheel;
    int m_nFlyPhase = -1;
    bool m_bSavedPltFill = true;
    CAnimationSwitches m_AnimationSwitches;
    bool m_bMiddlePan = false;
    CPoint m_MiddlePoint;
    bool m_bContextMenuOpen = false;
    // The left press that may become a click, and where it was.
    bool m_bClickCandidate = false;
    CPoint m_ClickPoint;
    CElementPicker m_ElementPicker;
    bool m_bSaveConfigOnClose = true;
    std::string m_strSettingsError;

    // Output.
    IOutputServices* m_pOutput = nullptr;
    bool BeginOutputContext(IOffscreenSurface& surface);
    void EndOutputContext(IOffscreenSurface& surface);
    void RestoreWindowContext();
    void ReportWriteFailure(const std::string& message) const;
};
