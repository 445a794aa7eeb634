// libFuzzer target: any bytes read as a model file and drawn by the view into a
// small headless picture, with every overlay the view offers switched on (loads
// of the first load case, centres, wind, spot elevations) and in the standard
// views, must neither crash nor hang; nor may clicks on the picture (the element
// pick). What the reader takes in, the painters and the picker get.
#include <cstddef>
#include <cstdint>

#include "tests/support/SilentMessages.h"
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "headless/HeadlessWindowServices.h"
#include "modelfile/FileIOService.h"
#include "view/GrfView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SilenceMessages();

    CGLDrawDataEx model;
    if (CFileIOService::ReadBuffer(data, size, model) < 1)
        return 0;
    CDIDidiVOEntry entry;
    const CEntryHandOver handOver = PrepareEntryWithModel(entry, model);
    const CCurrentEntryScope scope(&entry);

    // One window and view for all inputs, as a desktop window shows one file
    // after another: its glyph lists and textures are made once.
    static CHeadlessWindowServices window(48, 36);
    static CGrfView view(&window);
    static const bool initialised = (view.OnInitialUpdate(), true);
    (void)initialised;
    view.ShowEntry(entry, handOver);
    if (window.RenderFrame(view)) {
        // The last byte picks one more view, so the fuzzer can reach each.
        switch (size ? data[size - 1] % 4 : 0) {
        case 0:
            view.OnBtnPlanView();
            break;
        case 1:
            view.OnBtnSideView();
            break;
        case 2:
            view.OnStartIsometryView();
            break;
        default:
            view.OnBtnUnderfaceView();
            break;
        }
        window.RenderFrame(view);
        // Clicks over the picture: the element picker builds its tree from
        // the same records and names what it hits.
        for (LONG y = 3; y < 36; y += 8)
            for (LONG x = 3; x < 48; x += 8)
                view.ElementStatusText(CPoint(x, y));
    }
    // The entry and the model end with this input: the view lets go of them.
    view.SetBuildData(nullptr);
    return 0;
}
