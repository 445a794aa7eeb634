// The building as a mesh: what the capture takes from the painters, and the
// files read back with assimp; F3D opens an exported file.
#include "entry/DIDidiVOEntry.h"
#include "entry/EntryHandOver.h"
#include "headless/HeadlessWindowServices.h"
#include "meshfile/MeshFile.h"
#include "model/GLDrawData.h"
#include "modelfile/FileIOService.h"
#include "samples/SampleBuildings.h"
#include "tools/korvane-render/RenderTool.h"
#include "view/GrfView.h"
#include "view/SceneMesh.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Closed outline of five points, the first repeated at the end, counter-clockwise seen from above
// when x0 < x1 and y0 < y1.
CGLPoly3D Rect(double x0, double y0, double x1, double y1, double z) {
    return CGLPoly3D{CGLPoint3D(x0, y0, z), CGLPoint3D(x1, y0, z), CGLPoint3D(x1, y1, z),
                     CGLPoint3D(x0, y1, z), CGLPoint3D(x0, y0, z)};
}

// Two storeys of 10 m x 6 m, 3 m high: per storey a slab, two walls (one not
// load-bearing), a round and a square column and a beam.
void TwoStoreys(CGLDrawDataEx& m) {
    m.SetFloorLower(1);
    m.SetFloorUpper(2);
    // Runs on through both storeys and skips the slabs: storey 1 gets walls 1 and 2, columns 3 and
    // 4 and beam 5, storey 2 gets 6 to 10. The names expected in the first test, W1 to U5, rest on
    // this order.
    DWORD number = 1;
    for (int s = 1; s <= 2; ++s) {
        // The elements of a storey are given at its upper level, 3 for the first storey and 6 for
        // the second.
        const double z = 3.0 * s;
        m.FloorParam().push_back(CGLFloorParam{s, z, 3.0, 0.2});
        m.FloorNames().push_back(s == 1 ? "Erdgeschoss" : "1. OG");
        CGLPlateData plate(s);
        plate.SetMatTyp(1);
        plate.SetOuterPoly(Rect(0, 0, 10, 6, z));
        m.PlateData().push_back(plate);
        for (int i = 0; i < 2; ++i) {
            CGLPierData w(s, number++);
            // The second wall differs in material and control value; it is the one expected to be
            // named as not load-bearing.
            w.SetMatTyp(i == 0 ? 1 : 6);
            w.SetCtrl(i == 0 ? 1 : 3);
            w.AppendPoly(Rect(0.5 + 5 * i, 0.5, 3.5 + 5 * i, 0.75, z));
            m.PierData().push_back(w);
        }
        for (int i = 0; i < 2; ++i) {
            CGLColumnData c(s, number++);
            c.SetMatTyp(1);
            c.SetCtrl(1);
            c.SetRadius(0.2);
            CGLCrossGeo g;
            g.SetP(0, 0.3);
            g.SetP(1, 0.3);
            c.SetCrossGeo(g);
            // Both columns carry a radius and a square section; the type alone makes the first
            // round (12) and the second rectangular (50).
            c.SetCrossTyp(i == 0 ? 12 : 50);
            c.SetCenterPnt(CGLPoint3D(3 + 4 * i, 4, z));
            m.ColumnData().push_back(c);
        }
        CGLBeamData b(s, number++, 50);
        b.SetMatTyp(1);
        b.SetBeamAxisPoly(CGLPoly3D{CGLPoint3D(1, 3, z), CGLPoint3D(9, 3, z)});
        // The section is given round its own origin at z 0, 0.3 wide and 0.5 high, not at the
        // beam's place in the building.
        b.SetBeamCrossPoly(Rect(-0.15, -0.25, 0.15, 0.25, 0));
        b.SetDistAxisOKD(-0.25);
        m.BeamData().push_back(b);
    }
    m.SetValid(true);
}

