/*
 * Picks the mesh format from the output path, captures the view's scene as a mesh and writes it.
 */
#include "tools/korvane-render/RenderMesh.h"

#include "base/Text1252.h"
#include "meshfile/MeshFile.h"
#include "view/GrfView.h"
#include "view/SceneMesh.h"

bool IsMeshOutput(const std::string& path) {
    EMeshFormat format;
    return MeshFormatOfPath(path, format);
}

int WriteMeshOutput(CGrfView& view, const std::string& output, std::ostream& err) {
    EMeshFormat format;
    if (!MeshFormatOfPath(output, format)) {
        return 2;
    }
    CSceneMesh mesh;
    std::string why;
    // A failed capture skips the writing, so why holds the reason of whichever step failed.
    if (!view.CaptureSceneMesh(mesh, &why) || !WriteSceneMesh(mesh, output, format, &why)) {
        err << "korvane-render: " << Cp1252ToUtf8(why) << "\n";
        return 5;
    }
    return 0;
}
