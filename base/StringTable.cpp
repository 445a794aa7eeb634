#include "base/StringTable.h"

#include "base/Text1252.h"

#include <map>

namespace {
// Written in UTF-8 here, handed out as Windows-1252.
const std::map<unsigned, const char*> kTexts = {
    // The desktop program's document.
    {125, "Neue Position"},
    {126, "Position"},
    {127, "Projekt"},
    {129, "keine Daten vorhanden."},
    {159, "Identifikationsprüfung"},
    {160, "Schlüssel unbekannt."},
    {124, "Sichtbarkeit der Objekte"},
    {130, "Wandpfeiler"},
    {131, "Stützen"},
    {157, "Unterzüge"},
    {158, "Überzüge"},
    {166, "nicht tragend"},
    {12803, "3D-Ansicht"},
    {12804, "Es wurde kein Name einer Austauschdatei angegeben; die Stabdaten können nicht gelesen werden."},
    {12805, "kann nicht geöffnet werden."},
    {12806, "Der Drucker kann Bitmaps nicht skalieren; der Ausdruck kann unvollständig sein."},
    {12847, "Die Austauschdatei enthält keine darstellbaren Stabdaten (Querschnitt, Stab oder Knoten fehlt)."},
    {57345, "Bereit"},
    {59394, "Plattengelenke"},
    {59398, "Brüstungen"},
    {61705, "Der Befehl konnte nicht ausgeführt werden."},
};
} // namespace

const std::string& LoadStringResource(unsigned id) {
    static const std::map<unsigned, std::string> converted = [] {
        std::map<unsigned, std::string> m;
        for (const auto& [k, v] : kTexts)
            m.emplace(k, Utf8ToCp1252(v));
        return m;
    }();
    static const std::string empty;
    const auto it = converted.find(id);
    return it == converted.end() ? empty : it->second;
}
