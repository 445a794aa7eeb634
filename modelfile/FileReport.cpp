#include "modelfile/FileReport.h"

#include "base/Text1252.h"

bool CKvglReport::IsComplete() const {
    for (const auto& p : m_problems)
        if (p.kind == EKvglProblem::ShortHeader || p.kind == EKvglProblem::Truncated ||
            p.kind == EKvglProblem::ReadError || p.kind == EKvglProblem::CountTooLarge ||
            p.kind == EKvglProblem::WriteFailed || p.kind == EKvglProblem::NotWritten)
            return false;
    return true;
}

bool CKvglReport::IsConsistent() const {
    for (const auto& p : m_problems)
        if (p.kind == EKvglProblem::ForeignKey || p.kind == EKvglProblem::NegativeCount ||
            p.kind == EKvglProblem::CountTooLarge || p.kind == EKvglProblem::StoreyCountMismatch ||
            p.kind == EKvglProblem::StoreyNumbers || p.kind == EKvglProblem::CountMismatch ||
            p.kind == EKvglProblem::TrailingBytes)
            return false;
    return true;
}

bool CKvglReport::Has(EKvglProblem kind) const {
    for (const auto& p : m_problems)
        if (p.kind == kind)
            return true;
    return false;
}

void CKvglReport::Add(EKvglProblem kind, int section, std::size_t offset, const std::string& utf8Text) {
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
    if (section < 0 || section > 17)
        return "?";
    return names[section];
}
