#pragma once
// Marks what the shared library libkorvane exports from the host floor. The
// floors below it (model, model file, entry, renderer, view) are exported as
// a whole; the Qt floor and the frame classes are compiled with hidden
// symbols, so only the names marked here leave the library from above view/.
#if defined(__GNUC__)
#define KORVANE_API __attribute__((visibility("default")))
#else
#define KORVANE_API
#endif
