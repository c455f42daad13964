#include "host/render/Mesh.h"

#include <cmath>

namespace st {

namespace {

// Segments of round meshes around the y axis, and from the equator to a pole of a sphere or a
// capsule's end.
struct Detail {
  int slices, halfStacks;
};
constexpr Detail kFine = {24, 8}, kCoarse = {12, 3}, kTiny = {8, 2};  // slices by fours reach x and z exactly

// Appends a triangle unless it has no area (at the poles of turned shapes).
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const auto& v = mesh.vertices;
  if (SqrLength(Cross(v[b].position - v[a].position, v[c].position - v[a].position)) < 1e-12f)
    return;
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat square around `centre` spanning +-`right` and +-`up`, the way a viewer outside sees it.
void AddQuad(Mesh& mesh, Vec3 centre, Vec3 right, Vec3 up) {
  Vec3 normal = Normalized(Cross(up, right));
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({centre - right - up, normal, {0, 0}});
  mesh.vertices.push_back({centre + right - up, normal, {1, 0}});
  mesh.vertices.push_back({centre + right + up, normal, {1, 1}});
  mesh.vertices.push_back({centre - right + up, normal, {0, 1}});
  AddTriangle(mesh, base, base + 1, base + 2);
  AddTriangle(mesh, base, base + 2, base + 3);
}

// One point of the outline a round mesh is turned from: its distance from the y axis, its
// height, and its normal in the outline's plane (outwards, up).
struct Outline {
  float radius, y;
  float normalOut, normalUp;
};

// Turns an outline listed from the bottom up about the y axis. Each run of the list becomes
// its own band of vertices, so creases (a cylinder's rims) keep sharp normals.
void AddTurned(Mesh& mesh, const std::vector<std::vector<Outline>>& runs, Detail detail) {
  const int slices = detail.slices;
  for (const auto& run : runs) {
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t j = 0; j < run.size(); ++j)
      for (int i = 0; i <= slices; ++i) {
        // Growing angles move to the right of a viewer outside.
        float angle = 2 * mathf::kPi * static_cast<float>(i) / static_cast<float>(slices);
        Vec3 around = {-std::sin(angle), 0, std::cos(angle)};
        const Outline& o = run[j];
        mesh.vertices.push_back({around * o.radius + Vec3{0, o.y, 0},
                                 Normalized(around * o.normalOut + Vec3{0, o.normalUp, 0}),
                                 {static_cast<float>(i) / static_cast<float>(slices),
                                  static_cast<float>(j) / static_cast<float>(run.size() - 1)}});
      }
    const auto row = static_cast<uint32_t>(slices + 1);
    for (uint32_t j = 0; j + 1 < run.size(); ++j)
      for (uint32_t i = 0; i + 1 < row; ++i) {
        uint32_t p00 = base + j * row + i, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
        AddTriangle(mesh, p00, p10, p11);
        AddTriangle(mesh, p00, p11, p01);
      }
  }
}

// Half a sphere of radius 0.5 about height `centreY`, from the equator to the pole (up) or
// from the pole to the equator (down), bottom first.
void AddHemisphere(std::vector<Outline>& run, float centreY, bool upper, Detail detail) {
  for (int k = 0; k <= detail.halfStacks; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(detail.halfStacks);
    float latitude = (upper ? t : t - 1) * mathf::kPi / 2;
    float c = std::cos(latitude), s = std::sin(latitude);
    run.push_back({0.5f * c, centreY + 0.5f * s, c, s});
  }
}

}  // namespace

Mesh MakePrimitiveMesh(PrimitiveMesh kind, MeshDetail level) {
  const Detail detail = level == MeshDetail::Fine ? kFine : level == MeshDetail::Coarse ? kCoarse : kTiny;
  Mesh mesh;
  const Vec3 x = Vec3::Right() * 0.5f, y = Vec3::Up() * 0.5f, z = Vec3::Forward() * 0.5f;
  switch (kind) {
    case PrimitiveMesh::Cube:
      AddQuad(mesh, -z, x, y);   // front (facing -z)
      AddQuad(mesh, z, -x, y);   // back
      AddQuad(mesh, x, z, y);    // right
      AddQuad(mesh, -x, -z, y);  // left
      AddQuad(mesh, y, x, z);    // top, picture up towards +z
      AddQuad(mesh, -y, x, -z);  // bottom
      break;
    case PrimitiveMesh::Plane:
      AddQuad(mesh, {}, x, z);
      break;
    case PrimitiveMesh::Sphere: {
      std::vector<Outline> run;
      AddHemisphere(run, 0, false, detail);
      run.pop_back();  // the equator is the first point of the upper half
      AddHemisphere(run, 0, true, detail);
      AddTurned(mesh, {run}, detail);
      break;
    }
    case PrimitiveMesh::Capsule: {
      std::vector<Outline> run;
      AddHemisphere(run, -0.5f, false, detail);
      AddHemisphere(run, 0.5f, true, detail);  // the two equators make the straight middle
      AddTurned(mesh, {run}, detail);
      break;
    }
    case PrimitiveMesh::Cylinder:
      AddTurned(mesh, {{{0, -1, 0, -1}, {0.5f, -1, 0, -1}},
                       {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}},
                       {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}},
                detail);
      break;
  }
  return mesh;
}

float BoundingRadius(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Cube: return 0.8661f;      // half the diagonal
    case PrimitiveMesh::Sphere: return 0.5f;
    case PrimitiveMesh::Capsule: return 1;
    case PrimitiveMesh::Cylinder: return 1.1181f;  // from the centre to a rim
    case PrimitiveMesh::Plane: return 0.7072f;
  }
  return 1;
}

}  // namespace st