// A headless view showing the model, after its first frame.
struct CShownModel {
    // The order of the members matters: the view takes the window's address, so the window is
    // built before it and destroyed after it. The model is only referenced and must outlive this
    // object.
    CDIDidiVOEntry entry;
    CGLDrawDataEx& model;
    CHeadlessWindowServices window{160, 120};
    CGrfView view{&window};
    CCurrentEntryScope scope{&entry};
    explicit CShownModel(CGLDrawDataEx& m) : model(m) {
        view.SetSaveConfigOnClose(false);
        view.OnInitialUpdate();
        view.ShowEntry(entry, PrepareEntryWithModel(entry, model));
        // Constructors cannot hold a fatal assertion, so a failed frame is recorded and the test
        // goes on.
        EXPECT_TRUE(window.RenderFrame(view));
    }
    // Runs before any member is destroyed, so the window still exists while the view gives up its
    // GL resources.
    ~CShownModel() { view.ReleaseGLResources(); }
    CShownModel(const CShownModel&) = delete;
    CShownModel& operator=(const CShownModel&) = delete;
};

// Elements are a list because names repeat between storeys, such as the slabs; groups are a set,
// so a storey counts once however many elements it has. The box starts inverted, and the first
// vertex sets all six limits.
struct CReadBack {
    std::vector<std::string> elements; // names of the nodes with meshes
    std::set<std::string> groups;      // names of their parents
    std::size_t triangles = 0;
    std::array<double, 6> box{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
};

void Walk(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, CReadBack& out) {
    // Transformations accumulate from the root down, so vertices end up in scene coordinates
    // whichever node carries a rotation or shift.
    const aiMatrix4x4 m = parent * node.mTransformation;
    if (node.mNumMeshes > 0) {
        out.elements.emplace_back(node.mName.C_Str());
        if (node.mParent != nullptr) {
            out.groups.insert(node.mParent->mName.C_Str());
        }
    }
    for (unsigned k = 0; k < node.mNumMeshes; ++k) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[k]];
        out.triangles += mesh.mNumFaces;
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D p = m * mesh.mVertices[v];
            const double c[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                out.box[a] = std::min(out.box[a], c[a]);
                out.box[a + 3] = std::max(out.box[a + 3], c[a]);
            }
        }
    }
    for (unsigned c = 0; c < node.mNumChildren; ++c) {
        Walk(scene, *node.mChildren[c], m, out);
    }
}

CReadBack ReadBack(const fs::path& file) {
    // The importer owns the scene and frees it on return, which is why names and numbers are
    // copied into the result.
    Assimp::Importer importer;
    // With no post-processing flags assimp does not triangulate or merge anything on request, so
    // the face count reflects the triangles in the file.
    const aiScene* scene = importer.ReadFile(file.string(), 0);
    CReadBack out;
    EXPECT_NE(scene, nullptr) << file << ": " << importer.GetErrorString();
    if (scene != nullptr) {
        Walk(*scene, *scene->mRootNode, aiMatrix4x4(), out);
    }
    return out;
}

class MeshFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_dir = fs::temp_directory_path() / ("korvane_mesh_test_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

TEST_F(MeshFileTest, EveryElementIsANodeNamedAsTheTreeUnderItsStorey) {
    CGLDrawDataEx model;
    TwoStoreys(model);
    CShownModel shown(model);
    CSceneMesh mesh;
    std::string why;
    ASSERT_TRUE(shown.view.CaptureSceneMesh(mesh, &why)) << why;
    // 2 slabs, 4 walls, 4 columns, 2 beams.
    ASSERT_EQ(mesh.Elements.size(), 12u);
    ASSERT_EQ(mesh.Groups.size(), 2u);
    EXPECT_EQ(mesh.Groups[0].Name, "Erdgeschoss");
    EXPECT_EQ(mesh.Groups[1].Name, "1. OG");
    std::set<std::string> first;
    // Groups hold indices into `mesh.Elements`, not the elements themselves.
    for (const std::size_t k : mesh.Groups[0].Elements) {
        first.insert(mesh.Elements[k].Name);
    }
    EXPECT_EQ(first, (std::set<std::string>{"Decke", "W1", "W2 (nicht tragend)", "S3", "S4", "U5"}));

    // The extent the view fits: slab outlines in plan, from the first
    // storey's floor to the top slab.
    const CGLRect3D& e = shown.view.SceneExtent();
    const double expected[6] = {e.xmin, e.ymin, e.zmin, e.xmax, e.ymax, e.zmax};
    // Both are ordered as the three minima followed by the three maxima.
    for (int a = 0; a < 6; ++a) {
        EXPECT_NEAR(mesh.Box[a], expected[a], 1e-4) << a;
    }

    // A hidden wall and a hidden storey leave no node.
    model.SetVisibilityPier(1, 2, false);
    // No new frame is rendered after the change: the capture itself has to follow the visibility
    // flags.
    CSceneMesh fewer;
    ASSERT_TRUE(shown.view.CaptureSceneMesh(fewer, &why)) << why;
    EXPECT_EQ(fewer.Elements.size(), 11u);
    model.SetVisibilityFloor(2, false);
    // Captures into a mesh that is already filled, so the old content must be replaced. Of 12
    // elements, the hidden wall leaves 11 and the second storey takes 6 more, leaving 5; its group
    // goes as well.
    ASSERT_TRUE(shown.view.CaptureSceneMesh(fewer, &why)) << why;
    EXPECT_EQ(fewer.Elements.size(), 5u);
    ASSERT_EQ(fewer.Groups.size(), 1u);
    EXPECT_EQ(fewer.Groups[0].Name, "Erdgeschoss");
}

TEST_F(MeshFileTest, FilesReadBackWithTheirElementsAndTheSceneExtent) {
    CGLDrawDataEx model;
    ASSERT_TRUE(BuildSample("office", model));
    CShownModel shown(model);
    CSceneMesh mesh;
    std::string why;
    ASSERT_TRUE(shown.view.CaptureSceneMesh(mesh, &why)) << why;
    ASSERT_GT(mesh.Elements.size(), 20u);
    const CGLRect3D& e = shown.view.SceneExtent();
    // What the painters draw reaches beyond the extent's points (sections,
    // the parapets on the roof), a little.
    const double d = std::hypot(e.xmax - e.xmin, e.ymax - e.ymin, e.zmax - e.zmin);
    const double extent[6] = {e.xmin, e.ymin, e.zmin, e.xmax, e.ymax, e.zmax};
    // The box may not fall short of the extent by more than 1e-4, but may pass it by 5 percent of
    // the diagonal. With a diagonal of 20 that is 1 on each side.
    for (int a = 0; a < 3; ++a) {
        EXPECT_LE(mesh.Box[a], extent[a] + 1e-4) << a;
        EXPECT_GE(mesh.Box[a], extent[a] - 0.05 * d) << a;
        EXPECT_GE(mesh.Box[a + 3], extent[a + 3] - 1e-4) << a;
        EXPECT_LE(mesh.Box[a + 3], extent[a + 3] + 0.05 * d) << a;
    }
    // The files keep the captured box: z up in the model and in STL, y up in
    // glTF and OBJ, (x, y, z) -> (x, z, -y).
    const std::array<double, 6>& b = mesh.Box;
    const double zUp[6] = {b[0], b[1], b[2], b[3], b[4], b[5]};
    // Negating y swaps its limits: y from 0 to 6 becomes z from -6 to 0, so the new minimum is
    // -b[4] and the new maximum -b[1].
    const double yUp[6] = {b[0], b[2], -b[4], b[3], b[5], -b[1]};
    auto near = [](const std::array<double, 6>& got, const double(&want)[6], const std::string& what) {
        for (int a = 0; a < 6; ++a) {
            EXPECT_NEAR(got[a], want[a], 1e-4) << what << " " << a;
        }
    };

    for (const char* ext : {".glb", ".gltf", ".obj"}) {
        const fs::path file = m_dir / (std::string("office") + ext);
        EMeshFormat format;
        // `format` has no value until this call sets it, so a failure must end the test here.
        ASSERT_TRUE(MeshFormatOfPath(file.string(), format));
        ASSERT_TRUE(WriteSceneMesh(mesh, file.string(), format, &why)) << why;
        const CReadBack back = ReadBack(file);
        EXPECT_EQ(back.elements.size(), mesh.Elements.size()) << ext;
        EXPECT_EQ(back.triangles, mesh.TriangleCount()) << ext;
        near(back.box, yUp, ext);
        // OBJ has no node hierarchy, so storeys are not expected back as parents there.
        if (std::string(ext) != ".obj") {
            EXPECT_EQ(back.groups.size(), mesh.Groups.size()) << ext;
            EXPECT_NE(std::find(back.elements.begin(), back.elements.end(), "W1"), back.elements.end());
        }
    }
    // Written beside the OBJ file under the same base name.
    EXPECT_TRUE(fs::exists(m_dir / "office.mtl"));

    const fs::path stl = m_dir / "office.stl";
    // For STL only the triangles and the box are compared, in the model's own axes.
    ASSERT_TRUE(WriteSceneMesh(mesh, stl.string(), EMeshFormat::Stl, &why)) << why;
    const CReadBack back = ReadBack(stl);
    EXPECT_EQ(back.triangles, mesh.TriangleCount());
    near(back.box, zUp, ".stl");
}

TEST_F(MeshFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    CGLDrawDataEx model;
    TwoStoreys(model);
    CShownModel shown(model);
    CSceneMesh mesh;
    ASSERT_TRUE(shown.view.CaptureSceneMesh(mesh));
    // Two folder levels are missing. The writer has to report this and must not create them, as
    // the check after the loop shows.
    const fs::path missing = m_dir / "no" / "such" / "folder.glb";
    for (const EMeshFormat f : {EMeshFormat::Glb, EMeshFormat::Obj, EMeshFormat::Stl}) {
        std::string why;
        EXPECT_FALSE(WriteSceneMesh(mesh, missing.string(), f, &why));
        EXPECT_NE(why.find("nicht geschrieben"), std::string::npos) << why;
    }
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    std::string why;
    // The folder exists here; an empty mesh alone is reason enough to refuse, and no file may be
    // left behind.
    EXPECT_FALSE(WriteSceneMesh(CSceneMesh{}, (m_dir / "empty.glb").string(), EMeshFormat::Glb, &why));
    EXPECT_FALSE(fs::exists(m_dir / "empty.glb"));
}

// Pixels of an RGB(A) PNG that differ from its corner pixel.
int PixelsOffBackground(const fs::path& file, int& width, int& height) {
    // libpng's simplified interface wants the structure zeroed and its version set before reading
    // starts. On failure the result is -1; width and height are set only after a complete read.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return -1;
    }
    // Asking for RGB gives three bytes per pixel whatever the file holds, which the loop's step
    // relies on.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return -1;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        // One differing channel is enough, and a pixel counts once. The corner pixel is taken as
        // background, so the building must not reach it.
        n += rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2] ? 1 : 0;
    }
    return n;
}

