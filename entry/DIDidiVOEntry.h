#pragma once
// The entry object: everything one viewer needs (the calling program's type,
// the host's building model, the member data of a column or frame, the free
// cross-section outlines, the exchange file's name and the frame window), and
// the process-wide current entry through which the view, the scene extent,
// the profile generator and the member painter read it.
//
// No GUI here: the frame is an opaque pointer. The GUI installs a frame closer
// (SetFrameCloser) through which an entry that still holds an open frame
// closes it when it ends; the frame loop itself lives in the GUI part.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/WinTypes.h"
#include "geometry/GLPoly3D.h"
#include "member/CrossPoly.h"
#include "member/EntryData.h"

class CGLDrawDataEx;

// Program-type identifiers of the calling design programs. Any other value
// may occur (a PRGKEY line sets whatever key it holds).
enum EProg : LONG {
    PRG_JOX = 31, // frame-type programs: title code, " (", file, ")"
    PRG_WNA = 33,
    PRG_KV = 35,
    PRG_UML = 37,
    PRG_KEY_JOX = 3100, // program keys that a PRGKEY line turns into PRG_HX3
    PRG_KEY_WNA = 3300,
    PRG_KEY_KV = 3500,
    PRG_KEY_UML = 3700,
    PRG_ZEPA = 30410,   // column program; frame-type programs are shown as it
    PRG_GAR = 30520,    // hands over a building model
    PRG_HX3 = 30630,    // reinforced column program
    PRG_VENTRA = 30745, // building model, the default
    PRG_YDO = 30850,    // hands over a building model
    PRG_VENTRA_OLD = 30740,
};

// Keywords of the exchange file, as Prefix() spells them.
enum EAsciiPrefix {
    ASCII_PRGKEY = 0,
    ASCII_MAT = 1,
    ASCII_CROSSI = 2,
    ASCII_CROSSG = 3,
    ASCII_BEAM = 4,
    ASCII_NODE = 5,
    ASCII_BEW_ASL = 6,
    ASCII_BEW_ASB = 7,
    ASCII_CROSS_POLY = 8,
};

class CDIDidiVOEntryEx {
public:
    std::vector<CCrossPolyData>& VecCrossPolys() { return m_CrossPolys; }
    const std::vector<CCrossPolyData>& VecCrossPolys() const { return m_CrossPolys; }
    // The first outline with that number, or null.
    const CGLPoly3D* FindCrossPoly(LONG number) const;

    bool EnableEntryMsg() const { return m_bEnableMsg; }
    void SetEnableEntryMsg(bool enable) { m_bEnableMsg = enable; }
    // The program type is (or was, before the frame loop showed it as a
    // column program) one of the frame-type identifiers.
    bool IsFraPrg() const { return m_bFraPrg; }
    void SetFraPrg(bool fra) { m_bFraPrg = fra; }
    // A PRGKEY or FRACTRL line of the exchange file set the program type.
    bool IsPrgFromFile() const { return m_bPrgFromFile; }
    void SetPrgFromFile(bool fromFile) { m_bPrgFromFile = fromFile; }
    // At least one line of an exchange file was interpreted.
    bool IsReadFromAscii() const { return m_bReadFromAscii; }
    void SetReadFromAscii(bool read) { m_bReadFromAscii = read; }
    // The frame window of the entry has been destroyed (set by the frame).
    bool IsFrameDestroyed() const { return m_bFrameDestroyed; }
    void SetFrameDestroyed(bool destroyed) { m_bFrameDestroyed = destroyed; }

private:
    std::vector<CCrossPolyData> m_CrossPolys;
    bool m_bEnableMsg = false;
    bool m_bFraPrg = false;
    bool m_bPrgFromFile = false;
    bool m_bReadFromAscii = false;
    bool m_bFrameDestroyed = false;
};

class CDIDidiVOEntry {
public:
    static constexpr DWORD kInternalVersion = 20090618;
    static constexpr double kLengthFactor = 0.01;
    // Lines of the exchange file are read in pieces of at most this many bytes.
    static constexpr std::size_t kMaxLine = 9799;

