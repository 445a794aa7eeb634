// libFuzzer target: any bytes read as an exchange file and drawn by the view as
// a member (column or frame, as the host's member call shows it) into a small
// headless picture must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/support/SilentMessages.h"
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "headless/HeadlessWindowServices.h"
#include "view/GrfView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SilenceMessages();

    CDIDidiVOEntry entry(PRG_ZEPA);
    entry.ReadDataFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entry.GetEntryData().IsValid())
        return 0;
    const CEntryHandOver handOver = PrepareEntry(entry);
    const CCurrentEntryScope scope(&entry);

    // One window and view for all inputs, as a desktop window shows one file
    // after another: its glyph lists and textures are made once.
    static CHeadlessWindowServices window(48, 36);
    static CGrfView view(&window);
    static const bool initialised = (view.OnInitialUpdate(), true);
    (void)initialised;
    view.ShowEntry(entry, handOver);
    if (window.RenderFrame(view)) {
        view.OnBtnFrontView();
        window.RenderFrame(view);
    }
    // The entry and the model end with this input: the view lets go of them.
    view.SetBuildData(nullptr);
    view.SetEntryData(nullptr);
    return 0;
}
