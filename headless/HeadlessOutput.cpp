/*
 * Provides off-screen surfaces backed by OSMesa contexts and a save dialog answered from a stored
 * path. A surface is handed out only once its context exists, so callers get either a usable one
 * or null.
 */
#include "headless/HeadlessOutput.h"

#include "headless/OsMesaContext.h"

namespace {

class COsMesaSurface : public IOffscreenSurface {
public:
    bool Create(int width, int height) { return m_context.Create(width, height); }
    int Width() const override { return m_context.Width(); }
    int Height() const override { return m_context.Height(); }
    bool MakeCurrent() override { return m_context.MakeCurrent(); }
    bool ReadPicture(CDibPicture& out) override {
        const std::vector<std::uint8_t> rgba = m_context.ReadPixels();
        return !rgba.empty() && out.FromRgbaTopDown(m_context.Width(), m_context.Height(), rgba.data());
    }
    // Frees the pixels too, so a picture must be read before this call.
    void DoneCurrent() override { m_context.Destroy(); }

private:
    COsMesaContext m_context;
};

} // namespace

std::unique_ptr<IOffscreenSurface> CHeadlessOutputServices::CreateOffscreenSurface(int width, int height) {
    auto surface = std::make_unique<COsMesaSurface>();
    if (!surface->Create(width, height)) {
        return nullptr;
    }
    ++m_surfaces;
    return surface;
}

bool CHeadlessOutputServices::RunSaveDialog(const CSaveDialogRequest& request, std::string& path) {
    ++m_dialogs;
    // Recorded before the answer is checked, so cancelled dialogs are counted and remembered too.
    m_lastRequest = request;
    if (m_answer.empty()) {
        return false;
    }
    path = m_answer;
    return true;
}
