#pragma once
// Compiling and linking GLSL programs; the two programs of the renderer (scene surfaces, interface).
#include <epoxy/gl.h>

#include <string>

namespace airside {

// 0 with a log line when compiling or linking fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);

extern const char* const kSurfaceVertexShader;
extern const char* const kSurfaceFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

// Attribute slots shared by meshes, dynamic geometry and the instance buffer.
enum SurfaceAttribute : GLuint {
  kAttrPosition = 0, kAttrNormal = 1, kAttrColor = 2, kAttrUv = 3,
  kAttrModel0 = 4,    // 4..7: model matrix columns
  kAttrNormal0 = 8,   // 8..10: normal matrix rows
  kAttrInstanceColor = 11,
  kAttrInstanceEmission = 12,
  kInstanceAttributes = 9,  // 4..12
};

}  // namespace airside
