// Output commands of the view (printing, preview, bitmap file). Until the
// printing and export services exist, each tells the user so.
#include "view/GrfView.h"

#include "base/MessageBox.h"

namespace {

void NotYet(IWindowServices* services, const char* what) {
    const std::string text = std::string(what) + " ist in dieser Version noch nicht verf\xFC"
                                                 "gbar.";
    if (services != nullptr) {
        services->MessageBox(text, "Ausgabe", MB_OK | MB_ICONINFORMATION);
    } else {
        ShowMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace

void CGrfView::OnFilePrint() {
    NotYet(m_pServices, "Drucken");
}

void CGrfView::OnFilePrintPreview() {
    NotYet(m_pServices, "Die Druckvorschau");
}

void CGrfView::OnWriteFileBitmap() {
    NotYet(m_pServices, "Die Ausgabe als Bitmap-Datei");
}
