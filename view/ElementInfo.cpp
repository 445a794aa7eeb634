// The status-bar line of a picked element; see ElementInfo.h.
#include "view/ElementInfo.h"

#include "base/StringTable.h"
#include "base/Text1252.h"
#include "model/ElementKey.h"
#include "model/GLCrossGeo.h"
#include "model/GLDrawData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Turns a picked element into German status-bar text in Windows-1252. Describe does the main work:
// from the hit's kind and index it looks up the model record and fills a CDescription with storey,
// kind word, label, material and size, leaving Valid false when there is no such record.
// ElementLabel and DescribeElement both start from that description and return an empty string for
// an invalid one. DescribeElement joins the filled parts with commas and puts the result of
// StoreyName in front, except for the foundation. Nothing is cached, so each call reads the model
// as it is at that moment.
constexpr unsigned kIdsNotLoadBearing = 166;

std::string Metres(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The cast makes the argument match %lu whatever integer type DWORD is on the platform. An empty
// prefix gives the bare number.
std::string Numbered(const char* prefix, DWORD number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%lu", prefix, static_cast<unsigned long>(number));
    return text;
}

// Tests the bit with value 2: a control word of 3 gives the addition, 1 or 4 gives an empty
// string. The result brings its own leading space, so callers append it directly to the number.
std::string NotLoadBearing(DWORD ctrl) {
    if ((ctrl & 2U) == 0) {
        return {};
    }
    return " (" + LoadStringResource(kIdsNotLoadBearing) + ")";
}

// Material words for the codes the painters know; 0 (none given) says nothing.
std::string Material(int code) {
    switch (code) {
    case 0:
        return {};
    case 1:
        return "Stahlbeton";
    case 6:
        return "Mauerwerk";
    // An unknown code is still shown, for example "Material 4", so that it can be told apart from
    // code 0.
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "Material %d", code);
        return text;
    }
    }
}

std::string Section(double b, double h) {
    // The multiplication sign is outside ASCII, so the text has to be converted; the digits come
    // through unchanged.
    return Utf8ToCp1252("Querschnitt " + Metres(b) + " × " + Metres(h) + " m");
}

// Width (x) and height (y) of a section outline.
void Extent(const CGLPoly3D& poly, double& w, double& h) {
    // The loop below is seeded from the first point, which an empty outline does not have.
    if (poly.size() < 1) {
        w = h = 0.0;
        return;
    }
    double x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
    for (const CGLPoint3D& p : poly) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // These are the sides of the axis-parallel bounding box, so a section turned within its own
    // plane would measure larger than its true sides.
    w = x1 - x0;
    h = y1 - y0;
}

double PolylineLength(const CGLPoly3D& axis) {
    double len = 0.0;
    // The polyline is open: no segment leads from the last point back to the first. With no point
    // or one point the loop does not run and the length is 0.
    for (int i = 0; i + 1 < axis.size(); ++i) {
        len += axis[i].Distance(axis[i + 1]);
    }
    return len;
}

// Length and thickness of the rectangle with the outline's plan area and
// perimeter (exact for a rectangular wall, the usual case).
void WallSize(const CGLPoly3D& poly, double& length, double& thick) {
    // Twice the signed area by the shoelace sum. The index wraps round to close the outline; where
    // the first point is already repeated at the end, the extra edge adds nothing to either sum.
    double area2 = 0.0;
    double perimeter = 0.0;
    const int n = poly.size();
    for (int i = 0; i < n; ++i) {
        const CGLPoint3D& p = poly[i];
        const CGLPoint3D& q = poly[(i + 1) % n];
        area2 += p.x * q.y - q.x * p.y;
        perimeter += std::hypot(q.x - p.x, q.y - p.y);
    }
    const double area = std::fabs(area2) / 2.0;
    const double quarter = perimeter / 4.0;
    // Length and thickness are the two roots of x² - (perimeter/2)x + area = 0. A wall of 1.20 by
    // 0.20 has perimeter 2.80 and area 0.24: quarter is 0.70, the root of 0.49 - 0.24 is 0.50, so
    // the length is 1.20 and the thickness 0.24 / 1.20 = 0.20. The max keeps the root real for
    // shapes more compact than a square and for rounding.
    length = quarter + std::sqrt(std::max(0.0, quarter * quarter - area));
    thick = length > 1e-9 ? area / length : 0.0;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        // Missing material or size leaves no stray comma behind.
        if (p.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += ", ";
        }
        out += p;
    }
    return out;
}

