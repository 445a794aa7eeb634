#pragma once
// CKorvaneDoc: the one document of the desktop program. It owns the entry
// object and the building model by value and knows how a file is opened,
// saved and reported, and what is set up after a load (program type,
// settings, load cases, workspace pane, title).
//
// The document needs no toolkit: it reaches its window through
// IKorvaneFrame, which the main window implements (and a test double in the
// tests). Paths are the bytes of local file names (UTF-8); the texts it
// hands out are Windows-1252, as every message of the program.
#include "base/WinTypes.h"
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "model/GLDrawData.h"

#include <string>

class CGrfView;

// What the main window does for the document. Every hook has a default that
// does nothing, so a frame offers only what it has (a window without a
// ribbon has no load-case box).
class IKorvaneFrame {
public:
    virtual ~IKorvaneFrame() = default;

    // The document's view; null while there is none.
    virtual CGrfView* DocumentView() { return nullptr; }
    // The document title changed (SetDocTitle; Windows-1252). The frame's
    // caption shows it.
    virtual void OnDocTitleChanged(const std::string& title) { (void)title; }
    // The view is to be drawn again (its model was emptied).
    virtual void RedrawView() {}
    // The frame's title from the entry (its view title), set after each load.
    virtual void SetFrameTitle(const std::string& title) { (void)title; }
    // The workspace pane (tree of storeys and elements).
    virtual bool WorkspacePaneShown() const { return false; }
    virtual void ShowWorkspacePane(bool show) { (void)show; }
    // The tree filled from the model, or emptied.
    virtual void FillWorkspaceTree(CGLDrawDataEx& model) { (void)model; }
    virtual void ClearWorkspaceTree() {}
    // The load-case box filled from the model. False when the frame has no
    // such box; otherwise hasLoadCases tells whether the model had horizontal
    // loads and firstLoadCase is the item data of the first entry.
    virtual bool FillLoadCaseCombo(const CGLDrawDataEx& model, bool& hasLoadCases, long& firstLoadCase) {
        (void)model;
        (void)hasLoadCases;
        (void)firstLoadCase;
        return false;
    }
    // The flags of the document view that the ribbon's enable rules read.
    virtual void SetViewFlags(bool hasLoadCases, bool hasCentres, bool newDocument) {
        (void)hasLoadCases;
        (void)hasCentres;
        (void)newDocument;
    }
    // The marking transparency slider (percent) and the mark colour button.
    // False when the frame has no slider.
    virtual bool SetTransparencySlider(int position) {
        (void)position;
        return false;
    }
    virtual void SetMarkColorButton(COLORREF color) { (void)color; }
    // A file was opened or saved: it goes to the top of the recent-file list.
    virtual void AddRecentFile(const std::string& path) { (void)path; }

    // The file dialogs. True with the chosen path on OK.
    // Open: "*.kvgl" first, exchange files offered too.
    virtual bool AskOpenPath(const std::string& folder, std::string& path) {
        (void)folder;
        (void)path;
        return false;
    }
    // Save: initialName in folder; withBitmap offers "*.bmp" beside "*.kvgl"
    // (save as). The path comes back with its extension.
    virtual bool AskSavePath(const std::string& folder, const std::string& initialName, bool withBitmap,
                             std::string& path) {
        (void)folder;
        (void)initialName;
        (void)withBitmap;
        (void)path;
        return false;
    }
};

// The title of a position in a project: "Position: A ( Projekt: B )"; each
// half only when its name is not empty (Windows-1252).
std::string DocTitle(const std::string& position, const std::string& project);

// The initial name of the save dialog: "QVxOGL_" + position + "(" + project +
// ")" + ".kvgl", with characters a file name cannot hold ("/" and the NUL)
// replaced by "_" (bytes of a local file name, UTF-8).
std::string DefaultModelFileName(const std::string& position, const std::string& project);

// The path as the length rules see it: absolute, so that "a.kvgl" in the
// working folder counts as the long path it is.
std::string AbsolutePath(const std::string& path);
// A model path shorter than this (absolute) loads nothing, one shorter than
// kMinSavePath is not written.
constexpr std::size_t kMinLoadPath = 9;
constexpr std::size_t kMinSavePath = 7;

class CKorvaneDoc {
public:
    CKorvaneDoc();
    ~CKorvaneDoc();
    CKorvaneDoc(const CKorvaneDoc&) = delete;
    CKorvaneDoc& operator=(const CKorvaneDoc&) = delete;

    // The frame the document works with (not owned); null detaches it.
    void SetFrame(IKorvaneFrame* frame) { m_frame = frame; }
    IKorvaneFrame* Frame() const { return m_frame; }
    // The model named on the command line, and the settings folder of "/CFG".
    void SetCommandLine(const std::string& modelPath, const std::string& configPath);
    const std::string& ConfigPath() const { return m_configPath; }

    // The first time: loads the command-line model (without choosing a
    // start view; the view chooses it on its first paint). Later: an empty
    // model, "Neue Position". Always true.
    bool OnNewDocument();
    // Dropped files and the recent-file list: a path with ".kvgl" in it
    // (after its first character, any case) is loaded with start view (true);
    // any other opens nothing (false).
    bool OnOpenDocument(const std::string& path);
    // Any file the user chose: a model file (CFileIOService::IsModelFile) is
    // loaded, an exchange file of a member is read and shown. False when
    // nothing was read (the user has been told why).
    bool Open(const std::string& path);

    // The file commands: open (57601), save (57603), save as (57604).
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();

    // Loads a model file: the model is emptied first, so a file that cannot
    // be opened leaves an empty model (and a German message saying why).
    // False when nothing was read. A view that has drawn before chooses its
    // start view at once, a new one on its first paint.
    bool LoadModel(const std::string& path);
    // Writes the model into path, all or nothing (a temporary file renamed
    // over the old one). False, with a German message, when it was not written.
    bool SaveModel(const std::string& path);
    // The set-up after a load; 1, or 0 without a frame.
    int AfterLoad(const CEntryHandOver& handOver);
    // The building part of it; 1 when the model was handled as a building.
    int PrepareBuildingView(CGrfView* view);
    void SetDocTitle(const std::string& position, const std::string& project);

    const std::string& Title() const { return m_title; }
    // The file last opened (as given); empty after a new document.
    const std::string& PathName() const { return m_path; }
    CGLDrawDataEx& Model() { return m_model; }
    const CGLDrawDataEx& Model() const { return m_model; }
    CDIDidiVOEntry& Entry() { return m_entry; }
    const CDIDidiVOEntry& Entry() const { return m_entry; }

private:
    bool OpenExchangeFile(const std::string& path);
    // The view lets go of the model and the member data before they change.
    void DetachView();
    std::string DialogFolder() const;
    void SaveWithDialog(bool withBitmap);

    CDIDidiVOEntry m_entry;
    CGLDrawDataEx m_model;
    bool m_firstNewDocumentDone = false;
    IKorvaneFrame* m_frame = nullptr;
    std::string m_modelPath;  // from the command line
    std::string m_configPath; // from "/CFG"
    std::string m_title;
    std::string m_path;
};
