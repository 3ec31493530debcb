#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace airside {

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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
flat out vec3 vEmission;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = vec3(dot(iNormal0, aNormal), dot(iNormal1, aNormal), dot(iNormal2, aNormal));
  vColor = iColor * aColor;
  vEmission = iEmission;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Half-Lambert keeps the dark side readable; a gentle rim separates flat colours from the background.
const char* const kSurfaceFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
flat in vec3 vEmission;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uAlphaTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  // Most surfaces are plain colours: no texture read for them (the rasteriser may be software).
  vec4 tex = vec4(1.0);
  if (uTextured == 1) {
    tex = texture(uTexture, vUv);
    if (uAlphaTexture == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
  }
  vec4 base = vColor * tex;
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float wrap = dot(n, -uLightDirection) * 0.5 + 0.5;
    wrap *= wrap;
    vec3 toEye = normalize(uEye - vWorld);
    float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    float rim = edge * edge * edge * 0.18;
    rgb = base.rgb * (uAmbient + uLightColor * wrap) + rim * (uAmbient + uLightColor * 0.5);
  }
  rgb += vEmission;
  if (uFog == 1) {
    float d = length(vWorld - uEye);
    float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, keep);
  }
  fragColor = vec4(rgb, base.a);
}
)";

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

static GLuint Compile(GLenum type, const char* source, const std::string& name) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(size_t(len > 1 ? len : 1));
    glGetShaderInfoLog(s, GLsizei(text.size()), nullptr, text.data());
    Log::Error("Shader '" + name + "' does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    Log::Error("Shader '" + name + "' does not link: " + text);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace airside