    // Called by an ending entry that still holds an open frame: destroys the
    // frame window and posts a quit message (exit code 0) to the thread.
    using FrameCloser = void (*)(void* frame);
    // Installs the closer (null: none) and returns the previous one.
    static FrameCloser SetFrameCloser(FrameCloser closer);
    // The frame loop and the restoring of the frame window live in the GUI
    // part, which installs them here; each returns the result OnFrameLoop and
    // RestoreFrame give. Without them both give 0 (nothing shown, no frame).
    using FrameService = int (*)(CDIDidiVOEntry& entry);
    static FrameService SetFrameLoop(FrameService loop);
    static FrameService SetFrameRestorer(FrameService restorer);

    CDIDidiVOEntry() { preset(); }
    explicit CDIDidiVOEntry(EProg prg) {
        preset();
        m_ePrgTyp = prg;
    }
    // Takes the data set over (otherwise a host's data would be dropped unseen).
    explicit CDIDidiVOEntry(const CEntryData& data) : m_EntryData(data) { preset(); }
    // Copies every field, the frame and the member data included. A copy
    // shares the frame: while it is open only one of the two may end.
    CDIDidiVOEntry(const CDIDidiVOEntry&) = default;
    // Copies every field except the member data, which keep their contents.
    CDIDidiVOEntry& operator=(const CDIDidiVOEntry& other);
    ~CDIDidiVOEntry();

    std::string ViewTitle() const;
    // The program type is one of the frame-type identifiers 31, 33, 35, 37.
    bool ChkFraASCII() const { return IsFraPrg(m_ePrgTyp); }
    static bool IsFraPrg(LONG prg) {
        return prg == PRG_JOX || prg == PRG_WNA || prg == PRG_KV || prg == PRG_UML;
    }

    DWORD GetInternalVersion() const { return m_dwInternalVersion; }
    EProg GetPrgTyp() const { return m_ePrgTyp; }
    void SetPrgTyp(EProg prg) { m_ePrgTyp = prg; }
    double GetLengthFactor() const { return m_dLengthFactor; }

    void* getFrame() const { return m_pFrame; }
    // The GUI stores its frame here once the window is open, and null when
    // the frame has gone.
    void SetFrame(void* frame) { m_pFrame = frame; }

    void SetBuildDataPtr(const CGLDrawDataEx* model) { m_pBuildData = model; }
    const CGLDrawDataEx* getBuildData() const { return m_pBuildData; }

    CEntryData& GetEntryData() { return m_EntryData; }
    const CEntryData& GetEntryData() const { return m_EntryData; }
    void SetEntryData(const CEntryData& data) { m_EntryData = data; }

    CDIDidiVOEntryEx& EntryDataEx() { return m_EntryEx; }
    const CDIDidiVOEntryEx& EntryDataEx() const { return m_EntryEx; }
    CDIDidiVOEntryEx* getEntryDataEx() { return &m_EntryEx; }
    const CDIDidiVOEntryEx* getEntryDataEx() const { return &m_EntryEx; }

    bool EnableEntryMsg() const { return m_EntryEx.EnableEntryMsg(); }
    void SetEnableEntryMsg(bool enable) { m_EntryEx.SetEnableEntryMsg(enable); }

    const std::string& GetAsciiFileName() const { return m_strAsciiFile; }
    void SetAsciiFileName(const std::string& path) { m_strAsciiFile = path; }

    // Run the installed frame loop (1: shown and closed, 0: nothing shown) and
    // bring this entry's frame forward (0: no frame, 1: restored, 2: raised).
    int OnFrameLoop();
    int RestoreFrame();

    // --- exchange-file reader -------------------------------------------
    // Reads the file named by GetAsciiFileName() into the member data, the
    // cross polygons and the program type; what an earlier reading left there
    // is dropped first. False (with a message) when no name is given or the
    // file cannot be opened (the data then stay as they were), and when it
    // opened but could not be read.
    bool ReadDataFromASCII();
    // The same for exchange-file text already in memory (any bytes, NUL
    // bytes included); always true.
    bool ReadDataFromText(std::string_view text);

