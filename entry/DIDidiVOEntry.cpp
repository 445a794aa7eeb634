/*
 * Keeps the process-wide current entry and the three GUI hooks, and implements the parts of the
 * entry that need them: running and restoring the frame, assignment, teardown and the window
 * title. The hooks are plain function pointers shared by all entries, so the GUI has to install
 * them before an entry can show or close a frame. Nothing here locks these globals.
 */
#include "entry/DIDidiVOEntry.h"

#include "base/StringTable.h"

namespace {
CDIDidiVOEntry* g_pCurrentEntry = nullptr;
CDIDidiVOEntry::FrameCloser g_pFrameCloser = nullptr;
CDIDidiVOEntry::FrameService g_pFrameLoop = nullptr;
CDIDidiVOEntry::FrameService g_pFrameRestorer = nullptr;

constexpr unsigned kIdsTitleSuffix = 12803;

// Plain and key identifiers share a code: 31 and 3100 both give "JOX:".
const char* TitleCode(LONG prg) {
    switch (prg) {
    case PRG_JOX:
    case PRG_KEY_JOX:
        return "JOX:";
    case PRG_WNA:
    case PRG_KEY_WNA:
        return "WNA:";
    case PRG_KV:
    case PRG_KEY_KV:
        return "KV:";
    case PRG_UML:
    case PRG_KEY_UML:
        return "UML:";
    case PRG_ZEPA:
        return "ZEPA:";
    case PRG_GAR:
        return "GAR:";
    case PRG_HX3:
        return "HX3:";
    case PRG_YDO:
        return "YDO:";
    default: // PRG_VENTRA, PRG_VENTRA_OLD and every unknown type
        return "Ventra:";
    }
}
} // namespace

// The leading :: is needed, since the member's own name hides the free function.
const CGLPoly3D* CDIDidiVOEntryEx::FindCrossPoly(LONG number) const {
    return ::FindCrossPoly(m_CrossPolys, number);
}

// Handing back the previous closer lets a caller reinstall it later.
CDIDidiVOEntry::FrameCloser CDIDidiVOEntry::SetFrameCloser(FrameCloser closer) {
    const FrameCloser previous = g_pFrameCloser;
    g_pFrameCloser = closer;
    return previous;
}

CDIDidiVOEntry::FrameService CDIDidiVOEntry::SetFrameLoop(FrameService loop) {
    const FrameService previous = g_pFrameLoop;
    g_pFrameLoop = loop;
    return previous;
}

CDIDidiVOEntry::FrameService CDIDidiVOEntry::SetFrameRestorer(FrameService restorer) {
    const FrameService previous = g_pFrameRestorer;
    g_pFrameRestorer = restorer;
    return previous;
}

int CDIDidiVOEntry::OnFrameLoop() {
    return g_pFrameLoop != nullptr ? g_pFrameLoop(*this) : 0;
}

int CDIDidiVOEntry::RestoreFrame() {
    return g_pFrameRestorer != nullptr ? g_pFrameRestorer(*this) : 0;
}

CDIDidiVOEntry& CDIDidiVOEntry::operator=(const CDIDidiVOEntry& other) {
    if (this == &other)
        return *this;
    m_pFrame = other.m_pFrame;
    m_strAsciiFile = other.m_strAsciiFile;
    // The member data keep their contents.
    m_pBuildData = other.m_pBuildData;
    m_ePrgTyp = other.m_ePrgTyp;
    m_dLengthFactor = other.m_dLengthFactor;
    // Brings the frame-destroyed flag along with the frame pointer, so the destructor judges the
    // copied frame as the source would.
    m_EntryEx = other.m_EntryEx;
    m_dwInternalVersion = other.m_dwInternalVersion;
    return *this;
}

CDIDidiVOEntry::~CDIDidiVOEntry() {
    if (!m_EntryEx.IsFrameDestroyed() && m_pFrame != nullptr) {
        // The member is cleared before the call, so code run by the closer that asks this entry
        // for its frame gets null.
        void* frame = m_pFrame;
        m_pFrame = nullptr;
        if (g_pFrameCloser != nullptr)
            g_pFrameCloser(frame);
    }
    // An ending entry must not stay current: nothing may read it afterwards.
    if (g_pCurrentEntry == this)
        g_pCurrentEntry = nullptr;
}

std::string CDIDidiVOEntry::ViewTitle() const {
    // A file that read without naming its program gets a blank for a code.
    const bool unnamed = m_EntryEx.IsReadFromAscii() && !m_EntryEx.IsPrgFromFile();
    // With type 31 and file a.txt the title is "JOX: (a.txt)"; unnamed, the code becomes a blank,
    // giving two blanks before the bracket.
    std::string title(unnamed ? " " : TitleCode(m_ePrgTyp));
    if (ChkFraASCII()) {
        title.append(" (").append(m_strAsciiFile).append(")");
    } else {
        title.append(" ").append(LoadStringResource(kIdsTitleSuffix));
    }
    return title;
}

CDIDidiVOEntry* GetCurrentEntry() {
    return g_pCurrentEntry;
}

// Stores the bare pointer without taking ownership; null means no current entry.
void SetEntry(CDIDidiVOEntry* entry) {
    g_pCurrentEntry = entry;
}

DWORD GetInternalVersion_DIDidiVO() {
    return g_pCurrentEntry != nullptr ? g_pCurrentEntry->GetInternalVersion() : 0;
}
