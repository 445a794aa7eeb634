/*
 * Turns RGBA pixels into the bottom-up blue, green, red rows of a DIB, then packs that DIB either
 * as the bytes of a bitmap file or as the one picture of a metafile. The two import functions fill
 * Width, Height and Bits together, and the encoders refuse a picture whose three members disagree.
 * The bitmap is built wholly in memory and returned, while the metafile is recorded through
 * libuemf into a temporary file that is committed last.
 */
#include "view/OutputFiles.h"

#include "base/AtomicFile.h"

#include <uemf.h>

#include <cmath>
#include <cstring>

namespace {

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12. It overwrites in
// place, so the vector must already reach past at + 1.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

// libuemf's records are malloc'ed; emf_append with U_REC_FREE takes them.
struct CEmfTrack {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    // Runs on the early return too, so a track that started is released even when the handle table
    // could not be created.
    ~CEmfTrack() {
        if (et != nullptr) {
            emf_free(&et);
        }
        if (eht != nullptr) {
            emf_htable_free(&eht);
        }
    }
    // A null record, the sign of a failed record builder, counts as a failure here, so callers can
    // pass a builder's result straight in. Needs a started track in et.
    bool Append(char* record) {
        return record != nullptr &&
               emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et, U_REC_FREE) == 0;
    }
};

} // namespace

std::uint32_t CDibPicture::PixelAt(int x, int y) const {
    if (Empty() || x < 0 || y < 0 || x >= Width || y >= Height) {
        return 0;
    }
    // y counts from the top but rows are stored from the bottom, hence the flip. With Width 2 and
    // Height 3 the stride is 8, so pixel (1, 0) starts at byte 8 * 2 + 3 = 19.
    const std::size_t at =
        Stride() * static_cast<std::size_t>(Height - 1 - y) + static_cast<std::size_t>(x) * 3;
    return (std::uint32_t{Bits[at + 2]} << 16) | (std::uint32_t{Bits[at + 1]} << 8) | Bits[at];
}

bool CDibPicture::FromRgbaBottomUp(int width, int height, const std::uint8_t* rgba) {
    // Tested before any member is touched: a refused call leaves the old picture intact.
    if (width < 1 || height < 1 || rgba == nullptr) {
        return false;
    }
    Width = width;
    Height = height;
    // ImageSize() reads Width and Height, so both must be set first. The zero fill also settles
    // the padding bytes, which the loop below never writes.
    Bits.assign(ImageSize(), 0);
    const std::size_t stride = Stride();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        std::uint8_t* dst = Bits.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            // Red and blue change places and alpha is dropped.
            dst[x * 3] = src[x * 4 + 2];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4];
        }
    }
    return true;
}

bool CDibPicture::FromRgbaTopDown(int width, int height, const std::uint8_t* rgba) {
    if (width < 1 || height < 1 || rgba == nullptr) {
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The source rows have no padding, so whole rows can be copied in reverse order; the flipped
    // copy then takes the same path as bottom-up input.
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + row * static_cast<std::size_t>(y),
                    rgba + row * static_cast<std::size_t>(height - 1 - y), row);
    }
    return FromRgbaBottomUp(width, height, flipped.data());
}

std::vector<std::uint8_t> EncodeBitmapFile(const CDibPicture& picture) {
    if (picture.Empty()) {
        return {};
    }
    const std::size_t imageSize = picture.ImageSize();
    // Zero-filled, so the reserved words and the header fields not set below need no write. A 2 x
    // 3 picture has 24 image bytes and gives a file of 78.
    std::vector<std::uint8_t> out(54 + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(imageSize + 54));
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<std::uint32_t>(picture.Width));
    // A positive height tells readers that the rows run bottom-up, as Bits holds them.
    Put32(out, 22, static_cast<std::uint32_t>(picture.Height));
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 30, 0);
    Put32(out, 34, static_cast<std::uint32_t>(imageSize));
    std::memcpy(out.data() + 54, picture.Bits.data(), imageSize);
    return out;
}

