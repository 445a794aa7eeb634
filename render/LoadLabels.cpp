// Load value labels and the arc through three points.

#include "render/Primitives.h"

#include "geometry/GeoTools.h"
#include "render/RenderGeom.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

using namespace korvane_render;

std::string FormatLoadValue(double value, bool withUnit) {
    // Field width 12, two decimals, in the current numeric locale.
    char text[512];
    std::snprintf(text, sizeof text, "%12.2f", std::fabs(value));
    std::string s(text);

    const std::size_t first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    // The German comma, and the point of the C locale, which would otherwise
    // be left hanging ("10.").
    const char* point = std::localeconv()->decimal_point;
    const char localePoint = (point != nullptr && point[0] != '\0' && point[1] == '\0') ? point[0] : ',';
    while (!s.empty() && (s.back() == ',' || s.back() == localePoint))
        s.pop_back();
    if (withUnit)
        s += " kN/m\xB2";
    return s;
}

bool ArcThroughThreePoints(const CGLPoint3D& p1, const CGLPoint3D& p2, const CGLPoint3D& p3,
                           CGLPoly3D& result) {
    result.clear();
    const double u1 = Py(p1), v1 = Pz(p1);
    const double u2 = Py(p2), v2 = Pz(p2);
    const double u3 = Py(p3), v3 = Pz(p3);
    // Twice the signed area of the triangle; zero for collinear points.
    const double area2 = u1 * (v2 - v3) + u2 * (v3 - v1) + u3 * (v1 - v2);
    if (std::fabs(area2) <= 1e-6)
        return false;
    const double d = 2.0 * area2;
    const double s1 = u1 * u1 + v1 * v1, s2 = u2 * u2 + v2 * v2, s3 = u3 * u3 + v3 * v3;
    const double cu = (s1 * (v2 - v3) + s2 * (v3 - v1) + s3 * (v1 - v2)) / d;
    const double cv = (s1 * (u3 - u2) + s2 * (u1 - u3) + s3 * (u2 - u1)) / d;
    const double radius = std::hypot(u1 - cu, v1 - cv);

    const CGLCircle circle(CGLPoint3D(cu, cv, 0.0), radius);
    const double start = CGeoTools::AngleByPointInCircle(CGLPoint3D(u1, v1, 0.0), circle);
    double end = CGeoTools::AngleByPointInCircle(CGLPoint3D(u3, v3, 0.0), circle);
    if (end < start)
        end += 2.0 * kPi;
    const double step = (end - start) / 24.0;
    for (int i = 0; i < 24; ++i) {
        const double a = start + step * i;
        result.append(CGLPoint3D(cu + radius * std::cos(a), cv + radius * std::sin(a), 0.0));
    }
    result.append(CGLPoint3D(cu + radius * std::cos(end), cv + radius * std::sin(end), 0.0));
    return true;
}
