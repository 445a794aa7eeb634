#pragma once
// For fuzz targets: every message the code under test shows is answered with
// OK and dropped (a recorder would grow over millions of inputs). Installed
// once, on the first call, for the life of the process.
#include "base/MessageBox.h"

inline void SilenceMessages() {
    class CSilent : public IMessageBoxService {
    public:
        int Show(const std::string&, const std::string&, unsigned) override { return IDOK; }
    };
    static CSilent silent;
    static const bool installed = (SetMessageBoxService(&silent), true);
    (void)installed;
}