bool WriteMetafile(const std::string& path, int frameWidth, int frameHeight, const CDibPicture& picture,
                   double referenceDpi, std::string* error) {
    const auto fail = [&] {
        if (error != nullptr) {
            *error = FileNotWrittenMessage(path);
        }
        return false;
    };
    // Written as !(x > 0) so that a NaN dpi is refused as well.
    if (picture.Empty() || frameWidth < 1 || frameHeight < 1 || path.empty() || !(referenceDpi > 0.0)) {
        return fail();
    }
    CAtomicFile file(path);
    if (!file.Open()) {
        return fail();
    }
    bool ok = true;
    {
        // Lives in its own block so that the track and handle table are gone before the file is
        // committed.
        CEmfTrack t;
        if (emf_start(file.TempPath().c_str(), 1024 * 1024, 256 * 1024, &t.et) != 0 ||
            emf_htable_create(128, 128, &t.eht) != 0) {
            return fail();
        }
        // The reference device: a screen of referenceDpi, 508 mm x 381 mm.
        const double pxPerMm = referenceDpi / 25.4;
        const U_SIZEL deviceMm = sizel_set(508, 381);
        // At 96 dpi this gives 1920 x 1440 pixels.
        const U_SIZEL devicePx = sizel_set(static_cast<int32_t>(std::lround(508 * pxPerMm)),
                                           static_cast<int32_t>(std::lround(381 * pxPerMm)));
        // Frame in 0.01 mm; bounds in device pixels, inclusive.
        const int32_t boundsW = static_cast<int32_t>(std::lround(frameWidth / 100.0 * pxPerMm));
        const int32_t boundsH = static_cast<int32_t>(std::lround(frameHeight / 100.0 * pxPerMm));
        const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(frameWidth, frameHeight));
        const U_RECTL bounds = rectl_set(
            pointl_set(0, 0), pointl_set(boundsW > 0 ? boundsW - 1 : 0, boundsH > 0 ? boundsH - 1 : 0));
        uint16_t* description = U_Utf8ToUtf16le("DIDidiVO", 0, nullptr);
        // 9 counts the eight letters and the closing zero. From here on ok short-circuits: after
        // the first failure no further record is built, yet the frees still run.
        ok = description != nullptr &&
             t.Append(U_EMRHEADER_set(bounds, frame, nullptr, 9, description, devicePx, deviceMm, 0));
        std::free(description);
        ok = ok && t.Append(U_EMRSETMAPMODE_set(U_MM_LOMETRIC));

        // Low-metric units are 0.1 mm with y upwards: the frame reaches from
        // (0, 0) to (width / 10, -height / 10).
        const int32_t w = static_cast<int32_t>(std::lround(frameWidth / 10.0));
        const int32_t h = static_cast<int32_t>(std::lround(frameHeight / 10.0));
        U_BITMAPINFOHEADER bmih =
            bitmapinfoheader_set(picture.Width, picture.Height, 1, 24, U_BI_RGB,
                                 static_cast<uint32_t>(picture.ImageSize()), 0, 0, 0, 0);
        PU_BITMAPINFO bmi = bitmapinfo_set(bmih, nullptr);
        // The height is negative because y points upwards in this mapping mode while the picture
        // hangs down from the origin.
        ok = ok && bmi != nullptr &&
             t.Append(U_EMRSTRETCHDIBITS_set(
                 bounds, pointl_set(0, 0), pointl_set(w, -h), pointl_set(0, 0),
                 pointl_set(picture.Width, picture.Height), U_DIB_RGB_COLORS, U_SRCCOPY, bmi,
                 static_cast<uint32_t>(picture.ImageSize()),
                 const_cast<char*>(reinterpret_cast<const char*>(picture.Bits.data()))));
        std::free(bmi);
        // The end record has to be the last one appended before emf_finish completes the file.
        ok = ok && t.Append(U_EMREOF_set(0, nullptr, t.et));
        ok = ok && emf_finish(t.et, t.eht) == 0;
    }
    // Commit is reached only after every step succeeded; otherwise the target is not replaced and
    // fail() fills in the message.
    ok = ok && file.Commit();
    return ok ? true : fail();
}
