#pragma once
// What a complete building model must satisfy before it is shown, saved or
// handed over:
//   - the lowest storey is not above the highest;
//   - the storey list holds exactly one record for every storey number from
//     the lowest to the highest storey, and no other (the model file stores
//     upper - lower + 1 storey records and relies on this);
//   - every wall, column, beam, joint, slab, parapet and thickness record
//     names a storey inside that range.
// The sample builder, the model file reader and the tests call this.
#include <string>

class CGLDrawDataEx;

// True when the model satisfies all of the above. Otherwise false, and *why
// (when given) receives a German sentence naming the first violation, in
// Windows-1252.
bool CheckModelInvariants(const CGLDrawDataEx& model, std::string* why = nullptr);