struct CDescription {
    bool Valid = false;
    bool HasStorey = true;
    int Storey = 0;
    std::string Kind;  // "Wandpfeiler"
    std::string Label; // "W12 (nicht tragend)"
    std::string Material;
    std::string Size;
};

CDescription Describe(const CGLDrawData& model, const CElementHit& hit) {
    CDescription d;
    // Null for a plain model; parapets, the foundation and the storey names exist only in the
    // extended one.
    const auto* ex = dynamic_cast<const CGLDrawDataEx*>(&model);
    switch (hit.Kind) {
    case ElementKey::kKindPier: {
        if (hit.Index >= model.PierData().size()) {
            return d;
        }
        const CGLPierData& w = model.PierData()[hit.Index];
        d.Storey = w.GetFloorNumber();
        d.Kind = "Wandpfeiler";
        d.Label = Numbered("W", w.GetPierNumber()) + NotLoadBearing(w.Ctrl());
        d.Material = Material(w.GetMatTyp());
        double length = 0.0;
        double thick = 0.0;
        for (std::size_t k = 0; k < w.PolysVectorSize(); ++k) {
            double l = 0.0;
            double t = 0.0;
            WallSize(w[static_cast<int>(k)], l, t);
            // A pier can consist of several outlines: their lengths add up, while the thickness is
            // that of the first. Outlines of 1.20 and 0.80 give 2.00.
            length += l;
            thick = k == 0 ? t : thick;
        }
        d.Size = Utf8ToCp1252("Länge " + Metres(length) + " m, Dicke " + Metres(thick) + " m");
        break;
    }
    case ElementKey::kKindColumn: {
        if (hit.Index >= model.ColumnData().size()) {
            return d;
        }
        const CGLColumnData& c = model.ColumnData()[hit.Index];
        d.Storey = c.GetFloorNumber();
        d.Kind = Utf8ToCp1252("Stütze");
        d.Label = Numbered("S", c.GetColumnNumber()) + NotLoadBearing(c.Ctrl());
        d.Material = Material(c.GetMatTyp());
        const int type = c.GetCrossTyp();
        if (IsRoundCrossType(type)) {
            d.Size = "Durchmesser " + Metres(2.0 * c.GetRadius()) + " m";
        } else if (type == 50 || type == 13 || type == 56) {
            const CGLCrossGeo& g = c.GetCrossGeo();
            // Width comes from b0 for type 50 and from parameter 3 for types 13 and 56, height
            // from parameter 0. The picker builds its column boxes from the same values, so the
            // two have to change together.
            d.Size = Section(type == 50 ? g.Get_b0() : g.GetP(3), g.GetP(0));
        } else if (c.PolysVectorSize() > 0) {
            double w = 0.0;
            double h = 0.0;
            Extent(c[0], w, h);
            d.Size = Section(w, h);
        }
        break;
    }
    case ElementKey::kKindBeam: {
        if (hit.Index >= model.BeamData().size()) {
            return d;
        }
        const CGLBeamData& b = model.BeamData()[hit.Index];
        d.Storey = b.GetFloorNumber();
        d.Kind = Utf8ToCp1252(b.GetCrossTyp() == 51 ? "Überzug" : "Unterzug");
        d.Label = Numbered("U", b.GetBeamNumber());
        d.Material = Material(b.GetMatTyp());
        double w = 0.0;
        double h = 0.0;
        Extent(b.GetBeamCrossPoly(), w, h);
        d.Size =
            Section(w, h) + Utf8ToCp1252(", Länge " + Metres(PolylineLength(b.GetBeamAxisPoly())) + " m");
        break;
    }
    case ElementKey::kKindJoint: {
        if (hit.Index >= model.JointData().size()) {
            return d;
        }
        const CGLJointData& j = model.JointData()[hit.Index];
        d.Storey = j.FloorNum();
        d.Kind = "Plattengelenk";
        d.Label = Numbered("G", j.Num());
        d.Size = Utf8ToCp1252("Länge " + Metres(PolylineLength(j.Axis())) + " m");
        break;
    }
    case ElementKey::kKindParapet: {
        if (ex == nullptr || hit.Index >= ex->VecParapetData().size()) {
            return d;
        }
        const CGLParapetData& p = ex->VecParapetData()[hit.Index];
        d.Storey = p.GetFloorNumber();
        d.Kind = Utf8ToCp1252("Brüstung");
        d.Label = Numbered("B", p.GetParapetNumber()) + NotLoadBearing(p.Ctrl());
        d.Material = Material(p.GetMatTyp());
        double w = 0.0;
        double h = 0.0;
        Extent(p.GetParapetCrossPoly(), w, h);
        d.Size =
            Section(w, h) + Utf8ToCp1252(", Länge " + Metres(PolylineLength(p.GetParapetAxisPoly())) + " m");
        break;
    }
    case ElementKey::kKindSlab: {
        if (hit.Index >= model.PlateData().size()) {
            return d;
        }
        const CGLPlateData& plate = model.PlateData()[hit.Index];
        const int storey = plate.GetFloorNumber();
        d.Storey = storey;
        d.Kind = "Decke";
        // Numbered only where the storey has more than one slab.
        int count = 0;
        int position = 0;
        for (std::size_t i = 0; i < model.PlateData().size(); ++i) {
            if (model.PlateData()[i].GetFloorNumber() == storey) {
                ++count;
                // Records the running count at the picked slab, which makes its number count
                // within the storey. If the storey's slabs stand at list positions 2 and 5, a hit
                // on 5 becomes "Decke 2".
                position = i == hit.Index ? count : position;
            }
        }
        if (count > 1) {
            d.Label = Numbered("", static_cast<DWORD>(position));
        }
        d.Material = Material(plate.GetMatTyp());
        // The thickness belongs to the storey, not to the single slab; regions of other thickness
        // do not show here.
        d.Size = "Dicke " + Metres(model.GetPltThick(storey)) + " m";
        break;
    }
    case ElementKey::kKindFoundation: {
        if (ex == nullptr || hit.Index >= ex->BasementData().VecPolys().size()) {
            return d;
        }
        const CGLBasementData& base = ex->BasementData();
        d.HasStorey = false;
        d.Kind = "Fundament";
        if (base.VecPolys().size() > 1) {
            d.Label = Numbered("", static_cast<DWORD>(hit.Index + 1));
        }
        d.Material = Material(base.GetMatTyp());
        d.Size = Utf8ToCp1252("Höhe " + Metres(base.Height()) + " m");
        break;
    }
    default:
        return d;
    }
    // Reached only by the cases that found their record; the early returns above leave Valid
    // false.
    d.Valid = true;
    return d;
}

} // namespace

