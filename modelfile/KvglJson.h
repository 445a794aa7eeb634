#pragma once
// Every stored field of a model as JSON, in file order with a fixed key
// order, so that two model files can be compared with diff. 8-bit strings are
// taken as Windows-1252 and written as UTF-8; doubles are written in their
// shortest form that reads back to the same value.
#include <string>

#include "model/GLDrawData.h"
#include "modelfile/FileReport.h"

// With a report (from reading the file), the header as stored and the
// problems found come first and last; without one, only the model.
std::string KvglToJson(const CGLDrawDataEx& model, const CKvglReport* report = nullptr);

// The pieces, for other writers of JSON.
std::string JsonString(const std::string& cp1252);
std::string JsonNumber(double value);
const char* KvglProblemName(EKvglProblem kind);
