#pragma once
// The entry functions through which a design program starts the 3-D viewer.
//
// Each start function builds an entry object on its own stack, makes it the
// current entry, opens a frame window with the view and runs a loop until the
// frame is closed (or the application is told to quit), then sets the
// current entry back to what it was and returns: 1 when the frame was shown
// and its loop has ended, 0 when nothing was shown. Call them on the GUI
// thread only. Before starting a viewer the host calls RestoreFrame: 1 or 2
// means a viewer is open already and has been brought forward.
//
// Qt: a host without a QApplication gets one made on the first call and kept
// for every later call; a host with its own QApplication keeps it. The quit
// message of this loop is QCoreApplication::exit(): while the frame is open
// it ends the call with 1, the frame is destroyed and a new quit is posted,
// so the host's own loop ends too. Closing the frame posts no quit.
//
// SetEntry and GetInternalVersion_DIDidiVO are declared in
// entry/DIDidiVOEntry.h (exported as well).
#include "host/HostExport.h"

#include <cstdint>
#include <string>

class CGLDrawData;

// The exchange file's path, as the bytes of the local file name (UTF-8 on
// Linux) in a std::string, the string type of the core.
KORVANE_API int Start_ColumnOpenGL(const std::string& path);
// Calls Start_ColumnOpenGL.
KORVANE_API int Entry_DIDidiVO(const std::string& path);

// model: a CGLDrawDataEx that the host filled (read only, kept alive by the
// host until the call returns); null shows an empty building view.
// Calls Start_OmrixOpenGL_ex2.
KORVANE_API int Start_OmrixOpenGL(const CGLDrawData* model);
// Calls Start_OmrixOpenGL_ex1.
KORVANE_API int Start_OmrixOpenGL_ex(const CGLDrawData* model, std::uint16_t programType);
// Program type 30520 or 30850 as given; every other value shows program 30745.
KORVANE_API int Start_OmrixOpenGL_ex1(const CGLDrawData* model, std::uint16_t programType);
// Program type 30745.
KORVANE_API int Start_OmrixOpenGL_ex2(const CGLDrawData* model);

// The current entry's frame: 0 none open, 1 it was minimised and has been
// restored and activated, 2 it has been brought to the top.
KORVANE_API int RestoreFrame();

// The library's version, "major.minor.patch".
KORVANE_API const char* KorvaneLibraryVersion();
