#pragma once
// Material of a member view: the number cross sections refer to, the
// material kind that selects the colour, two carried codes and the brick
// format offered to host programs.

// Brick format in metres.
struct CBrick {
    double Length = 0.25;
    double Height = 0.166;
    double Width = 0.115;
};

class CMaterialData {
public:
    CMaterialData() = default;

    CMaterialData& assign(const CMaterialData& other) { return *this = other; }

    short Number() const { return m_nNumber; }
    void SetNumber(short number) { m_nNumber = number; }
    // The "MatArt" handed to CColorGL::SetMatColor.
    short Kind() const { return m_nKind; }
    void SetKind(short kind) { m_nKind = kind; }
    short Code3() const { return m_nCode3; }
    void SetCode3(short code) { m_nCode3 = code; }
    short Code4() const { return m_nCode4; }
    void SetCode4(short code) { m_nCode4 = code; }

    CBrick& Brick() { return m_Brick; }
    const CBrick& Brick() const { return m_Brick; }
    double GetBrickLength() const { return m_Brick.Length; }
    double GetBrickHeight() const { return m_Brick.Height; }
    // The name is spelled this way in the exported interface.
    double GetBrickWidht() const { return m_Brick.Width; }

private:
    short m_nNumber = 0;
    short m_nKind = 0;
    short m_nCode3 = 0;
    short m_nCode4 = 0;
    CBrick m_Brick;
};
