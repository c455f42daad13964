// MeshRenderer: draws one of the built-in primitive meshes at its object.
#pragma once

#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

namespace st {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane };

// Lower case, as designers write them in scene files.
template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr std::array<std::string_view, 5> names{"cube", "sphere", "capsule", "cylinder",
                                                         "plane"};
};

class MeshRenderer : public Component {
 public:
  ST_COMPONENT(MeshRenderer)
  static void Describe(Fields<MeshRenderer>& f) {
    f.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Field("textureOffset", &MeshRenderer::textureOffset);
  }

  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  Color color = Color::White();  // multiplies the texture
  Asset<Texture> texture;        // none: plain colour
  Vec2 textureOffset;            // added to the texture coordinates (1 = a whole picture); scrolls water
};

}  // namespace st
