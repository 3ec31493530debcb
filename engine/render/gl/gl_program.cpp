/*
 * Holds the GLSL sources for world surfaces and for the interface, and turns a pair of them into a
 * linked program. The surface vertex stage folds light, fog and glow into a scale and an added
 * colour, which the fragment stage combines with the texture. BuildProgram compiles both stages
 * through Compile, links them and reports failure as 0 after logging the driver's message. It
 * needs a current OpenGL context.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace airside {

// Lighting is worked out per vertex: where the rasteriser is software, shading every pixel costs more than the
// rest of the frame. Half-Lambert keeps the dark side readable; a gentle rim separates flat colours from the
// background. The pixel only applies the texture: lit = colour * texture * light + glow, which is exact for
// textured surfaces too because the texture scales the base colour before the light does.
const char* const kSurfaceVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec3 iEmission;
uniform mat4 uViewProjection;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 vScale;
out vec3 vAdd;
out vec2 vUv;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec4 base = iColor * aColor;
  vec3 light = vec3(1.0);
  vec3 add = iEmission;
  if (uLit == 1) {
    vec3 n = normalize(vec3(dot(iNormal0, aNormal), dot(iNormal1, aNormal), dot(iNormal2, aNormal)));
    vec3 toEye = normalize(uEye - world.xyz);
    // Two-sided: a face seen from behind is lit as its back.
    if (dot(n, toEye) < 0.0) n = -n;
    float wrap = dot(n, -uLightDirection) * 0.5 + 0.5;
    wrap *= wrap;
    float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    float rim = edge * edge * edge * 0.18;
    light = uAmbient + uLightColor * wrap;
    add += rim * (uAmbient + uLightColor * 0.5);
  }
  vec3 scale = base.rgb * light;
  if (uFog == 1) {
    float d = length(world.xyz - uEye);
    float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    scale *= keep;
    add = add * keep + uFogColor * (1.0 - keep);
  }
  vScale = vec4(scale, base.a);
  vAdd = add;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// The scale is multiplied by the texture but the added part is not, so glow and fog colour keep
// their strength on dark texels. An alpha texture counts as white with its red channel as opacity,
// which lets the vertex colour tint it.
const char* const kSurfaceFragmentShader = R"(#version 330 core
in vec4 vScale;
in vec3 vAdd;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
  // Most surfaces are plain colours: no texture read for them.
  if (uTextured == 0) {
    fragColor = vec4(vScale.rgb + vAdd, vScale.a);
    return;
  }
  vec4 tex = texture(uTexture, vUv);
  if (uAlphaTexture == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
  fragColor = vec4(vScale.rgb * tex.rgb + vAdd, vScale.a * tex.a);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a screen 1920 wide, x 0 becomes
// -1, 480 becomes -0.5 and 1920 becomes 1.
const char* const kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The test runs on interpolated coordinates, so every corner of a plain piece needs a u below -4,
// and textured pieces must stay above it.
const char* const kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
  // Plain pieces (uv far outside the image) share textured batches and are drawn in their colour alone.
  if (vUv.x < -4.0) {
    fragColor = vColor;
    return;
  }
  vec4 tex = texture(uTexture, vUv);
  if (uAlphaTexture == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
  fragColor = vColor * tex;
}
)";

// Returns 0 on failure, after deleting the shader object, so the caller has nothing to release in
// that case.
static GLuint Compile(GLenum type, const char* source, const std::string& name) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminator. At least one zeroed byte is kept, so an empty
    // log still reads as a valid string.
    std::vector<char> text(size_t(len > 1 ? len : 1));
    glGetShaderInfoLog(s, GLsizei(text.size()), nullptr, text.data());
    Log::Error("Shader '" + name + "' does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The caller owns the returned program. Both stages are compiled before either is checked, so one
// run logs the errors of both.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (!vs || !fs) {
    // One stage may have compiled although the other failed, and it would otherwise leak.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; OpenGL frees them when the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to 1023 characters and its terminator.
    char text[1024] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    Log::Error("Shader '" + name + "' does not link: " + text);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace airside
