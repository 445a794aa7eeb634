#pragma once
// The frame loop on Qt and the services the entry object calls through its
// hooks (frame loop, restoring the frame, closing a frame an ending entry
// still holds). Installed by every entry function; a host that builds and
// keeps an entry of its own and calls OnFrameLoop on it calls
// InstallFrameServices first (the shared library does it when it loads).
#include <string>

class CDIDidiVOEntry;
class QApplication;

void InstallFrameServices();

// The process's QApplication: the host's own, or one made on the first call
// and kept for later calls. Null (with a message) when there is none and no
// display to make one on, or when the host runs a QCoreApplication without
// widgets.
QApplication* EnsureApplication();

// The frame loop of an entry (CDIDidiVOEntry::OnFrameLoop): 1 when the frame
// was shown and its loop has ended, 0 when nothing was shown.
int RunFrameLoop(CDIDidiVOEntry& entry);
// 0: no open frame; 1: it was minimised and has been restored; 2: raised.
int RestoreEntryFrame(CDIDidiVOEntry& entry);
// The teardown after a call: when the entry still holds an open frame, the
// frame is destroyed, the entry forgets it and a quit is posted.
void TearDownEntry(CDIDidiVOEntry& entry);
// Posts a quit (exit code 0) for the host's own loop.
void PostQuit();