std::string StoreyName(const CGLDrawData& model, int storey) {
    const auto* ex = dynamic_cast<const CGLDrawDataEx*>(&model);
    const std::vector<CGLFloorParam>& floors = model.FloorParam();
    for (std::size_t i = 0; i < floors.size(); ++i) {
        if (floors[i].FloorNum != storey) {
            continue;
        }
        // Names are matched by the position of the storey's record, not by its number, and the
        // list may be shorter than the records. A name of blanks alone falls through to "Geschoss
        // n".
        if (ex != nullptr && i < ex->FloorNames().size()) {
            std::string name = ex->FloorNames()[i];
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
                name.pop_back();
            }
            if (!name.empty()) {
                return name;
            }
        }
        break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Geschoss %d", storey);
    return text;
}

std::string ElementLabel(const CGLDrawData& model, const CElementHit& hit) {
    const CDescription d = Describe(model, hit);
    if (!d.Valid) {
        return {};
    }
    if (hit.Kind == ElementKey::kKindSlab || hit.Kind == ElementKey::kKindFoundation) {
        return d.Label.empty() ? d.Kind : d.Kind + " " + d.Label;
    }
    return d.Label;
}

std::string DescribeElement(const CGLDrawData& model, const CElementHit& hit) {
    const CDescription d = Describe(model, hit);
    if (!d.Valid) {
        return {};
    }
    const std::string what = d.Label.empty() ? d.Kind : d.Kind + " " + d.Label;
    const std::string line = Join({what, d.Material, d.Size});
    if (!d.HasStorey) {
        return line;
    }
    return StoreyName(model, d.Storey) + ": " + line;
}