    // Each takes one NUL-terminated line (keyword first) and returns false
    // for a missing or empty line; missing or malformed fields are 0.
    bool ConvertLine_Node(const char* line, CSingleNode& node) const;
    bool ConvertLine_Beam(const char* line, CSingleBeam& beam) const;
    bool ConvertLine_CrossG(const char* line, CGLCrossGeo& geo) const;
    bool ConvertLine_CrossI(const char* line, CGLCrossI& cross) const;
    bool ConvertLine_AsLAsB(const char* line, CAsLAsB& bar) const;
    bool ConvertLine_Support(const char* line, CGLSupport& support) const;
    bool ConvertLine_Mat(const char* line, CMaterialData& mat) const;
    bool ConvertLine_PrgKey(const char* line, int& key) const;
    // c of a FRACTRL line "FRACTRL a b c".
    bool ConvertLine_INA(const char* line, int& value) const;
    // Also false when the line has no second token.
    bool ConvertLine_CrossPoly(const char* line, LONG& number, std::vector<int>& nodes) const;
    // Keyword text of an EAsciiPrefix value (with its trailing blank); empty
    // for other values.
    static std::string Prefix(int kind);

    // Sets the support's Pt1 from its node (first node whose number is its Num;
    // left as given when there is none), appends it and returns its index.
    DWORD PushSupport(const CGLSupport& support);
    // Index of the first node with that number, or 0xFFFFFFFF.
    DWORD FindNode(int number) const;
    // First node with that number in nodes; false when there is none.
    bool FindNode(int number, const std::vector<CSingleNode>& nodes, CSingleNode& node) const;
    // Builds a free cross-section outline from node numbers (straight edges
    // and arcs through three nodes) and appends it to the cross polygons.
    bool PushCrossPoly(LONG number, const std::vector<int>& nodeNumbers);

private:
    // Program type 30745, no frame, no model, length factor 0.01; data, file
    // name and extension block stay as they are.
    void preset() {
        m_ePrgTyp = PRG_VENTRA;
        m_pFrame = nullptr;
        m_pBuildData = nullptr;
        m_dLengthFactor = kLengthFactor;
    }

    // Source: any type with bool Next(std::string& line) (see the reader).
    template <class Source> void ReadLines(Source& source);
    void ConvertSelectedLine(const char* line, bool& prgFromFile);
    // Index of the first node with that number, through the reading's index
    // when one is active for exactly these nodes; -1 when there is none.
    long LookUpNode(int number, const std::vector<CSingleNode>& nodes) const;

    // While a file is read: for every 16-bit node number the index of its first
    // node (-1: none), kept up to date as NODE lines append, so the supports
    // and outlines that name nodes cost no search through all nodes before
    // them. Empty outside a reading, when the host may change the nodes freely.
    // Made on the first look-up of a reading, so files without any cost nothing.
    bool m_bReading = false;
    mutable std::vector<long> m_ReadNodeIndex;
    mutable std::size_t m_ReadNodesIndexed = 0;

    void* m_pFrame = nullptr;
    std::string m_strAsciiFile;
    CEntryData m_EntryData;
    const CGLDrawDataEx* m_pBuildData = nullptr;
    EProg m_ePrgTyp = PRG_VENTRA;
    double m_dLengthFactor = kLengthFactor;
    CDIDidiVOEntryEx m_EntryEx;
    DWORD m_dwInternalVersion = kInternalVersion;
};

// The process-wide current entry (null at start). The view and the painters
// read the program type, the member data and the cross polygons through it.
CDIDidiVOEntry* GetCurrentEntry();
void SetEntry(CDIDidiVOEntry* entry);
// The current entry's internal version, or 0 when there is none.
DWORD GetInternalVersion_DIDidiVO();

// Makes an entry current for its lifetime and restores the previous current
// entry when it ends, on every path out of the scope.
class CCurrentEntryScope {
public:
    explicit CCurrentEntryScope(CDIDidiVOEntry* entry) : m_pPrevious(GetCurrentEntry()) { SetEntry(entry); }
    ~CCurrentEntryScope() { SetEntry(m_pPrevious); }
    CCurrentEntryScope(const CCurrentEntryScope&) = delete;
    CCurrentEntryScope& operator=(const CCurrentEntryScope&) = delete;

private:
    CDIDidiVOEntry* m_pPrevious;
};
