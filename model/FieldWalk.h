#pragma once
// The field walk of the model's records: one list of a record's fields that
// every generic reader of records uses, so that a field added to a record
// needs adding in one place to reach all of them. Next to each record type R
// stands
//
//     template <class V> void VisitFields(const R& r, V& v);
//
// which calls, for every field of R in a fixed order (the order of the JSON
// dump):
//
//     v(name, value)            a field that the model file keeps
//     v.Unstored(name, value)   a field that it does not keep
//
// A value is an integer (bool included), a double, a point (CGLPoint3D or
// GL_POINT3D), a polygon (CGLPoly3D), a std::string, a list of numbers
// (std::vector or std::span), a record with a walk of its own, or a
// std::vector of polygons or records. The traits below tell them apart.
//
// Walked by: the JSON dump (modelfile/KvglJson.cpp, stored fields only) and
// the building painter's display-list check (render/building/
// BuildingListCache.cpp, every field). The binary writer and reader keep
// their own field order, which the format fixes.
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "geometry/GLPoint3D.h"
#include "geometry/GLPoly3D.h"
#include "geometry/GLTypes.h"

namespace fieldwalk {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsSpan : std::false_type {};
template <class T, std::size_t N> struct IsSpan<std::span<T, N>> : std::true_type {};

template <class T>
inline constexpr bool kPoint = std::is_same_v<T, CGLPoint3D> || std::is_same_v<T, GL_POINT3D>;
template <class T> inline constexpr bool kPoly = std::is_same_v<T, CGLPoly3D>;
template <class T> inline constexpr bool kString = std::is_same_v<T, std::string>;
template <class T> inline constexpr bool kScalar = std::is_arithmetic_v<T>;

template <class T> constexpr bool IsNumberList() {
    if constexpr (IsVector<T>::value || IsSpan<T>::value)
        return std::is_arithmetic_v<std::remove_cv_t<typename T::value_type>>;
    else
        return false;
}
// A list of numbers: one value, written on one line by the dump.
template <class T> inline constexpr bool kNumberList = IsNumberList<T>();
// A list of polygons or records.
template <class T> inline constexpr bool kList = IsVector<T>::value && !kNumberList<T>;
// Anything else is a record with a VisitFields of its own.
template <class T>
inline constexpr bool kRecord =
    !kScalar<T> && !kPoint<T> && !kPoly<T> && !kString<T> && !kNumberList<T> && !kList<T>;

} // namespace fieldwalk
