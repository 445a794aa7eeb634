#pragma once
// What the status bar says about a picked element, in German and
// Windows-1252: storey name, kind and number as the workspace tree labels
// the element ("W12", "S3", "U4", with " (nicht tragend)" where the control
// word's bit 1 is set), its material and its main dimensions. For example
//   "1. OG: Wandpfeiler W12 (nicht tragend), Mauerwerk, Länge 1.20 m, Dicke 0.20 m"
// Lengths in metres with two decimals in the C numeric locale, as the level
// labels of the picture.
#include "view/ElementPicker.h"

#include <string>

class CGLDrawData;

// The tree's label of the element without its padding ("W12",
// "S3 (nicht tragend)"); slabs and the foundation, which the tree does not
// list, get their kind word ("Decke", "Fundament"). Empty when the hit does
// not name a record of the model.
std::string ElementLabel(const CGLDrawData& model, const CElementHit& hit);

// The whole line; empty when the hit does not name a record of the model.
std::string DescribeElement(const CGLDrawData& model, const CElementHit& hit);

// The storey's name as the tree shows it: the name at the position of the
// storey's record, else "Geschoss n".
std::string StoreyName(const CGLDrawData& model, int storey);
