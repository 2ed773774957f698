#pragma once
// Writes one mesh with one colour as a binary glTF (.glb), everything embedded.
#include <array>
#include <string>

#include "Mesh.h"

namespace contentgen {

class GlbWriter {
 public:
  // Replaces the file in one step; false (and a line on stderr) when it cannot.
  static bool Write(const Mesh& mesh, std::array<float, 4> baseColour, const std::string& name,
                    const std::string& path);
};

}  // namespace contentgen