// The exported file opens in another program: F3D draws it under Xvfb.
TEST_F(MeshFileTest, F3dDrawsTheExportedBuilding) {
    const fs::path kvgl = m_dir / "office.kvgl";
    {
        CGLDrawDataEx model;
        ASSERT_TRUE(BuildSample("office", model));
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(CFileIOService::WriteBuffer(model, bytes), 1);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the render tool reads it.
        std::ofstream(kvgl, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const fs::path glb = m_dir / "office.glb";
    std::ostringstream out, err;
    ASSERT_EQ(RenderMain({kvgl.string(), "-o", glb.string()}, out, err), kRenderOk) << err.str();
    const fs::path png = m_dir / "f3d.png";
    // Needs `xvfb-run` and `f3d` on the machine. `-a` picks a free display number, and the quotes
    // keep paths with spaces whole. Program output is discarded, so a failure shows only the
    // command.
    const std::string command = "xvfb-run -a -s '-screen 0 640x480x24' f3d --resolution=200,150 --output='" +
                                png.string() + "' '" + glb.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w = 0, h = 0;
    // An unreadable picture gives -1 and leaves both sizes 0, so the checks below fail. A good one
    // needs more than 6000 of its 30000 pixels drawn.
    const int drawn = PixelsOffBackground(png, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    // The building fills a good part of the picture.
    EXPECT_GT(drawn, 200 * 150 / 5);
}

} // namespace

namespace {

// A member has no storeys or elements: korvane-render says so and writes nothing.
TEST_F(MeshFileTest, AMemberIsNoMeshAndNothingIsWritten) {
    const fs::path dir = fs::path(KORVANE_SOURCE_DIR) / "samples" / "exchange";
    ASSERT_TRUE(fs::exists(dir));
    // The order of a directory iterator is unspecified, so any file in this folder may be picked
    // and each has to hold a member.
    const fs::path member = fs::directory_iterator(dir)->path();
    const fs::path glb = m_dir / "member.glb";
    std::ostringstream out, err;
    // The refusal comes back as a write error, and the message has to give the reason.
    EXPECT_EQ(RenderMain({member.string(), "-o", glb.string()}, out, err), kRenderWriteError);
    EXPECT_NE(err.str().find("kein einzelner Stab"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(glb));
}

} // namespace
