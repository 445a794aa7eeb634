#pragma once
// A short readable summary of a building model: names, storeys with their levels, element
// counts per kind and storey, load cases with their loads, gradations and stripes. The text is
// UTF-8 (the model's Windows-1252 names are converted), lines end in '\n'.
#include <string>

#include "model/GLDrawData.h"

std::string SummarizeModel(const CGLDrawDataEx& model);
