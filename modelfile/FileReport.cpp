/*
 * Collects the problems that a read or write reports and sums them up. Add records a problem's
 * kind as a bit and keeps its text up to a limit; IsComplete and IsConsistent ask only the bits,
 * so their answers also cover problems past that limit.
 */
#include "modelfile/FileReport.h"

#include "base/Text1252.h"

bool CKvglReport::IsComplete() const {
    for (EKvglProblem k : {EKvglProblem::ShortHeader, EKvglProblem::Truncated, EKvglProblem::ReadError,
                           EKvglProblem::CountTooLarge, EKvglProblem::WriteFailed, EKvglProblem::NotWritten,
                           EKvglProblem::MemoryLimit})
        if (Has(k))
            return false;
    return true;
}

// Truncated is not among these kinds, so a file that was cut short can still count as consistent;
// CountTooLarge fails both tests.
bool CKvglReport::IsConsistent() const {
    for (EKvglProblem k : {EKvglProblem::ForeignKey, EKvglProblem::NegativeCount, EKvglProblem::CountTooLarge,
                           EKvglProblem::StoreyCountMismatch, EKvglProblem::StoreyNumbers,
                           EKvglProblem::CountMismatch, EKvglProblem::TrailingBytes})
        if (Has(k))
            return false;
    return true;
}

void CKvglReport::Add(EKvglProblem kind, int section, std::size_t offset, const std::string& utf8Text) {
    // Set before the limit is checked, or a kind first found after the hundredth problem would be
    // invisible to Has.
    m_kinds |= 1u << static_cast<unsigned>(kind);
    if (m_problems.size() >= kMaxListed) {
        ++m_unlisted;
        return;
    }
    m_problems.push_back({kind, section, offset, Utf8ToCp1252(utf8Text)});
}

const char* KvglSectionName(int section) {
    static const char* const names[] = {
        "Kopf",
        "Geschosse",
        "Wände",
        "Stützen",
        "Unterzüge",
        "Decken",
        "Dickenbereiche",
        "Brüstungen",
        "Auflager",
        "freie Wände und Stützen",
        "Horizontallasten",
        "Massen- und Steifigkeitsmittelpunkte",
        "Fundament",
        "Geschossnamen",
        "Positions- und Projektname",
        "Fugen",
        "Winddruck",
        "Windstreifen",
    };
    // The bound must move with the table: 18 names, index 0 to 17.
    if (section < 0 || section > 17)
        return "?";
    return names[section];
}
