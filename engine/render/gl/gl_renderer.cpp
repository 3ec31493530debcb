/*
 * Draws a RenderFrame with OpenGL: its camera passes in list order, then the interface on top,
 * then a resolve of the multisampled screen into the window's buffer. Render uploads the frame's
 * instances and dynamic vertices once. The passes then select ranges of them, while meshes and
 * images reach the GPU when a draw first needs them and stay cached by address or id. The
 * framebuffer chosen at the start of a frame is shared by the passes, the interface and the
 * resolve. GL calls need the window's context current, so construction, destruction, Render and
 * ReadScreen each make it so first.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/mesh.h"

namespace airside {

namespace {

// Records slots 0 to 3 in the vertex array that is bound, reading from the buffer bound to
// GL_ARRAY_BUFFER at the time. Both must be bound before the call. Meshes and dynamic geometry
// share this layout, so one shader serves both.
void VertexLayout() {
  const GLsizei stride = sizeof(DynamicVertex);
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynamicVertex, position));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynamicVertex, normal));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynamicVertex, color));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(DynamicVertex, uv));
}

// Dynamic geometry is already in world space: identity for the instance slots, and the command's colours.
void IdentityInstance(const DrawCommand& c) {
  // The dynamic vertex array enables only slots 0 to 3, so the shader reads these constants for
  // slots 4 to 12. They are context state and not part of the vertex array, hence they are set
  // again for each dynamic draw.
  glVertexAttrib4f(kAttrModel0 + 0, 1, 0, 0, 0);
  glVertexAttrib4f(kAttrModel0 + 1, 0, 1, 0, 0);
  glVertexAttrib4f(kAttrModel0 + 2, 0, 0, 1, 0);
  glVertexAttrib4f(kAttrModel0 + 3, 0, 0, 0, 1);
  glVertexAttrib3f(kAttrNormal0 + 0, 1, 0, 0);
  glVertexAttrib3f(kAttrNormal0 + 1, 0, 1, 0);
  glVertexAttrib3f(kAttrNormal0 + 2, 0, 0, 1);
  glVertexAttrib4f(kAttrInstanceColor, c.color.r, c.color.g, c.color.b, c.color.a);
  glVertexAttrib3f(kAttrInstanceEmission, c.emission.r, c.emission.g, c.emission.b);
}

}  // namespace

int DefaultScreenSamples(bool offscreen, std::string_view glRenderer) {
  // Decided before the name is looked at: an offscreen run gets 4 samples even on a software
  // rasteriser.
  if (offscreen) return 4;
  std::string lower(glRenderer);
  // The cast matters: std::tolower is undefined for negative values, which a plain char can hold.
  // Lowering the name first lets "LLVMpipe" match "llvmpipe" and give 0.
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  // Mesa's software rasterisers name themselves in the renderer string.
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
    if (lower.find(word) != std::string::npos) return 0;
  return 4;
}

GlRenderer::GlRenderer(std::unique_ptr<GlWindow> window) : window_(std::move(window)) {
  AIRSIDE_ASSERT(window_, "GlRenderer needs a window: create it with GlWindow::Create first");
  window_->MakeCurrent();
  const char* glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString may return null; an empty name matches none of the software words and so counts as
  // hardware, giving 4.
  defaultSamples_ = DefaultScreenSamples(window_->offscreen(), glName ? glName : "");
  if (defaultSamples_ == 0) {
    if (!Settings::Has("render.msaa"))
      Log::Info("The window draws on a software rasteriser, without multisampling (render.msaa=4 smooths edges at "
                "about half the frame rate)");
  }
  surfaceProgram_ = BuildProgram(kSurfaceVertexShader, kSurfaceFragmentShader, "surface");
  uiProgram_ = BuildProgram(kUiVertexShader, kUiFragmentShader, "interface");
  if (surfaceProgram_) {
    auto loc = [&](const char* n) { return glGetUniformLocation(surfaceProgram_, n); };
    // Filled by position, so this list must keep the field order of Uniforms. A swapped pair would
    // still compile and send values to the wrong uniform. A name the linker dropped gives -1,
    // which glUniform calls ignore.
    u_ = {loc("uViewProjection"), loc("uTexture"),    loc("uTextured"),     loc("uAlphaTexture"), loc("uLit"),
          loc("uLightDirection"), loc("uLightColor"), loc("uAmbient"),      loc("uEye"),
          loc("uFog"),            loc("uFogColor"),   loc("uFogRange")};
  }
  if (uiProgram_) {
    uiScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    uiTexture_ = glGetUniformLocation(uiProgram_, "uTexture");
    uiAlphaTexture_ = glGetUniformLocation(uiProgram_, "uAlphaTexture");
  }
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicBuffer_);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
  VertexLayout();
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // The index buffer binding is stored in the vertex array, so it is made while uiVao_ is bound.
  // DrawUi relies on this and binds only the vertex array before it fills the index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, color));
  // Unbinding keeps later index buffer bindings from changing uiVao_.
  glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
  // The GL names below belong to this window's context, so it must be current before they are
  // deleted. window_ itself is destroyed after this body, when the members go.
  window_->MakeCurrent();
  if (previousFrame_) glDeleteSync(previousFrame_);
  DeleteScreenTarget();
  for (auto& [m, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [id, t] : textures_) {
    glDeleteTextures(1, &t.texture);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  GLuint buffers[] = {instanceBuffer_, dynamicBuffer_, uiVbo_, uiIbo_};
  glDeleteBuffers(4, buffers);
  GLuint vaos[] = {dynamicVao_, uiVao_};
  glDeleteVertexArrays(2, vaos);
  if (surfaceProgram_) glDeleteProgram(surfaceProgram_);
  if (uiProgram_) glDeleteProgram(uiProgram_);
}

// Returns the GPU copy of a mesh, filling it when it is new, its version moved on, or its address
// now belongs to another mesh. GL names are made once per entry and reused for new contents. The
// returned vertex array is not necessarily bound, so the caller binds it.
GlRenderer::MeshGpu* GlRenderer::Upload(const Mesh* mesh) {
  MeshGpu& g = meshes_[mesh];
  // A freed mesh whose address came back is a different mesh: compare owners, not just addresses.
  auto alive = g.owner.lock();
  if (g.vao && alive.get() == mesh && g.version == mesh->version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    VertexLayout();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
      glEnableVertexAttribArray(kAttrModel0 + i);
      // A divisor of 1 advances these slots once per instance instead of once per vertex. Their
      // buffer offsets are left to PointInstances, as they differ from draw to draw.
      glVertexAttribDivisor(kAttrModel0 + i, 1);
    }
  }
  // The weak reference does not keep the mesh alive; it lets SweepCaches notice its end. A mesh
  // that no shared_ptr owns gives an empty reference, so it would be uploaded again at each draw.
  g.owner = const_cast<Mesh*>(mesh)->weak_from_this();
  g.version = mesh->version();
  std::vector<DynamicVertex> v(mesh->vertices.size());
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].position = mesh->vertices[i];
    // Attribute arrays may be shorter than the positions. Missing entries become an upward normal,
    // white, and uv (0, 0), so a mesh with 8 vertices and 4 colours has its last 4 vertices white.
    v[i].normal = i < mesh->normals.size() ? mesh->normals[i] : vec3(0, 1, 0);
    v[i].color = i < mesh->colors.size() ? mesh->colors[i] : vec4(1);
    v[i].uv = i < mesh->uv.size() ? mesh->uv[i] : vec2(0);
  }
  // Binding the vertex array also brings back its index buffer, which the second glBufferData
  // below fills. Without it the indices would go into whichever vertex array was bound last.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(DynamicVertex)), v.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->triangles.size() * sizeof(uint32_t)),
               mesh->triangles.data(), GL_STATIC_DRAW);
  g.indexCount = GLsizei(mesh->triangles.size());
  return &g;
}

// Returns the GPU copy of an image, uploading it when it is new or when its size or version
// changed. An unknown id falls back to image 0, and null comes back only if that is missing too,
// so the recursion is one level deep.
GlRenderer::TextureGpu* GlRenderer::Texture(TextureId id) {
  Image* img = Engine::Current().System<ImageRegistry>().Get(id);
  if (!img) {
    if (id == 0) return nullptr;
    return Texture(0);
  }
  TextureGpu& t = textures_[id];
  // Taken before the stored size is overwritten below, because the framebuffer step still needs to
  // know whether the size changed.
  bool sizeChanged = t.width != img->width || t.height != img->height;
  bool hasPixels = img->width > 0 && img->height > 0 && img->rgba.size() >= size_t(img->width) * size_t(img->height) * 4;
  if (t.texture && !sizeChanged && t.version == img->version) return &t;
  if (!t.texture) {
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // An image without area still gets a 1x1 texture. The cache keeps the image's own size, such as
  // 0x0, so the next comparison matches and nothing is uploaded again. Without enough pixels,
  // storage is allocated but not filled.
  int w = std::max(1, img->width), h = std::max(1, img->height);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, hasPixels ? img->rgba.data() : nullptr);
  t.width = img->width;
  t.height = img->height;
  t.version = img->version;
  // Only render targets get a framebuffer and depth buffer. A new size reallocates the depth
  // storage to match the texture, while a mere version change leaves the existing attachments in
  // place.
  if (img->renderTarget && (sizeChanged || !t.fbo)) {
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    if (!t.depth) glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("Render texture " + std::to_string(id) + " cannot be drawn into (incomplete framebuffer)");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  return &t;
}

void GlRenderer::BindTexture(TextureId id) {
  TextureGpu* t = Texture(id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t ? t->texture : 0);
}

// Aims the instance slots of the bound vertex array at the draw's first instance. OpenGL 3.3 has
// no base instance parameter for draws, so the start is built into the offsets: with first = 10,
// slot 4 begins at byte 10 * sizeof(InstanceData). The mesh's vertex array must be bound before
// the call.
void GlRenderer::PointInstances(uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = sizeof(InstanceData);
  const size_t base = size_t(first) * sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(kAttrModel0 + i, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + i * sizeof(vec4)));
  // Normal rows are spaced a vec4 apart in InstanceData, but only three floats of each are read.
  for (GLuint i = 0; i < 3; ++i)
    glVertexAttribPointer(kAttrNormal0 + i, 3, GL_FLOAT, GL_FALSE, stride,
                          (void*)(base + offsetof(InstanceData, normal0) + i * sizeof(vec4)));
  glVertexAttribPointer(kAttrInstanceColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(kAttrInstanceEmission, 3, GL_FLOAT, GL_FALSE, stride,
                        (void*)(base + offsetof(InstanceData, emission)));
}

// Returns the multisampled framebuffer for this size, reusing it while size and sample count hold,
// or 0 to draw straight to the window. The setting is read on each call, so a change takes effect
// with the next frame.
GLuint GlRenderer::ScreenTarget(glm::ivec2 drawable) {
  if (msaa_.failed || drawable.x <= 0 || drawable.y <= 0) return 0;
  int wanted = Settings::GetInt("render.msaa", defaultSamples_);
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // The driver's limit caps the request: 8 wanted with a limit of 4 gives 4. A result of 1 or less
  // also frees a target left from an earlier setting.
  int samples = std::min(wanted, int(most));
  if (samples <= 1) {
    DeleteScreenTarget();
    return 0;
  }
  if (msaa_.fbo && msaa_.size == drawable && msaa_.samples == samples) return msaa_.fbo;
  DeleteScreenTarget();
  glGenFramebuffers(1, &msaa_.fbo);
  glGenRenderbuffers(1, &msaa_.color);
  glGenRenderbuffers(1, &msaa_.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, msaa_.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, drawable.x, drawable.y);
  glBindRenderbuffer(GL_RENDERBUFFER, msaa_.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, drawable.x, drawable.y);
  glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa_.depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("Multisampling (" + std::to_string(samples) + " samples) is not available; edges stay hard");
    DeleteScreenTarget();
    // Nothing clears this flag again, so the attempt and its warning happen once per renderer
    // instead of once per frame.
    msaa_.failed = true;
    return 0;
  }
  msaa_.size = drawable;
  msaa_.samples = samples;
  return msaa_.fbo;
}

// Copies the multisampled image into the window's buffer, averaging the samples. It does nothing
// when the frame was drawn there directly. Source and destination rectangles are equal because a
// multisample blit cannot scale.
void GlRenderer::ResolveScreen(glm::ivec2 drawable) {
  if (!screenFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor rectangle also clips blits, so a leftover one would cut the copy.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, drawable.x, drawable.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DeleteScreenTarget() {
  if (msaa_.fbo) glDeleteFramebuffers(1, &msaa_.fbo);
  if (msaa_.color) glDeleteRenderbuffers(1, &msaa_.color);
  if (msaa_.depth) glDeleteRenderbuffers(1, &msaa_.depth);
  // The failure flag outlives the reset; otherwise ScreenTarget would try again on its next call.
  bool failed = msaa_.failed;
  msaa_ = {};
  msaa_.failed = failed;
}

void GlRenderer::Render(RenderFrame& frame) {
  window_->MakeCurrent();
  ++frames_;
  // Sweeping happens before any drawing of the frame, so no cache entry obtained for a draw can be
  // erased while in use.
  if (frames_ % 120 == 0) SweepCaches();
  glm::ivec2 drawable = window_->drawableSize();
  screenFbo_ = ready() ? ScreenTarget(drawable) : 0;
  // Bound after ScreenTarget, which leaves framebuffer 0 bound when it builds a new target.
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable.x, drawable.y);
  screenClears_ = 0;
  // One clear a frame: a first camera that covers the screen with its background clears it anyway.
  if (!ready() || !FirstScreenPassCoversScreen(frame, drawable)) {
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask, so depth writes must be on for the depth buffer to be cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++screenClears_;
  }
  if (!ready()) {
    EndFrame();
    return;
  }

  // Everything the frame needs, once.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The instances of all passes go up together, and each command later picks its range by first
  // and count. Replacing the whole store lets the driver hand out fresh memory while the GPU still
  // reads the last frame's.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.instances.size() * sizeof(InstanceData)), frame.instances.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.dynamicVertices.size() * sizeof(DynamicVertex)),
               frame.dynamicVertices.data(), GL_STREAM_DRAW);

  glUseProgram(surfaceProgram_);
  const FrameLighting& l = frame.lighting;
  // Uniform values stay with the program, so lighting and fog are sent once here and hold for all
  // passes. DrawPass sends what depends on the camera or the command.
  glUniform3f(u_.lightDirection, l.lightDirection.x, l.lightDirection.y, l.lightDirection.z);
  glUniform3f(u_.lightColor, l.lightColor.r * l.lightIntensity, l.lightColor.g * l.lightIntensity,
              l.lightColor.b * l.lightIntensity);
  glUniform3f(u_.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
  glUniform1i(u_.fog, l.fog ? 1 : 0);
  glUniform3f(u_.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
  glUniform2f(u_.fogRange, l.fogStart, l.fogEnd);
  glUniform1i(u_.texture, 0);
  // Passes run in list order, so a pass that draws into a texture must come before the passes that
  // show it.
  for (const CameraPass& pass : frame.passes) DrawPass(frame, pass, drawable);
  DrawUi(frame, drawable);
  glBindVertexArray(0);
  ResolveScreen(drawable);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EndFrame();
}

// Hands the frame to the GPU and lets at most one more frame queue behind it. Nothing presents an offscreen
// frame, and a software rasteriser left alone keeps binning frame after frame: an offscreen run grew by about
// a screen of memory per frame.
void GlRenderer::EndFrame() {
  // The fence marks the end of this frame's commands, but the wait below is on the previous
  // frame's fence. The CPU can thus prepare one frame while the GPU finishes another, and the very
  // first frame has nothing to wait for.
  GLsync submitted = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (previousFrame_) {
    constexpr GLuint64 kPatienceNs = 10'000'000'000;  // a slow software frame takes a good part of a second
    if (!frameWaitTimedOut_ &&
        glClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kPatienceNs) == GL_TIMEOUT_EXPIRED) {
      // The flag stays set, so a stalled GPU costs one long wait and one warning. Later fences are
      // still created and deleted, just not waited for.
      frameWaitTimedOut_ = true;
      Log::Warning("The GPU took over 10 s for a frame; frames are no longer held back for it");
    }
    glDeleteSync(previousFrame_);
  }
  previousFrame_ = submitted;
}

// The pixels a pass draws: its viewport, scaled from logical to drawable pixels on the screen.
static glm::ivec4 PassRect(const RenderFrame& frame, const CameraPass& pass, glm::ivec2 drawable) {
  float sx = 1, sy = 1;
  if (!pass.target) {
    // With a logical width of 1280 and 2560 drawable pixels, sx is 2, and a viewport at x 100 with
    // width 640 becomes 200 and 1280. Passes into a texture keep scale 1. The lower bound of 1
    // avoids a division by zero.
    sx = float(drawable.x) / float(std::max(1, frame.screenWidth));
    sy = float(drawable.y) / float(std::max(1, frame.screenHeight));
  }
  return {GLint(pass.viewport.x * sx), GLint(pass.viewport.y * sy), GLsizei(pass.viewport.width * sx + 0.5f),
          GLsizei(pass.viewport.height * sy + 0.5f)};
}

// Looks only at the first pass aimed at the screen; passes into textures do not touch it and are
// skipped. It uses the same rectangle and the same alpha test as DrawPass, and the two must stay
// in step, or Render would leave out a clear that nobody makes up for.
bool GlRenderer::FirstScreenPassCoversScreen(const RenderFrame& frame, glm::ivec2 drawable) {
  for (const CameraPass& pass : frame.passes) {
    if (pass.target) continue;
    glm::ivec4 r = PassRect(frame, pass, drawable);
    return pass.clearColor.a > 0 && r.x <= 0 && r.y <= 0 && r.x + r.z >= drawable.x && r.y + r.w >= drawable.y;
  }
  return false;
}

void GlRenderer::DrawPass(RenderFrame& frame, const CameraPass& pass, glm::ivec2 drawable) {
  if (pass.target) {
    TextureGpu* t = Texture(pass.target);
    // Without a framebuffer there is nothing to draw into, so the pass is dropped instead of
    // landing on the screen.
    if (!t || !t->fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  }
  const glm::ivec4 rect = PassRect(frame, pass, drawable);
  const GLint x = rect.x, y = rect.y;
  const GLsizei w = rect.z, h = rect.w;
  glViewport(x, y, w, h);
  // glClear ignores the viewport but respects the scissor, so this confines the clear to the
  // pass's own rectangle and spares the other cameras' pictures.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  // A camera with a fully transparent background keeps what is below it and clears only depth.
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (pass.clearColor.a > 0) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);
  if (!pass.target) ++screenClears_;
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);

  glUseProgram(surfaceProgram_);
  // Vertices are multiplied from the right, so the view applies first and the projection second.
  mat4 vp = pass.projection * pass.view;
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, &vp[0][0]);
  glUniform3f(u_.eye, pass.eye.x, pass.eye.y, pass.eye.z);
  bool blending = false;
  glDisable(GL_BLEND);
  // These variables mirror the GL state set just around them, and a command sends only
  // differences. The texture bound by earlier drawing is unknown, so "first" forces a bind even
  // when the first command uses texture 0.
  bool lit = true, alphaTexture = false, first = true;
  TextureId texture = 0;
  glUniform1i(u_.lit, 1);
  glUniform1i(u_.alphaTexture, 0);
  for (uint32_t i = 0; i < pass.commandCount; ++i) {
    const DrawCommand& c = frame.commands[pass.firstCommand + i];
    if (c.count == 0) continue;
    if (c.transparent != blending) {
      blending = c.transparent;
      if (blending) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that a covered target stays opaque: source alpha 0.25 over
        // 1 gives 0.25 + 0.75 = 1. With the colour factors it would be 0.0625 + 0.75 = 0.8125.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but do not write it, so they do not hide
        // one another. Their look therefore depends on the order of the commands.
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    // Only what changes between commands is sent again.
    if (c.lit != lit) glUniform1i(u_.lit, (lit = c.lit) ? 1 : 0);
    if (c.alphaTexture != alphaTexture) glUniform1i(u_.alphaTexture, (alphaTexture = c.alphaTexture) ? 1 : 0);
    if (c.texture != texture || first) {
      BindTexture(texture = c.texture);
      glUniform1i(u_.textured, c.texture != 0 ? 1 : 0);
    }
    first = false;
    if (c.kind == DrawCommand::Kind::MeshInstances) {
      MeshGpu* g = Upload(c.mesh);
      glBindVertexArray(g->vao);
      // Must follow the vertex array bind, as the offsets are stored in the bound vertex array.
      // For this kind c.first and c.count are instances; for dynamic geometry below they are
      // vertices.
      PointInstances(c.first);
      glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(c.count));
      // A mesh with 36 indices drawn 10 times counts as 12 * 10 = 120 triangles.
      frame.stats.triangles += long(g->indexCount / 3) * c.count;
    } else {
      glBindVertexArray(dynamicVao_);
      IdentityInstance(c);
      glDrawArrays(GL_TRIANGLES, GLint(c.first), GLsizei(c.count));
      frame.stats.triangles += c.count / 3;
    }
    ++frame.stats.drawCalls;
  }
  // Leaves depth writes on and blending off even if the last command was transparent.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawUi(RenderFrame& frame, glm::ivec2 drawable) {
  const UiDrawList* ui = frame.ui;
  if (!ui || ui->batches.empty() || ui->indices.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glViewport(0, 0, drawable.x, drawable.y);
  // With depth testing off, batches simply paint over each other in list order.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  // The shader gets the logical size while the viewport covers the drawable pixels, so interface
  // coordinates stay the same on a high density display.
  glUniform2f(uiScreen_, float(std::max(1, frame.screenWidth)), float(std::max(1, frame.screenHeight)));
  glUniform1i(uiTexture_, 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ui->vertices.size() * sizeof(UiVertex)), ui->vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ui->indices.size() * sizeof(uint32_t)), ui->indices.data(),
               GL_STREAM_DRAW);
  for (const UiBatch& b : ui->batches) {
    // A batch reaching past the index list is skipped: 12 indices from 90 in a list of 100 would
    // end at 102. The sum is made in size_t so that it does not wrap in 32 bits.
    if (!b.indexCount || size_t(b.firstIndex) + b.indexCount > ui->indices.size()) continue;
    BindTexture(b.texture);
    glUniform1i(uiAlphaTexture_, b.alphaTexture ? 1 : 0);
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   (void*)(size_t(b.firstIndex) * sizeof(uint32_t)));
    ++frame.stats.drawCalls;
    ++frame.stats.uiDrawCalls;
    frame.stats.triangles += b.indexCount / 3;
  }
  glDisable(GL_BLEND);
}

// Frees the GPU copies of meshes whose last owner is gone and of images the registry no longer
// knows. Erasing invalidates the iterator, so the loops continue from the one erase returns.
void GlRenderer::SweepCaches() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  auto& images = Engine::Current().System<ImageRegistry>();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!images.Get(it->first)) {
      glDeleteTextures(1, &it->second.texture);
      if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
      if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Reads the window's back buffer, not the multisampled target, so it needs a frame that Render has
// already resolved. Call it before the swap, after which the back buffer's contents are undefined.
Image GlRenderer::ReadScreen() {
  window_->MakeCurrent();
  glm::ivec2 size = window_->drawableSize();
  Image img;
  img.width = size.x;
  img.height = size.y;
  img.rgba.resize(size_t(size.x) * size_t(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL reads bottom row first; images keep the top row first.
  size_t row = size_t(size.x) * 4;
  // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the middle row
  // stays.
  for (int y = 0; y < size.y / 2; ++y) {
    uint8_t* a = &img.rgba[size_t(y) * row];
    uint8_t* b = &img.rgba[size_t(size.y - 1 - y) * row];
    std::swap_ranges(a, a + row, b);
  }
  // Blending can leave other alpha values in the buffer; the image is made opaque here.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace airside
