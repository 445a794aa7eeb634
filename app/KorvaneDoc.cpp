#include "app/KorvaneDoc.h"

#include "app/ModelLoad.h"
#include "app/ModelSave.h"
#include "base/FileNames.h"
#include "base/InputFile.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text1252.h"
#include "modelfile/FileIOService.h"
#include "view/GrfView.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

// File names are UTF-8 bytes, messages Windows-1252.
std::string Shown(const std::string& path) {
    return Utf8ToCp1252(path);
}

constexpr int kMaxMarkTransparency = 87;

} // namespace

std::string DocTitle(const std::string& position, const std::string& project) {
    std::string title;
    if (!position.empty()) {
        title = LoadStringResource(126) + ": " + position;
    }
    if (!project.empty()) {
        title += " ( " + LoadStringResource(127) + ": " + project + " )";
    }
    return title;
}

std::string DefaultModelFileName(const std::string& position, const std::string& project) {
    std::string name = "QVxOGL_" + Cp1252ToUtf8(position) + "(" + Cp1252ToUtf8(project) + ").kvgl";
    // A "/" in a position name would make the name a path into a folder.
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    return name;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

CKorvaneDoc::CKorvaneDoc() = default;

CKorvaneDoc::~CKorvaneDoc() {
    if (GetCurrentEntry() == &m_entry) {
        SetEntry(nullptr);
    }
}

void CKorvaneDoc::SetCommandLine(const std::string& modelPath, const std::string& configPath) {
    m_modelPath = modelPath;
    m_configPath = configPath;
}

void CKorvaneDoc::DetachView() {
    if (m_frame == nullptr) {
        return;
    }
    if (CGrfView* view = m_frame->DocumentView()) {
        view->SetBuildData(nullptr);
        view->SetEntryData(nullptr);
    }
}

bool CKorvaneDoc::OnNewDocument() {
    if (!m_firstNewDocumentDone) {
        m_firstNewDocumentDone = true;
        if (!m_modelPath.empty()) {
            Open(m_modelPath);
        }
        return true;
    }
    DetachView();
    m_model.Clear();
    m_entry.GetEntryData() = CEntryData();
    m_path.clear();
    if (m_frame != nullptr) {
        m_frame->ClearWorkspaceTree();
        if (CGrfView* view = m_frame->DocumentView()) {
            view->SetOutTitle(LoadStringResource(12803));
        }
        m_frame->SetViewFlags(false, false, true);
        m_frame->RedrawView();
    }
    m_title = LoadStringResource(125);
    if (m_frame != nullptr) {
        m_frame->OnDocTitleChanged(m_title);
    }
    return true;
}

bool CKorvaneDoc::OnOpenDocument(const std::string& path) {
    const std::size_t at = AsciiLower(path).find(".kvgl");
    if (at == std::string::npos || at == 0) {
        return false;
    }
    LoadModel(path);
    return true;
}

bool CKorvaneDoc::Open(const std::string& path) {
    // A file that is not a model file by its name or its header is read as
    // the text a design program hands over for a single member.
    if (ClassifyInput(path) == EInputKind::Regular && !CFileIOService::IsModelFile(path)) {
        return OpenExchangeFile(path);
    }
    return LoadModel(path);
}

bool CKorvaneDoc::LoadModel(const std::string& path) {
    DetachView();
    m_model.Clear();
    if (m_frame != nullptr) {
        if (CGrfView* view = m_frame->DocumentView()) {
            // Printed pages and pictures name the model file in their header.
            view->SetOutTitle(Shown(path));
        }
    }
    // The length rule meant for drive-letter paths, on the absolute path: a
    // short name in the working folder is a long path.
    if (AbsolutePath(path).size() < kMinLoadPath) {
        return false;
    }
    if (m_frame == nullptr) {
        return false;
    }
    m_frame->RedrawView();
    if (m_frame->WorkspacePaneShown()) {
        m_frame->ShowWorkspacePane(false);
    }
    const CModelLoadResult result = LoadModelFile(path, m_model, Shown(path));
    if (!result.Message.empty()) {
        ShowMessageBox(result.Message, result.MessageType);
    }
    if (result.Status == EModelLoad::CannotOpen) {
        // Nothing read: the view shows the empty background, and the ribbon
        // no load cases of the model before.
        m_frame->SetViewFlags(false, false, false);
        m_path.clear();
        m_title.clear();
        m_frame->OnDocTitleChanged(m_title);
        return false;
    }
    m_path = path;
    // Validity, program type (30740 as 30745), projection centres, title,
    // frame-type programs as 30410, first load case.
    const CEntryHandOver handOver = PrepareEntryWithModel(m_entry, m_model);
    SetEntry(&m_entry);
    m_frame->AddRecentFile(AbsolutePath(path));
    if (CGrfView* view = m_frame->DocumentView()) {
        // A view that has drawn before chooses the start view at once; a new
        // one chooses it on its first paint, as the first document wants.
        view->ShowEntry(m_entry, handOver);
    }
    AfterLoad(handOver);
    return true;
}

bool CKorvaneDoc::OpenExchangeFile(const std::string& path) {
    const std::string shown = Shown(path);
    // Read into an entry of its own first: a file without member data leaves
    // what is shown as it was.
    CDIDidiVOEntry read(PRG_ZEPA);
    read.SetAsciiFileName(path);
    if (!read.ReadDataFromASCII()) {
        return false; // the reader has said why
    }
    if (!read.GetEntryData().IsValid()) {
        ShowMessageBox(
            "\x84" + shown +
                Utf8ToCp1252("\x93 ist weder eine Modelldatei (*.kvgl) noch eine Austauschdatei mit "
                             "darstellbaren Stabdaten."),
            MB_OK | MB_ICONWARNING);
        return false;
    }
    DetachView();
    m_model.Clear();
    // The entry's assignment keeps its own member data (hosts rely on it):
    // the data are copied on their own.
    m_entry = read;
    m_entry.GetEntryData() = read.GetEntryData();
    m_entry.SetBuildDataPtr(nullptr);
    const CEntryHandOver handOver = PrepareEntry(m_entry);
    SetEntry(&m_entry);
    m_path = path;
    m_title.clear();
    if (m_frame != nullptr) {
        if (m_frame->WorkspacePaneShown()) {
            m_frame->ShowWorkspacePane(false);
        }
        m_frame->ClearWorkspaceTree();
        // A member has no load cases or centres: the ribbon's rules say so.
        m_frame->SetViewFlags(false, false, false);
        m_frame->SetFrameTitle(handOver.Title);
        m_frame->OnDocTitleChanged(m_title);
        if (CGrfView* view = m_frame->DocumentView()) {
            view->SetOutTitle(shown);
            view->ShowEntry(m_entry, handOver);
        }
    }
    return true;
}

int CKorvaneDoc::AfterLoad(const CEntryHandOver& handOver) {
    if (m_frame == nullptr) {
        return 0;
    }
    m_frame->SetFrameTitle(handOver.Title);
    CGrfView* view = m_frame->DocumentView();
    // A member model: the view's modes follow from the hand-over when the
    // view takes the entry (CGrfView::ShowEntry).
    if (view != nullptr && PrepareBuildingView(view) == 0) {
        m_title.clear();
        m_frame->OnDocTitleChanged(m_title);
    }
    if (view != nullptr) {
        // The slider shows the transparency as the settings gave it, capped
        // as the slider itself caps it.
        const long transparency = std::min<long>(view->GetMarkTransparency(), kMaxMarkTransparency);
        m_frame->SetTransparencySlider(static_cast<int>(transparency));
        m_frame->SetMarkColorButton(view->GetMarkColor());
    }
    return 1;
}

int CKorvaneDoc::PrepareBuildingView(CGrfView* view) {
    const LONG prg = m_entry.GetPrgTyp();
    if (view == nullptr || m_frame == nullptr || !IsBuildingProgram(prg)) {
        return 0;
    }
    view->SetBuildData(&m_model);
    // The view settings file of the "/CFG" folder (or the usual places).
    view->SetUserPath(m_configPath);
    const bool storeys = m_model.FloorUpper() != m_model.FloorLower();
    if (prg == PRG_VENTRA) {
        bool hasLoadCases = false;
        long first = 0;
        const bool combo = m_frame->FillLoadCaseCombo(m_model, hasLoadCases, first);
        if (combo && hasLoadCases) {
            view->Renderer().HorLoadsAssist().SetLoadCase(first);
        }
        if (!combo) {
            hasLoadCases = !m_model.VecHorLoadData().empty();
        }
        m_frame->SetViewFlags(hasLoadCases, !m_model.VecFMSCentres().empty(), true);
    } else if (prg != PRG_GAR && storeys) {
        m_frame->ShowWorkspacePane(true);
        SetDocTitle(m_model.PosName(), m_model.ProName());
        return 1;
    }
    if (prg == PRG_VENTRA || prg == PRG_GAR) {
        // The projection centres were computed by the hand-over.
        m_frame->FillWorkspaceTree(m_model);
        if (prg != PRG_GAR && storeys) {
            m_frame->ShowWorkspacePane(true);
            SetDocTitle(m_model.PosName(), m_model.ProName());
            return 1;
        }
    }
    m_frame->ShowWorkspacePane(false);
    SetDocTitle(m_model.PosName(), m_model.ProName());
    return 1;
}

void CKorvaneDoc::SetDocTitle(const std::string& position, const std::string& project) {
    m_title = DocTitle(position, project);
    if (m_frame != nullptr) {
        m_frame->OnDocTitleChanged(m_title);
    }
}

std::string CKorvaneDoc::DialogFolder() const {
    if (m_path.empty()) {
        return {};
    }
    return std::filesystem::path(AbsolutePath(m_path)).parent_path().string();
}

void CKorvaneDoc::OnFileOpen() {
    std::string path;
    if (m_frame != nullptr && m_frame->AskOpenPath(DialogFolder(), path) && !path.empty()) {
        Open(path);
    }
}

void CKorvaneDoc::OnFileSave() {
    SaveWithDialog(false);
}

void CKorvaneDoc::OnFileSaveAs() {
    SaveWithDialog(true);
}

void CKorvaneDoc::SaveWithDialog(bool withBitmap) {
    if (!m_model.IsValid()) {
        ShowMessageBox(LoadStringResource(129), MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string path;
    if (m_frame == nullptr ||
        !m_frame->AskSavePath(DialogFolder(), DefaultModelFileName(m_model.PosName(), m_model.ProName()),
                              withBitmap, path) ||
        path.empty()) {
        return;
    }
    if (withBitmap && LowerExtension(path) == ".bmp") {
        if (CGrfView* view = m_frame->DocumentView()) {
            view->OnWriteBmp(path);
        }
        return;
    }
    SaveModel(path);
}

bool CKorvaneDoc::SaveModel(const std::string& path) {
    if (AbsolutePath(path).size() < kMinSavePath) {
        return false;
    }
    std::string message;
    if (!SaveModelFile(path, m_model, message, Shown(path))) {
        ShowMessageBox(message, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (m_frame != nullptr) {
        m_frame->AddRecentFile(AbsolutePath(path));
    }
    return true;
}
