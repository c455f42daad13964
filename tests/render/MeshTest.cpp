// The primitive meshes: the sizes designers place them by, and faces that turn outwards (the
// renderer culls the others, so a flipped triangle is a hole).
#include <gtest/gtest.h>

#include "host/render/Mesh.h"

namespace st {
namespace {

TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
  struct Case {
    PrimitiveMesh kind;
    Vec3 min, max;
  };
  const Case cases[] = {
      {PrimitiveMesh::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveMesh::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases)
    for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse, MeshDetail::Tiny}) {
      SCOPED_TRACE(std::string(EnumNames<PrimitiveMesh>::names[static_cast<size_t>(c.kind)]) +
                   ", detail " + std::to_string(static_cast<int>(detail)));
      Mesh mesh = MakePrimitiveMesh(c.kind, detail);
      ASSERT_FALSE(mesh.indices.empty());
      ASSERT_EQ(mesh.indices.size() % 3, 0u);
      Vec3 low = mesh.vertices[0].position, high = low;
      float farthest = 0;
      for (const MeshVertex& v : mesh.vertices) {
        low = Min(low, v.position);
        high = Max(high, v.position);
        farthest = std::max(farthest, Length(v.position));
        EXPECT_NEAR(Length(v.normal), 1, 1e-4f);
      }
      EXPECT_TRUE(Approximately(low, c.min, 1e-4f));
      EXPECT_TRUE(Approximately(high, c.max, 1e-4f));
      EXPECT_LE(farthest, BoundingRadius(c.kind)) << "the renderer culls by this sphere";

      // Every shape is convex about its centre (the plane faces up): a triangle's outside is
      // away from the centre, and counter-clockwise seen from there, Cross points inwards.
      int wrong = 0;
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        Vec3 outwards = c.kind == PrimitiveMesh::Plane ? Vec3::Up() : (a.position + b.position + d.position) / 3;
        Vec3 inwards = Cross(b.position - a.position, d.position - a.position);
        if (Dot(inwards, outwards) >= 0 || Dot(a.normal, outwards) <= 0) ++wrong;
      }
      EXPECT_EQ(wrong, 0) << "of " << mesh.indices.size() / 3 << " triangles";
    }
}

}  // namespace
}  // namespace st
