/*
 * Looks up fixed German texts by number. The table is kept in UTF-8 and converted as a whole into
 * a second map on the first lookup; later calls only search that map.
 */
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
    // The main frame's ribbon and status bar.
    {122, "Bereich 1"},
    {123, "Bereich 2"},
    {138, "Startseite"},
    {140, "Ausstattung"},
    {143, "Ansicht  "},
    {144, "Standard-Ansicht"},
    {145, "Zoom"},
    {151, "Animation"},
    {152, "Standard-Animation"},
    {161, "Stil &Blau"},
    {162, "Stil S&chwarz"},
    {163, "Stil &Silber"},
    {164, "Stil &Aqua"},
    {165, "Win&dows 7"},
    {711, "Hintergrundfarbe"},
    {712, "&Automatisch"},
    {713, "&Weitere Farben..."},
    {714, "Weitere Farben"},
    {715, "Designfarben"},
    {716, "Standardfarben"},
    {717, "LF:"},
    {718, "H-Belastung"},
    {719, "ein/aus"},
    {720, "kein Lastfall vorhanden"},
    {721, "größer"},
    {722, "kleiner"},
    {723, "Massen / Schub"},
    {724, "M/S-Modell"},
    {59356, "Höhenkote"},
    {59395, "Allgemein"},
    {59396, "Wind"},
    {59397, "Basisfarbe Markierung"},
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

// The reference points into static storage that is never modified after it is built, so callers
// may keep it without copying while the program runs. The first call reads kTexts and therefore
// has to come after this file's globals are constructed, not from another file's static
// initializer.
const std::string& LoadStringResource(unsigned id) {
    // Initialized once by the lambda, even if several threads make the first call together. Entry
    // 721, "größer", shrinks from 8 UTF-8 bytes to 6 here, with ö as 0xF6 and ß as 0xDF.
    static const std::map<unsigned, std::string> converted = [] {
        std::map<unsigned, std::string> m;
        for (const auto& [k, v] : kTexts)
            m.emplace(k, Utf8ToCp1252(v));
        return m;
    }();
    // Static because a reference to it is returned; a local string would be gone by the time the
    // caller read it.
    static const std::string empty;
    const auto it = converted.find(id);
    return it == converted.end() ? empty : it->second;
}
