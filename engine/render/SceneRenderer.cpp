/*
 * Draws a scene through OpenGL, once per camera and then once more for the overlay canvases.
 * Render gathers the frame's objects into one list set; each camera then binds its target, loads
 * its lights, draws opaque meshes at once in instanced batches and queues the rest as closures
 * that run sorted afterwards. Impl holds what outlives a frame: shader variants, shared mesh
 * geometry, canvas buffers and uploaded textures, each refreshed when a version, stamp or
 * comparison shows a change. Init must succeed before Render, and the calls need the GL context
 * current, since GL names are made, used and deleted throughout. Passes lean on GL state left by
 * the one before, so a pass that changes blending, culling or depth has to put it back.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisualEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A matrix attribute takes one location per column, so iMVP fills 3 to 6, iModel 7 to 10 and
// iNormalMat 11 to 13, which leaves 14 for the colour. Share sets up the same numbers; change both
// together. The pixelating program links this shader too, so its outputs have to suit both
// fragment shaders.
const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
// Per instance: a batch of objects that share a mesh and a material's settings is one draw.
layout(location = 3) in mat4 iMVP;
layout(location = 7) in mat4 iModel;
layout(location = 11) in mat3 iNormalMat;
layout(location = 14) in vec4 iColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorld = (iModel * vec4(aPos, 1.0)).xyz;
    vNormal = normalize(iNormalMat * aNormal);
    vUV = aUV;
    vColor = iColor;
    gl_Position = iMVP * vec4(aPos, 1.0);
}
)";

// The surface shader, built in variants by what a batch needs (LIT, DISSOLVE, TEXTURED) and by the kinds of the
// camera's lights in their order (LIGHTS, one call per light), so that the software renderer does not shade every
// pixel through code it does not use: a loop over lights of any kind runs every kind's branch for every pixel. Each
// variant computes what it keeps exactly as the full shader would, light by light in the same order.
const char* kMeshFS = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uEmission;
uniform float uIntensity;
uniform float uFadeIn;
uniform sampler2D uTex;
uniform vec4 uLightPos[8];    // xyz position or direction, w: 0 directional, 1 point, 2 spot
uniform vec4 uLightColor[8];  // rgb × intensity, w: range
uniform vec4 uLightDir[8];    // spot direction, w: cos of the half angle
out vec4 fragColor;
// Half-Lambert keeps the sides facing away readable: a flat look, but nothing goes black.
vec3 Lit(int i, vec3 n, vec3 l, float att) {
    float diff = dot(n, l) * 0.5 + 0.5;
    return uLightColor[i].rgb * diff * diff * att;
}
vec3 DirectionalLight(int i, vec3 n) { return Lit(i, n, -normalize(uLightPos[i].xyz), 1.0); }
vec3 PointLight(int i, vec3 n, bool spot) {
    vec3 d = uLightPos[i].xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float att = clamp(1.0 - dist / uLightColor[i].w, 0.0, 1.0);
    att *= att;
    if (spot) {
        float c = dot(-l, normalize(uLightDir[i].xyz));
        att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.2), c);
    }
    return Lit(i, n, l, att);
}
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTex, vUV);
#endif
#ifdef DISSOLVE
    // The dissolve: fragments whose noise lies above the fade amount are cut away.
    if (uFadeIn < 1.0) {
        float n = fract(sin(dot(floor(vUV * 64.0), vec2(12.9898, 78.233))) * 43758.5453);
        if (n > uFadeIn) discard;
    }
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    // Surfaces are drawn from both sides: light the side the camera sees.
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
    vec3 light = uAmbient;
    LIGHTS
    rgb *= light;
#endif
    rgb = rgb * uIntensity + uEmission;
    fragColor = vec4(rgb, base.a);
}
)";

// The pixelating surface: the frame drawn so far, copied before the draw, read at the centre of the screen cell each
// fragment lies in.
const char* kPixelateFS = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uGrab;
uniform vec4 uViewport;  // x, y, width, height in pixels
uniform float uCells;    // cells across the viewport's width
out vec4 fragColor;
void main() {
    float cell = max(1.0, uViewport.z / max(uCells, 1.0));
    vec2 local = gl_FragCoord.xy - uViewport.xy;
    vec2 centre = (floor(local / cell) + 0.5) * cell;
    vec2 uv = clamp(centre / uViewport.zw, vec2(0.0), vec2(1.0));
    fragColor = vec4(texture(uGrab, uv).rgb * vColor.rgb, vColor.a);
}
)";

// Positions arrive already in world or canvas units, so one matrix per draw is enough: the
// camera's for ribbons and particles, the canvas's own for UI.
const char* kSpriteVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uVP;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uVP * vec4(aPos, 1.0);
}
)";

// Nearly clear fragments are dropped before blending: 0.002 is about half of one step in an 8-bit
// channel (1/255 is about 0.0039), so nothing visible is lost.
const char* kSpriteFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
    if (fragColor.a <= 0.002) discard;
}
)";

// Nine floats without padding. UIBatches compares these byte by byte, so a member that brought
// padding would make equal canvases look different. SpriteLayout describes the same members to GL
// and has to follow a change here.
struct SpriteVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

// A canvas's graphics as triangles in canvas units, batched by texture in drawing order. Cleared for each build
// without giving back its vectors' room, so that a canvas built again every frame does not allocate.
struct UIBatch {
    std::shared_ptr<Texture> texture;
    std::vector<SpriteVertex> vertices;
};
struct UIBatches {
    std::vector<UIBatch> list;
    // Batches in use, from the front of the list. Those past it are spares that keep their
    // vectors' room, so loops run to this count and not to list.size().
    std::size_t used = 0;

    // Batches keep their texture pointers as well as their room, so a texture can stay alive here
    // until its slot is used again or the list goes.
    void Clear() {
        for (std::size_t i = 0; i < used; ++i) list[i].vertices.clear();
        used = 0;
    }
    // Only the last batch is extended, since joining an earlier one would change what covers what:
    // textures A, B, A give three batches. The reference points into the list, which the next call
    // may grow, so take it anew for each graphic.
    std::vector<SpriteVertex>& For(const std::shared_ptr<Texture>& texture) {
        if (used > 0 && list[used - 1].texture == texture) return list[used - 1].vertices;
        if (used == list.size()) list.emplace_back();
        UIBatch& batch = list[used++];
        batch.texture = texture;
        batch.vertices.clear();
        return batch.vertices;
    }
    // Compares drawn content, not spare slots. Textures count by identity only; new pixels in the
    // same texture are picked up by Bind when the batch is drawn. The byte comparison is strict,
    // so 0.0 against -0.0 costs an upload but never shows a stale canvas.
    bool operator==(const UIBatches& other) const {
        if (used != other.used) return false;
        for (std::size_t i = 0; i < used; ++i) {
            const UIBatch &a = list[i], &b = other.list[i];
            if (a.texture != b.texture || a.vertices.size() != b.vertices.size()) return false;
            if (std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SpriteVertex)) != 0)
                return false;
        }
        return true;
    }
};

// Declared ahead because Impl::DrawCanvas calls it, while its body needs PushQuad further down.
void BuildCanvas(Canvas& canvas, UIBatches& batches, const std::shared_ptr<Texture>& white);

// Returns 0 on failure after logging the driver's message, cut to the buffer's length. GL never
// gives 0 to a real shader, so Link can test for it.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 if either stage or the link fails, and callers use that as their mark for a program
// that cannot be drawn with.
GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: GL keeps it until the program goes, so the
    // program is then the one name left to free.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Renderer: shaders do not link");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// The mask has bits for layers 0 to 31; a layer outside that range has none and is seen by every
// camera. Layer 3, for example, shows when bit value 8 is set in cullingMask.
bool LayerVisible(const Camera& cam, const GameObject& go) {
    return go.layer < 0 || go.layer > 31 || (cam.cullingMask & (1 << go.layer)) != 0;
}

}  // namespace

// What one instance of a mesh draw carries: the matrices worked out on the CPU as a single draw had them.
struct InstanceData {
    // Uploaded as raw bytes, one after another. Share takes the offsets with offsetof and steps
    // through matrix columns, so the matrices must stay tightly packed floats.
    glm::mat4 mvp;
    glm::mat4 model;
    glm::mat3 normalMat;
    glm::vec4 color;
};

// The settings of a material the mesh shader reads, looked up once per material and frame.
struct MaterialSettings {
    int lit;
    glm::vec3 emission;
    float intensity;
    // Below 1 the batch gets the DISSOLVE variant; at 1 or more the shader has no noise test at
    // all.
    float fadeIn;
    std::shared_ptr<Texture> texture;
    // Exact equality, because a batch takes its uniforms from one settings object. Two separate
    // materials with equal values still share a draw. The base colour is left out on purpose of
    // batching: it travels per instance, so differently coloured objects can go together.
    bool operator==(const MaterialSettings& o) const {
        return lit == o.lit && emission == o.emission && intensity == o.intensity && fadeIn == o.fadeIn &&
               texture == o.texture;
    }
};

struct SceneRenderer::Impl {
    GLuint meshProgram = 0, spriteProgram = 0;  // the mesh program: the plainest lit variant, linked first
    GLuint spriteVao = 0, spriteVbo = 0;
    GLuint instanceVbo = 0;
    // The pixelating surfaces' program (linked at its first use) and the copy of the frame it reads.
    GLuint pixelateProgram = 0;
    // Remembers a failed link, so that it is tried and logged once and not at each draw.
    bool pixelateFailed = false;
    GLint pixelateGrab = -1, pixelateViewport = -1, pixelateCells = -1;
    GLuint grabTexture = 0;
    // The size grabTexture's storage was last made for; DrawPixelated makes it anew when the
    // viewport's size differs.
    int grabWidth = 0, grabHeight = 0;
    // White stands in where there is no texture, so that multiplying by the sample changes
    // nothing. The dot is the particles' sprite.
    std::shared_ptr<Texture> white, dot;

    // Uniform locations, looked up once when a program is linked.
    struct MeshUniforms {
        GLint ambient, camPos, emission, intensity, fadeIn, tex, lightPos, lightColor, lightDir;
    };
    struct MeshProgram {
        GLuint id = 0;
        bool failed = false;
        MeshUniforms u{};
        // Starts at 0, while SetCameraLighting raises the renderer's stamp before a camera's
        // draws, so a new program differs from it and takes the values at its first use.
        uint64_t cameraStamp = 0;  // the camera whose values it last took
    };
    // Separate bits, so a sum from 0 to 7 names one combination and fits in the single digit
    // Variant builds its key from.
    enum : int { kLit = 1, kDissolve = 2, kTextured = 4 };
    // By the batch's bits and, for lit ones, the kinds of the camera's lights in order ("DPPS": D directional,
    // P point, S spot).
    std::unordered_map<std::string, MeshProgram> programs;
    // The current camera's values, given to each variant the first time it draws for that camera.
    struct CameraValues {
        glm::vec3 ambient{0.0f}, camPos{0.0f};
        int lightCount = 0;
        std::string lightKinds;
        glm::vec4 lightPos[8]{}, lightColor[8]{}, lightDir[8]{};
    } camera;
    uint64_t cameraStamp = 0;

    // Finds or builds a program. A lit, textured batch (1 + 4) under a directional and a point
    // light has the key "5DP". Unlit ones leave the lights out, so "4" serves every camera. A
    // failure is kept in the map as well, which stops a broken variant from being compiled again
    // on each draw.
    MeshProgram& Variant(int key, const std::string& lightKinds) {
        std::string name(1, char('0' + key));
        if (key & kLit) name += lightKinds;
        // Map entries do not move when others are added, so this reference, and the pointer
        // UseMeshProgram returns, outlive later insertions.
        MeshProgram& p = programs[name];
        if (p.id || p.failed) return p;
        // GLSL wants the version line before anything else but comments and blanks. That is why
        // kMeshFS has none of its own and the defines are put between the two.
        std::string fs = "#version 330 core\n";
        if (key & kLit) {
            // The calls are gathered into one macro, which must stay on a single line. The kinds
            // "DP" give: light += DirectionalLight(0, n); light += PointLight(1, n, false); with
            // each index matching the slot SetCameraLighting filled.
            fs += "#define LIT\n#define LIGHTS";
            for (std::size_t i = 0; i < lightKinds.size(); ++i) {
                const std::string index = std::to_string(i);
                fs += lightKinds[i] == 'D'   ? " light += DirectionalLight(" + index + ", n);"
                      : lightKinds[i] == 'P' ? " light += PointLight(" + index + ", n, false);"
                                             : " light += PointLight(" + index + ", n, true);";
            }
            // Ends the macro; without the line break the next define would become part of it.
            fs += "\n";
        }
        if (key & kDissolve) fs += "#define DISSOLVE\n";
        if (key & kTextured) fs += "#define TEXTURED\n";
        fs += kMeshFS;
        p.id = Link(kMeshVS, fs.c_str());
        if (!p.id) {
            p.failed = true;
            return p;
        }
        // A uniform the variant does not use has location -1, and GL ignores values set there. The
        // callers can therefore set the full list whatever the variant.
        auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.u = {u("uAmbient"), u("uCamPos"),   u("uEmission"),   u("uIntensity"), u("uFadeIn"),
               u("uTex"),     u("uLightPos"), u("uLightColor"), u("uLightDir")};
        return p;
    }

    // The variant for a batch, in use and holding the current camera's values; none if it does not build.
    const MeshProgram* UseMeshProgram(const MaterialSettings& settings) {
        // Lit, fading at 0.5 and untextured gives 1 + 2 = 3; the same object fully faded in drops
        // to 1 and so changes program.
        int key = (settings.lit ? kLit : 0) | (settings.fadeIn < 1.0f ? kDissolve : 0) |
                  (settings.texture ? kTextured : 0);
        MeshProgram& p = Variant(key, camera.lightKinds);
        if (!p.id) return nullptr;
        glUseProgram(p.id);
        // Uniform values stay with a program, so camera values need sending once per program and
        // camera, however many batches follow. The values that differ by material are set in
        // DrawInstances instead.
        if (p.cameraStamp != cameraStamp) {
            glUniform3fv(p.u.ambient, 1, glm::value_ptr(camera.ambient));
            glUniform3fv(p.u.camPos, 1, glm::value_ptr(camera.camPos));
            glUniform1i(p.u.tex, 0);
            // All eight slots go up whatever the light count. The variant's generated calls read
            // just the slots in use, and the length must match the shader's arrays.
            glUniform4fv(p.u.lightPos, 8, glm::value_ptr(camera.lightPos[0]));
            glUniform4fv(p.u.lightColor, 8, glm::value_ptr(camera.lightColor[0]));
            glUniform4fv(p.u.lightDir, 8, glm::value_ptr(camera.lightDir[0]));
            p.cameraStamp = cameraStamp;
        }
        return &p;
    }
    struct {
        GLint vp, tex;
    } su{};

    // Meshes with the same triangles share one GPU copy (every piece builds its own disc mesh), so that their
    // objects can be drawn together as instances.
    struct Geometry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        // The triangles are kept on the CPU side as well, so that SameTriangles can compare a new
        // mesh against them after a hash match.
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        bool closed = false;
        // How many entries in `meshes` point here. Share raises it, Release lowers it, and the GL
        // objects go when it reaches zero.
        int users = 0;
    };
    struct GpuMesh {
        // Weak, so that the cache does not keep a mesh alive; an expired one is how
        // SweepDeadMeshes knows an entry is finished.
        std::weak_ptr<Mesh> mesh;
        uint64_t version = ~uint64_t(0);
        // Borrowed from `geometries`. The unique_ptr there keeps the address fixed while the map
        // grows.
        Geometry* geometry = nullptr;
    };
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_multimap<uint64_t, std::unique_ptr<Geometry>> geometries;  // by a hash of the triangles
    std::vector<std::weak_ptr<Texture>> textures;  // every texture uploaded, to free with the renderer
    std::size_t sweepAt = 256;                     // mesh entries at which dead meshes are next swept out

    // Mixes the raw bytes of vertices and indices, xor and then multiply for each byte. It only
    // narrows the search: two meshes may collide, and SameTriangles decides. Hashing bytes relies
    // on Vertex having no padding, whose content would be arbitrary.
    static uint64_t HashOf(const Mesh& mesh) {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* data, std::size_t bytes) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < bytes; ++i) {
                h ^= p[i];
                h *= 1099511628211ull;
            }
        };
        mix(mesh.Vertices().data(), mesh.Vertices().size() * sizeof(Vertex));
        mix(mesh.Indices().data(), mesh.Indices().size() * sizeof(uint32_t));
        return h;
    }
    // The closed flag takes part because culling is chosen from the shared geometry: an open mesh
    // must not borrow the copy of a closed one and lose its back faces. Indices are compared in
    // order, so the same shape listed differently gets its own copy.
    static bool SameTriangles(const Geometry& g, const Mesh& mesh) {
        auto sameVertex = [](const Vertex& a, const Vertex& b) {
            return a.position == b.position && a.normal == b.normal && a.uv == b.uv;
        };
        return g.closed == mesh.Closed() && g.indices == mesh.Indices() && g.vertices.size() == mesh.Vertices().size() &&
               std::equal(g.vertices.begin(), g.vertices.end(), mesh.Vertices().begin(), sameVertex);
    }

    // Gives up one use; null is accepted. When the last user leaves, the GL objects and the map
    // entry are removed, and the pointer is dead from then on.
    void Release(Geometry* g) {
        if (!g || --g->users > 0) return;
        glDeleteVertexArrays(1, &g->vao);
        glDeleteBuffers(1, &g->vbo);
        glDeleteBuffers(1, &g->ibo);
        // The geometry does not store its hash, so it is found by address with a walk through the
        // map. That happens only when a copy is really dropped.
        for (auto it = geometries.begin(); it != geometries.end(); ++it)
            if (it->second.get() == g) {
                geometries.erase(it);
                break;
            }
    }

    // Returns geometry holding this mesh's triangles with one use counted for the caller, who must
    // hand it back through Release. A known shape costs a hash and a comparison; a new one is
    // uploaded and given a vertex array that also describes the instance data.
    Geometry* Share(const Mesh& mesh) {
        const uint64_t hash = HashOf(mesh);
        auto range = geometries.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it)
            if (SameTriangles(*it->second, mesh)) {
                ++it->second->users;
                return it->second.get();
            }
        auto g = std::make_unique<Geometry>();
        g->vertices = mesh.Vertices();
        g->indices = mesh.Indices();
        g->closed = mesh.Closed();
        g->count = GLsizei(mesh.Indices().size());
        g->users = 1;
        glGenVertexArrays(1, &g->vao);
        glGenBuffers(1, &g->vbo);
        glGenBuffers(1, &g->ibo);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g->vertices.size() * sizeof(Vertex)), g->vertices.data(),
                     GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so it has to be made while that
        // array is bound. DrawInstances then binds the array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g->indices.size() * sizeof(uint32_t)), g->indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
        // An attribute remembers the array buffer bound at the moment its pointer is set. From
        // here that is the instance buffer shared by every geometry, which is why Init has to
        // create it before a mesh is uploaded.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        auto instanced = [](GLuint location, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)offset);
            // A divisor of 1 moves the attribute on once per instance, not once per vertex.
            glVertexAttribDivisor(location, 1);
        };
        // One attribute per matrix column. Column 2 of the mvp, for example, goes to location 5 at
        // 32 bytes from the start of that matrix.
        for (GLuint c = 0; c < 4; ++c) {
            instanced(3 + c, 4, offsetof(InstanceData, mvp) + c * sizeof(glm::vec4));
            instanced(7 + c, 4, offsetof(InstanceData, model) + c * sizeof(glm::vec4));
        }
        for (GLuint c = 0; c < 3; ++c) instanced(11 + c, 3, offsetof(InstanceData, normalMat) + c * sizeof(glm::vec3));
        instanced(14, 4, offsetof(InstanceData, color));
        Geometry* raw = g.get();
        geometries.emplace(hash, std::move(g));
        return raw;
    }

    // Brings the mesh's GPU copy up to date and returns it. The mesh must not be null. An
    // unchanged mesh costs a map lookup and a version check, so it can be called for every object
    // and camera.
    Geometry& Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& entry = meshes[mesh.get()];
        // The map is keyed by address, and a new mesh can be given the address of one that has
        // died. The weak pointer tells them apart where the version alone might happen to match.
        if (entry.geometry && (entry.mesh.expired() || entry.mesh.lock() != mesh || entry.version != mesh->Version())) {
            // Other meshes with the old triangles keep that copy, since only this mesh's use is
            // given up; its new triangles get or join another.
            Release(entry.geometry);
            entry.geometry = nullptr;
        }
        if (!entry.geometry) {
            entry.mesh = mesh;
            entry.version = mesh->Version();
            entry.geometry = Share(*mesh);
        }
        return *entry.geometry;
    }

    // Meshes that are gone give their GPU copies back.
    void SweepDeadMeshes() {
        // A walk through all entries is put off until the map has grown to the threshold, so most
        // frames pay only for this test.
        if (meshes.size() < sweepAt) return;
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.mesh.expired()) {
                Release(it->second.geometry);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        // Twice what survived, but at least 256: 100 live meshes give 256 and 300 give 600. The
        // map has to grow well past its live size before it is walked again.
        sweepAt = std::max<std::size_t>(256, meshes.size() * 2);
    }

    // Draws one geometry once per instance with a single set of material values. An empty list, or
    // a variant that does not build, draws nothing. Depth, blending and culling stay as the caller
    // set them.
    void DrawInstances(Geometry& g, const MaterialSettings& settings, const std::vector<InstanceData>& instances) {
        if (instances.empty()) return;
        const MeshProgram* program = UseMeshProgram(settings);
        if (!program) return;
        glUniform3fv(program->u.emission, 1, glm::value_ptr(settings.emission));
        glUniform1f(program->u.intensity, settings.intensity);
        glUniform1f(program->u.fadeIn, settings.fadeIn);
        Bind(settings.texture);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // The one instance buffer is refilled for each draw. Giving it a whole new store lets the
        // driver keep the old data for draws still under way instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    }

    // One pixelating surface: the viewport as drawn so far is copied, then the mesh shows it in cells.
    void DrawPixelated(Geometry& g, const Material& material, const InstanceData& instance) {
        // Linked when a pixelating surface is first drawn, so scenes without one do not pay for
        // it.
        if (!pixelateProgram && !pixelateFailed) {
            pixelateProgram = Link(kMeshVS, kPixelateFS);
            pixelateFailed = !pixelateProgram;
            if (pixelateProgram) {
                pixelateGrab = glGetUniformLocation(pixelateProgram, "uGrab");
                pixelateViewport = glGetUniformLocation(pixelateProgram, "uViewport");
                pixelateCells = glGetUniformLocation(pixelateProgram, "uCells");
            }
        }
        if (!pixelateProgram) return;
        // The viewport is read back from GL, so the same code serves the window and render
        // textures, and cameras that cover just part of either.
        GLint vp[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, vp);
        if (vp[2] <= 0 || vp[3] <= 0) return;
        glActiveTexture(GL_TEXTURE0);
        if (!grabTexture) glGenTextures(1, &grabTexture);
        glBindTexture(GL_TEXTURE_2D, grabTexture);
        // Storage and sampling settings are made again only when the size changes. Nearest
        // sampling gives each cell one flat colour taken from a single pixel.
        if (grabWidth != vp[2] || grabHeight != vp[3]) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, vp[2], vp[3], 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            grabWidth = vp[2];
            grabHeight = vp[3];
        }
        // Reads from the framebuffer bound now, so it sees what was drawn before this surface. The
        // viewport's corner lands on texel 0, 0, which is why the shader takes the viewport's
        // origin off gl_FragCoord.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, vp[0], vp[1], vp[2], vp[3]);
        glUseProgram(pixelateProgram);
        glUniform1i(pixelateGrab, 0);
        glUniform4f(pixelateViewport, float(vp[0]), float(vp[1]), float(vp[2]), float(vp[3]));
        // The number of cells across, 100 if the material does not set it. A viewport 1280 wide
        // then has cells of 12.8 pixels; the shader keeps a cell at one pixel or more.
        glUniform1f(pixelateCells, material.GetFloat("_Resolution", 100.0f));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(InstanceData)), &instance, GL_STREAM_DRAW);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, 1);
    }

    // Binds a texture to a unit, making its GL name and uploading its pixels when needed; null
    // binds white. It leaves the texture bound and that unit active, which PrepareTarget relies on
    // to have its colour texture ready.
    void Bind(const std::shared_ptr<Texture>& tex, int unit = 0) {
        Texture& t = tex ? *tex : *white;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!t.glTexture) {
            glGenTextures(1, &t.glTexture);
            glBindTexture(GL_TEXTURE_2D, t.glTexture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            t.glVersion = 0;
            // Kept weakly, so the destructor can free the GL name of a texture that is still alive
            // without this list prolonging its life.
            textures.push_back(tex ? tex : white);
        }
        glBindTexture(GL_TEXTURE_2D, t.glTexture);
        // The version last uploaded is stored on the texture, so changed pixels go up once, at the
        // next bind, and an unchanged texture costs a comparison.
        if (t.glVersion != t.Version()) {
            bool empty = t.Pixels().empty();
            // With no pixels GL still reserves storage of the given size with undefined content,
            // enough for a texture that will be drawn into.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         empty ? nullptr : t.Pixels().data());
            t.glVersion = t.Version();
        }
    }

    void PrepareTarget(const std::shared_ptr<RenderTexture>& target) {
        RenderTexture& rt = *target;
        // This comes first because the framebuffer needs the texture's GL name, and storage behind
        // it, to be complete.
        Bind(target);
        if (!rt.glFramebuffer) {
            glGenFramebuffers(1, &rt.glFramebuffer);
            glGenRenderbuffers(1, &rt.glDepth);
            // Depth is a renderbuffer and not a texture, as nothing here samples it. It must have
            // the same size as the colour texture.
            glBindRenderbuffer(GL_RENDERBUFFER, rt.glDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.Width(), rt.Height());
            glBindFramebuffer(GL_FRAMEBUFFER, rt.glFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.glTexture, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.glDepth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, rt.glFramebuffer);
    }

    // A canvas's vertices as last uploaded, drawn again from its own buffer for as long as they stay the same.
    struct CanvasBuffer {
        GLuint vao = 0, vbo = 0;
        // What the vertex buffer holds now, with the batches needed to draw it again.
        UIBatches uploaded;
        uint64_t drawnInFrame = 0;
    };
    std::unordered_map<const Canvas*, CanvasBuffer> canvasBuffers;
    // One working set shared by all canvases. Each build overwrites it, so nothing may be kept in
    // it between calls.
    UIBatches canvasScratch;
    uint64_t frame = 0;

    // The canvas is laid out into triangles on each call, but its buffer is refilled only if they
    // differ from the last upload. A second camera showing the same canvas therefore normally
    // costs a build and the draws, with no transfer.
    void DrawCanvas(Canvas& canvas, const glm::mat4& mvp) {
        BuildCanvas(canvas, canvasScratch, white);
        CanvasBuffer& buffer = canvasBuffers[&canvas];
        if (!buffer.vao) {
            glGenVertexArrays(1, &buffer.vao);
            glGenBuffers(1, &buffer.vbo);
            SpriteLayout(buffer.vao, buffer.vbo);
        }
        // Every canvas is drawn at least once a frame, so an entry left undrawn belongs to a canvas that is gone.
        buffer.drawnInFrame = frame;
        if (!(canvasScratch == buffer.uploaded)) {
            // Swapping hands over the new batches without copying and leaves the old ones as the
            // next scratch, so their room is used again.
            std::swap(canvasScratch, buffer.uploaded);
            std::size_t total = 0;
            for (std::size_t i = 0; i < buffer.uploaded.used; ++i) total += buffer.uploaded.list[i].vertices.size();
            glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
            // Room for all batches is reserved first and then filled piece by piece, so that they
            // lie end to end. Batches of 6 and 12 vertices start at vertex 0 and 6.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(total * sizeof(SpriteVertex)), nullptr, GL_DYNAMIC_DRAW);
            std::size_t first = 0;
            for (std::size_t i = 0; i < buffer.uploaded.used; ++i) {
                const std::vector<SpriteVertex>& v = buffer.uploaded.list[i].vertices;
                glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first * sizeof(SpriteVertex)),
                                GLsizeiptr(v.size() * sizeof(SpriteVertex)), v.data());
                first += v.size();
            }
        }
        glUseProgram(spriteProgram);
        glUniformMatrix4fv(su.vp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniform1i(su.tex, 0);
        glBindVertexArray(buffer.vao);
        // Counts vertices, not bytes, and must pass over the batches in the order they were
        // uploaded in.
        std::size_t first = 0;
        for (std::size_t i = 0; i < buffer.uploaded.used; ++i) {
            const UIBatch& batch = buffer.uploaded.list[i];
            if (batch.vertices.empty()) continue;
            Bind(batch.texture);
            glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(batch.vertices.size()));
            first += batch.vertices.size();
        }
    }

    void SweepCanvasBuffers() {
        for (auto it = canvasBuffers.begin(); it != canvasBuffers.end();) {
            // Render raises the frame number before this runs. A canvas last drawn in frame 9 is
            // kept in frame 10 (10 < 10 is false) and dropped in frame 11, so one that is in
            // steady use keeps its buffer.
            if (it->second.drawnInFrame + 1 < frame) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                it = canvasBuffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Records the SpriteVertex layout in a vertex array. Both the shared sprite buffer and each
    // canvas's own buffer use it, so one sprite program can draw from either. It leaves both
    // objects bound.
    static void SpriteLayout(GLuint vao, GLuint vbo) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, pos));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, color));
    }

    // Draws a triangle list made for this one call through the shared sprite buffer, with the
    // blending and depth state the caller has set.
    void DrawSprites(const std::vector<SpriteVertex>& v, const std::shared_ptr<Texture>& tex, const glm::mat4& vp) {
        if (v.empty()) return;
        glUseProgram(spriteProgram);
        glUniformMatrix4fv(su.vp, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform1i(su.tex, 0);
        Bind(tex);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(SpriteVertex)), v.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    }
};

namespace {

// The corners go round the quad in order: uv0 belongs to a, uv1 to the opposite c, and b and d
// take one coordinate from each. The triangles are a, b, c and a, c, d; corners given out of order
// would fold the quad.
void PushQuad(std::vector<SpriteVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uv0,
              glm::vec2 uv1, glm::vec4 col) {
    SpriteVertex va{a, uv0, col}, vb{b, {uv1.x, uv0.y}, col}, vc{c, uv1, col}, vd{d, {uv0.x, uv1.y}, col};
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

// Turns a canvas's graphics into triangles in their drawing order, which is also the order they
// cover each other in. Graphics that would show nothing are skipped before they claim a batch, so
// they do not split neighbours that share a texture.
void BuildCanvas(Canvas& canvas, UIBatches& batches, const std::shared_ptr<Texture>& white) {
    batches.Clear();
    auto batchFor = [&](const std::shared_ptr<Texture>& tex) -> std::vector<SpriteVertex>& {
        return batches.For(tex ? tex : white);
    };
    for (Graphic* g : canvas.GraphicsInDrawOrder()) {
        if (g->FinalAlpha() <= 0.0f) continue;
        RectTransform& rt = g->Rect();
        if (auto* label = dynamic_cast<Label*>(g)) {
            const auto& quads = label->Layout();
            if (quads.empty()) continue;
            auto& out = batchFor(label->font ? label->font->Atlas() : nullptr);
            glm::vec4 fc = g->FinalColor();
            const std::vector<glm::vec3>& moved = label->MovedVertices();
            // A moved corner leaves the rect's plane; the rect only offsets and scales, so its depth carries over.
            auto corner = [&](std::size_t index, glm::vec2 laidOut) {
                // Moved vertices come four to a quad, so corner 2 of quad 3 is index 14. Where the
                // list is shorter, or empty, the corner stays as it was laid out.
                if (index < moved.size()) return glm::vec3(rt.LocalToCanvas(glm::vec2(moved[index])), moved[index].z);
                return glm::vec3(rt.LocalToCanvas(laidOut), 0.0f);
            };
            for (std::size_t k = 0; k < quads.size(); ++k) {
                const Label::Quad& q = quads[k];
                // A negative red marks a quad without a colour of its own, which takes the label's
                // final colour. Otherwise the quad's colour is tinted, and its alpha is still
                // multiplied by the label's alpha, fade and tint, so coloured text fades with the
                // rest.
                glm::vec4 c = q.color.r < 0.0f ? fc
                                               : glm::vec4(glm::vec3(q.color) * glm::vec3(g->tint),
                                                           q.color.a * g->color.a * g->FadeAlpha() * g->tint.a);
                glm::vec2 uv0 = q.uv0, uv1 = q.uv1;
                // Equal coordinates mark a quad with no glyph. Half a texel in is the centre of
                // the corner texel, where linear filtering reads that texel alone and no neighbour
                // bleeds in.
                if (uv0 == uv1) uv0 = uv1 = glm::vec2(0.5f / Font::kAtlasSize);  // the atlas's solid texel
                PushQuad(out, corner(4 * k, q.min), corner(4 * k + 1, {q.max.x, q.min.y}), corner(4 * k + 2, q.max),
                         corner(4 * k + 3, {q.min.x, q.max.y}), uv0, uv1, c);
            }
        } else if (auto* image = dynamic_cast<Image*>(g)) {
            UIRect r = rt.CanvasRect();
            float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            if (fill <= 0.0f) continue;
            // The fill cuts the rect from the right: one from 100 to 300 filled to 0.25 ends at
            // 150.
            r.max.x = r.min.x + r.Size().x * fill;
            auto& out = batchFor(image->texture);
            glm::vec4 c = g->FinalColor();
            if (image->rounded) {
                // A pill: a fan round the centre with semicircle ends on the shorter side.
                glm::vec2 size = r.Size(), centre = r.Center();
                // For a rect 200 by 50 the radius is 25 and `half` is 75, 0: the two end centres
                // lie 75 either side of the middle. A square has `half` at zero and becomes a
                // circle.
                float radius = std::min(size.x, size.y) * 0.5f;
                glm::vec2 half = size * 0.5f - glm::vec2(radius);
                const int n = 48;
                std::vector<glm::vec2> ring;
                for (int k = 0; k < n; ++k) {
                    // The 48 points go round at steps of 7.5 degrees. Each is moved to the end
                    // centre on its own side, and the straight edges come from joining the last
                    // point of one end to the first of the other.
                    float a = glm::two_pi<float>() * float(k) / n;
                    glm::vec2 dir(std::cos(a), std::sin(a));
                    glm::vec2 corner(dir.x >= 0 ? half.x : -half.x, dir.y >= 0 ? half.y : -half.y);
                    ring.push_back(centre + corner + dir * radius);
                }
                // A picture on it is laid over the rect as on a plain image, so a round portrait shows whole.
                auto uv = [&](glm::vec2 p) { return (p - r.min) / size * glm::vec2(fill, 1.0f); };
                for (int k = 0; k < n; ++k) {
                    // The remainder joins point 47 back to point 0 and closes the outline.
                    glm::vec2 p0 = ring[std::size_t(k)], p1 = ring[std::size_t((k + 1) % n)];
                    out.push_back({{centre, 0}, uv(centre), c});
                    out.push_back({{p0, 0}, uv(p0), c});
                    out.push_back({{p1, 0}, uv(p1), c});
                }
            } else {
                // The right edge reads the picture at `fill`, so a partly filled image shows its
                // left part at the proper scale.
                PushQuad(out, {r.min, 0}, {r.max.x, r.min.y, 0}, {r.max, 0}, {r.min.x, r.max.y, 0}, {0, 0}, {fill, 1}, c);
            }
        }
    }
}

}  // namespace

// Makes no GL calls, so a renderer may be constructed before there is a context; Init does the GL
// work.
SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

// Frees the GL objects by name, so the context they were made in has to be current still.
SceneRenderer::~SceneRenderer() {
    Impl& im = *impl_;
    for (auto& [hash, g] : im.geometries) {
        glDeleteVertexArrays(1, &g->vao);
        glDeleteBuffers(1, &g->vbo);
        glDeleteBuffers(1, &g->ibo);
    }
    if (im.instanceVbo) glDeleteBuffers(1, &im.instanceVbo);
    // Textures may outlive the renderer. Clearing their GL names makes a later Bind create them
    // afresh instead of using a deleted name; textures already gone are passed over.
    for (auto& w : im.textures)
        if (auto t = w.lock()) {
            glDeleteTextures(1, &t->glTexture);
            t->glTexture = 0;
            if (auto* rt = dynamic_cast<RenderTexture*>(t.get()); rt && rt->glFramebuffer) {
                glDeleteFramebuffers(1, &rt->glFramebuffer);
                glDeleteRenderbuffers(1, &rt->glDepth);
                rt->glFramebuffer = rt->glDepth = 0;
            }
        }
    for (auto& [canvas, buffer] : im.canvasBuffers) {
        glDeleteVertexArrays(1, &buffer.vao);
        glDeleteBuffers(1, &buffer.vbo);
    }
    if (im.spriteVao) glDeleteVertexArrays(1, &im.spriteVao);
    if (im.spriteVbo) glDeleteBuffers(1, &im.spriteVbo);
    for (auto& [name, p] : im.programs)
        if (p.id) glDeleteProgram(p.id);
    if (im.spriteProgram) glDeleteProgram(im.spriteProgram);
    if (im.pixelateProgram) glDeleteProgram(im.pixelateProgram);
    if (im.grabTexture) glDeleteTextures(1, &im.grabTexture);
}

// Builds the two programs, the shared buffers and the built-in textures. It returns false if a
// program does not build. The instance buffer has to exist before the first Upload, since each
// geometry's vertex array refers to it.
bool SceneRenderer::Init() {
    Impl& im = *impl_;
    // One directional light is a common case; building it here finds a shader failure at start-up
    // and leaves the variant ready in the map.
    im.meshProgram = im.Variant(Impl::kLit, "D").id;
    im.spriteProgram = Link(kSpriteVS, kSpriteFS);
    if (!im.meshProgram || !im.spriteProgram) return false;
    im.su = {glGetUniformLocation(im.spriteProgram, "uVP"), glGetUniformLocation(im.spriteProgram, "uTex")};
    glGenBuffers(1, &im.instanceVbo);
    glGenVertexArrays(1, &im.spriteVao);
    glGenBuffers(1, &im.spriteVbo);
    Impl::SpriteLayout(im.spriteVao, im.spriteVbo);
    im.white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    // A soft round spot for particles.
    const int n = 32;
    std::vector<uint8_t> px(std::size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres mapped to -1 to 1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
            // the spot is centred between pixels 15 and 16.
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::size_t i = (std::size_t(y) * n + std::size_t(x)) * 4;
            // The colour is white even where alpha is zero, so linear filtering cannot draw a dark
            // rim and the vertex colour alone tints the spot.
            px[i] = px[i + 1] = px[i + 2] = 255;
            // A power below 1 lifts the middle of the falloff: halfway out, 0.5 becomes about
            // 0.62, stored as 156 instead of 127. The clamp above keeps the corners, which lie
            // beyond radius 1, at zero.
            px[i + 3] = uint8_t(std::pow(a, 0.7f) * 255.0f);
        }
    im.dot = std::make_shared<Texture>(n, n, std::move(px));
    return true;
}

namespace {

// The whole window in the letterbox colour, so what no camera covers reads as bars.
void ClearScreen(int width, int height, const glm::vec4& letterboxColor) {
    // The state the frame's passes start from: no culling and ordinary alpha blending. Passes that
    // change either put it back.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor, so one left on would limit the clear to part of the window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(letterboxColor.r, letterboxColor.g, letterboxColor.b, letterboxColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Each material's shader settings, read once a frame however many objects and cameras use it.
class MaterialSettingsCache {
public:
    // Reads a material at its first use and returns the same answer for the rest of the cache's
    // life. Render makes a new cache each frame, so changes show in the next one and a material's
    // address is not remembered beyond the frame.
    const MaterialSettings& Of(const Material& mat) {
        auto it = cache_.find(&mat);
        if (it != cache_.end()) return it->second;
        MaterialSettings m{mat.shading == Shading::LIT ? 1 : 0,
                           glm::vec3(mat.GetColor("_EmissionColor", glm::vec4(0.0f))) *
                               mat.GetFloat("_EmissionIntensity", 1.0f),
                           mat.GetFloat("_Intensity", 1.0f), mat.Shown(), mat.GetTexture("_MainTex")};
        return cache_.emplace(&mat, std::move(m)).first->second;
    }

private:
    std::unordered_map<const Material*, MaterialSettings> cache_;  // node-based: what Of returned stays valid
};

// Everything one frame draws, found once and shared by every camera.
struct FrameContents {
    std::vector<Camera*> cameras;  // render-texture cameras first (others may show them), then by rising depth
    std::vector<Light*> lights;    // the brightest Light::kMaxLights
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<VisualEffect*> effects;
    std::vector<Canvas*> worldCanvases, overlayCanvases;
};

// The lists hold plain pointers into the scene, good only while the scene's objects stay put, so
// they are built anew for each Render. Cameras, lights and canvases are filtered here; the other
// lists still hold disabled components, which each camera's passes skip.
FrameContents GatherFrame(Scene& scene) {
    FrameContents frame;
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->Enabled()) frame.cameras.push_back(c);
    // The sort is stable, so cameras of equal depth keep the scene's order and do not swap from
    // frame to frame.
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(), [](Camera* a, Camera* b) {
        if (bool(a->targetTexture) != bool(b->targetTexture)) return bool(a->targetTexture);
        return a->depth < b->depth;
    });

    for (Light* l : scene.FindObjectsOfType<Light>())
        if (l->Enabled() && l->intensity > 0.0f) frame.lights.push_back(l);
    std::stable_sort(frame.lights.begin(), frame.lights.end(),
                     [](Light* a, Light* b) { return a->intensity > b->intensity; });
    // The cut is made before any camera's layer test, so a camera that cannot see one of these
    // lights has fewer and no dimmer one moves up. The maximum must not exceed 8, the size of the
    // arrays in CameraValues and the shader.
    if (frame.lights.size() > std::size_t(Light::kMaxLights)) frame.lights.resize(std::size_t(Light::kMaxLights));

    frame.meshRenderers = scene.FindObjectsOfType<MeshRenderer>();
    frame.lines = scene.FindObjectsOfType<LineRenderer>();
    frame.trails = scene.FindObjectsOfType<TrailRenderer>();
    frame.effects = scene.FindObjectsOfType<VisualEffect>();
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        if (!c->Enabled()) continue;
        // Nested canvases are drawn by their own component; a canvas below another still draws its own tree.
        (c->renderMode == CanvasRenderMode::WORLD_SPACE ? frame.worldCanvases : frame.overlayCanvases).push_back(c);
    }
    return frame;
}

// One camera's matrices and axes, as its passes need them.
struct CameraView {
    glm::mat4 vp{1.0f};
    float handedness = 1.0f;  // the sign of the view's determinant: negative where the view mirrors
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// Binds the camera's target, viewport and scissor and clears what the camera clears.
CameraView BeginCamera(SceneRenderer::Impl& im, Camera& cam, int width, int height) {
    int tw = width, th = height;
    if (cam.targetTexture) {
        im.PrepareTarget(cam.targetTexture);
        tw = cam.targetTexture->Width();
        th = cam.targetTexture->Height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The camera's rect holds fractions of its target: x and width of 0.5 on a texture 512 wide
    // give 256 pixels starting at 256.
    glm::vec4 r = cam.targetTexture ? glm::vec4(cam.rect.x * tw, cam.rect.y * th, cam.rect.z * tw, cam.rect.w * th)
                                    : cam.PixelRect();
    glViewport(GLint(r.x), GLint(r.y), GLsizei(r.z), GLsizei(r.w));
    // The viewport does not limit glClear, the scissor does. Without it one camera's clear would
    // wipe what others drew elsewhere in the same target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(r.x), GLint(r.y), GLsizei(r.z), GLsizei(r.w));
    if (cam.clearColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Depth is cleared even when colour is kept, so a camera laid over an earlier one is not
        // hidden by that one's depth.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glm::mat4 view = cam.ViewMatrix();
    // A viewport without height takes an aspect of 1, which avoids dividing by zero.
    glm::mat4 proj = glm::perspective(glm::radians(cam.fieldOfView), r.w > 0 ? r.z / r.w : 1.0f, cam.nearClipPlane,
                                      cam.farClipPlane);
    CameraView out;
    out.vp = proj * view;
    out.handedness = glm::determinant(glm::mat3(view));
    out.position = cam.transform().Position();
    out.right = cam.transform().Right();
    out.up = cam.transform().Up();
    return out;
}

// The values every mesh program takes for this camera: the ambient, the eye, and the lights on layers it sees.
void SetCameraLighting(SceneRenderer::Impl& im, const Camera& cam, const std::vector<Light*>& lights,
                       const CameraView& view, const glm::vec3& ambient) {
    SceneRenderer::Impl::CameraValues& values = im.camera;
    // Starts from empty values, so no light or kind is left over from the camera before.
    values = SceneRenderer::Impl::CameraValues{};
    values.ambient = ambient;
    values.camPos = view.position;
    for (Light* l : lights) {
        if (!LayerVisible(cam, *l->gameObject())) continue;
        const Transform& t = l->transform();
        float kind = l->type == LightType::DIRECTIONAL ? 0.0f : l->type == LightType::POINT ? 1.0f : 2.0f;
        const int k = values.lightCount;
        values.lightPos[k] =
            l->type == LightType::DIRECTIONAL ? glm::vec4(t.Forward(), 0.0f) : glm::vec4(t.Position(), kind);
        // The shader divides distance by this range, so it is kept at 0.01 or more.
        values.lightColor[k] = glm::vec4(l->color * l->intensity, std::max(0.01f, l->range));
        // The cosine of half the cone, which the shader compares with a dot product: a spot angle
        // of 60 degrees gives cos 30, about 0.866.
        values.lightDir[k] = glm::vec4(t.Forward(), std::cos(glm::radians(l->spotAngle * 0.5f)));
        // This letter picks the function the variant calls for slot k, so letters and slots must
        // be added in step, and a skipped light adds neither.
        values.lightKinds += l->type == LightType::DIRECTIONAL ? 'D' : l->type == LightType::POINT ? 'P' : 'S';
        ++values.lightCount;
    }
    // Each program variant takes the new values the first time it draws for this camera.
    ++im.cameraStamp;
}

// The mesh renderer must have a material. Normals take the inverse transpose so that they stay
// square to the surface under uneven scale: a scale of 2, 1, 1 turns their x by 0.5, where the
// model matrix would stretch it by 2.
InstanceData InstanceOf(const MeshRenderer& m, const glm::mat4& vp) {
    const glm::mat4& model = m.transform().LocalToWorldMatrix();
    return InstanceData{vp * model, model, glm::transpose(glm::inverse(glm::mat3(model))), m.material->Color()};
}

// A draw held back for a sorted pass: by sorting order, then far to near.
struct Deferred {
    int order;
    float distance;
    std::function<void()> draw;
};
struct DeferredPasses {
    std::vector<Deferred> transparent;  // blended over the opaque scene, tested against its depth
    std::vector<Deferred> overlay;      // over everything, depth ignored
};

// Opaque meshes are drawn now, writing depth; transparent and overlay ones wait for their passes. Objects that share
// a mesh and a material's settings go in one instanced draw, placed where the first of them came.
void DrawOpaqueMeshes(SceneRenderer::Impl& im, const Camera& cam, const std::vector<MeshRenderer*>& meshRenderers,
                      const CameraView& view, MaterialSettingsCache& settingsCache, DeferredPasses& passes) {
    // The previous camera's overlay pass left the depth test off, so it has to be switched on
    // again here.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    struct Batch {
        SceneRenderer::Impl::Geometry* geometry;
        MaterialSettings settings;
        GLenum cull;  // a closed mesh: the faces turned away are hidden anyway (GL_BACK or GL_FRONT); 0: none
        std::vector<InstanceData> instances;
        float nearest = std::numeric_limits<float>::infinity();  // units from the camera to its nearest object
    };
    std::vector<Batch> batches;
    for (MeshRenderer* m : meshRenderers) {
        if (!m->Enabled() || !m->mesh || !m->material || !LayerVisible(cam, *m->gameObject())) continue;
        const bool overlay = m->material->overlay;
        // A pixelating surface copies the frame behind it, so it has to wait until the opaque
        // meshes are drawn, whatever its colour's alpha says.
        if (m->material->shading == Shading::PIXELATE) {
            passes.transparent.push_back({m->sortingOrder, glm::distance(view.position, m->transform().Position()),
                                          [&im, m, &view] {
                                              im.DrawPixelated(im.Upload(m->mesh), *m->material,
                                                               InstanceOf(*m, view.vp));
                                          }});
            continue;
        }
        if (overlay || m->material->transparent || m->material->Color().a < 1.0f) {
            // Sorted meshes go one at a time, because batching them would break the far-to-near
            // order. The upload and the settings are looked up when the draw runs, after sorting.
            auto draw = [&im, &settingsCache, m, &view] {
                std::vector<InstanceData> one{InstanceOf(*m, view.vp)};
                im.DrawInstances(im.Upload(m->mesh), settingsCache.Of(*m->material), one);
            };
            (overlay ? passes.overlay : passes.transparent)
                .push_back({m->sortingOrder, glm::distance(view.position, m->transform().Position()), draw});
            continue;
        }
        SceneRenderer::Impl::Geometry* geometry = &im.Upload(m->mesh);
        const MaterialSettings& settings = settingsCache.Of(*m->material);
        InstanceData instance = InstanceOf(*m, view.vp);
        // Which side is turned away depends on whether the view and the object's scale mirror it.
        const float handedness = view.handedness * glm::determinant(glm::mat3(instance.model));
        const GLenum cull = !geometry->closed || handedness == 0.0f ? 0 : handedness > 0.0f ? GL_BACK : GL_FRONT;
        // The culled side is part of the match as it is GL state for the whole draw, so a mirrored
        // copy of an object gets a batch of its own.
        auto it = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
            return b.geometry == geometry && b.settings == settings && b.cull == cull;
        });
        if (it == batches.end()) it = batches.insert(batches.end(), Batch{geometry, settings, cull, {}});
        it->instances.push_back(instance);
        it->nearest = std::min(it->nearest, glm::distance(view.position, m->transform().Position()));
    }
    // Near to far: what lies behind the first surfaces drawn fails the depth test before it is shaded, which is
    // most of the cost of a software renderer's frame.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    for (const Batch& b : batches) {
        // Culling is on only around closed meshes. Flat meshes, ribbons and quads are seen from
        // both sides and would lose one if it stayed on.
        if (b.cull) {
            glEnable(GL_CULL_FACE);
            glCullFace(b.cull);
        }
        im.DrawInstances(*b.geometry, b.settings, b.instances);
        if (b.cull) glDisable(GL_CULL_FACE);
    }
}

// A polyline as a ribbon turned towards the camera; width and colour are functions of the length fraction.
template <class Width, class Color>
std::vector<SpriteVertex> Strip(const std::vector<glm::vec3>& pts, const CameraView& view, Width width, Color color) {
    std::vector<SpriteVertex> v;
    // Written as i + 1 < size because the size is unsigned: size() - 1 on an empty list would wrap
    // to a huge number.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        glm::vec3 a = pts[i], b = pts[i + 1];
        glm::vec3 dir = b - a;
        // Repeated points give no direction to build from, so that piece is left out.
        if (glm::length(dir) < 1e-6f) continue;
        glm::vec3 toCam = view.position - (a + b) * 0.5f;
        // Square to both the segment and the line to the eye, so the ribbon shows its full width.
        // A segment pointing straight at the camera has no such direction and uses the camera's
        // right instead.
        glm::vec3 side = glm::cross(dir, toCam);
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : view.right;
        // The fraction counts points, not distance: with five points the first segment runs from 0
        // to 0.25 however long it is.
        float t0 = float(i) / float(pts.size() - 1), t1 = float(i + 1) / float(pts.size() - 1);
        glm::vec3 sa = side * (width(t0) * 0.5f), sb = side * (width(t1) * 0.5f);
        glm::vec4 ca = color(t0), cb = color(t1);
        SpriteVertex v0{a - sa, {0.5f, 0.5f}, ca}, v1{a + sa, {0.5f, 0.5f}, ca}, v2{b + sb, {0.5f, 0.5f}, cb},
            v3{b - sb, {0.5f, 0.5f}, cb};
        v.insert(v.end(), {v0, v1, v2, v0, v2, v3});
    }
    return v;
}

void DeferLinesAndTrails(SceneRenderer::Impl& im, const Camera& cam, const std::vector<LineRenderer*>& lines,
                         const std::vector<TrailRenderer*>& trails, const CameraView& view, DeferredPasses& passes) {
    for (LineRenderer* l : lines) {
        if (!l->Enabled() || !LayerVisible(cam, *l->gameObject()) || l->positions.size() < 2) continue;
        // A line sorts as a whole by its middle point; with four points that is index 2.
        glm::vec3 mid = l->WorldPositions()[l->positions.size() / 2];
        passes.transparent.push_back({l->sortingOrder, glm::distance(view.position, mid), [&im, l, &view] {
            // The material is optional for a line, and without one its own colours show untinted.
            glm::vec4 tintc = l->material ? l->material->Color() : glm::vec4(1.0f);
            auto v = Strip(l->WorldPositions(), view, [l](float t) { return l->WidthAt(t); },
                           [l, tintc](float t) { return (l->startColor + (l->endColor - l->startColor) * t) * tintc; });
            im.DrawSprites(v, im.white, view.vp);
        }});
    }
    for (TrailRenderer* tr : trails) {
        if (!tr->Enabled() || !LayerVisible(cam, *tr->gameObject()) || tr->Points().size() < 2) continue;
        float distance = glm::distance(view.position, tr->transform().Position());
        passes.transparent.push_back({tr->sortingOrder, distance, [&im, tr, &view] {
            std::vector<glm::vec3> pts;
            // The points are reversed, so the last one stored comes at fraction 0 and takes the
            // start width and colour, and the first one stored takes the end ones.
            for (auto it = tr->Points().rbegin(); it != tr->Points().rend(); ++it) pts.push_back(it->position);
            auto v = Strip(pts, view, [tr](float t) { return tr->startWidth + (tr->endWidth - tr->startWidth) * t; },
                           [tr](float t) { return tr->startColor + (tr->endColor - tr->startColor) * t; });
            im.DrawSprites(v, im.white, view.vp);
        }});
    }
}

// Particles as camera-facing quads, added where they overlap; an effect with an overlay material goes over all.
void DeferEffects(SceneRenderer::Impl& im, const Camera& cam, const std::vector<VisualEffect*>& effects,
                  const CameraView& view, DeferredPasses& passes) {
    for (VisualEffect* fx : effects) {
        if (!fx->Enabled() || !fx->Asset() || fx->Particles().empty() || !LayerVisible(cam, *fx->gameObject()))
            continue;
        auto draw = [&im, fx, &view] {
            std::vector<SpriteVertex> v;
            const auto& emitters = fx->Asset()->emitters;
            for (const auto& p : fx->Particles()) {
                // The particle's share of its life, held to 0 to 1, drives both colour and size.
                float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                const ParticleEmitter& em = emitters[std::size_t(p.emitter)];
                glm::vec4 c = em.color + (em.colorEnd - em.color) * t;
                // Half the size, since the quad reaches this far either way from the particle's
                // position: a size of 2 gives corners 1 unit out along each camera axis.
                float s = (p.size0 + (p.size1 - p.size0) * t) * 0.5f;
                glm::vec3 rx = view.right * s, ry = view.up * s;
                PushQuad(v, p.position - rx - ry, p.position + rx - ry, p.position + rx + ry, p.position - rx + ry,
                         {0, 0}, {1, 1}, c);
            }
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // particles glow where they overlap
            im.DrawSprites(v, im.dot, view.vp);
            // The sprites and canvases drawn after this expect ordinary blending and do not set it
            // themselves.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        };
        auto& list = fx->material && fx->material->overlay ? passes.overlay : passes.transparent;
        list.push_back({fx->sortingOrder, glm::distance(view.position, fx->transform().Position()), draw});
    }
}

void DeferWorldCanvases(SceneRenderer::Impl& im, const Camera& cam, const std::vector<Canvas*>& canvases,
                        const CameraView& view, DeferredPasses& passes) {
    for (Canvas* canvas : canvases) {
        if (!LayerVisible(cam, *canvas->gameObject())) continue;
        float distance = glm::distance(view.position, canvas->transform().Position());
        // The canvas is built when its turn comes and not when it is queued. Its transform takes
        // canvas units into the world before the camera's matrix applies.
        passes.transparent.push_back({canvas->sortingOrder, distance, [&im, canvas, &view] {
            im.DrawCanvas(*canvas, view.vp * canvas->transform().LocalToWorldMatrix());
        }});
    }
}

// The held-back draws, each pass in sorting order and far to near: the transparent pass reads the opaque depth
// without writing it, the overlay pass ignores it.
void DrawDeferred(DeferredPasses& passes) {
    // A lower order is drawn first whatever the distance, and within one order the farther goes
    // first: at order 0, distance 10 comes before 4, and order 1 follows both. Ties keep the order
    // they were queued in.
    auto byOrder = [](const Deferred& a, const Deferred& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    };
    std::stable_sort(passes.transparent.begin(), passes.transparent.end(), byOrder);
    std::stable_sort(passes.overlay.begin(), passes.overlay.end(), byOrder);
    glDepthMask(GL_FALSE);
    for (auto& d : passes.transparent) d.draw();
    glDisable(GL_DEPTH_TEST);
    for (auto& d : passes.overlay) d.draw();
    // glClear leaves depth untouched while writing is off, so the next camera's clear depends on
    // this.
    glDepthMask(GL_TRUE);
}

void DrawCamera(SceneRenderer::Impl& im, Camera& cam, const FrameContents& frame, MaterialSettingsCache& settings,
                int width, int height, const glm::vec3& ambient) {
    const CameraView view = BeginCamera(im, cam, width, height);
    SetCameraLighting(im, cam, frame.lights, view, ambient);
    // The held-back draws refer to `view` and `settings`, so they run before this returns.
    DeferredPasses passes;
    // This runs first: it fills the depth the transparent pass is tested against and draws the
    // picture that pixelating surfaces copy. The calls after it only queue draws, and DrawDeferred
    // comes last.
    DrawOpaqueMeshes(im, cam, frame.meshRenderers, view, settings, passes);
    DeferLinesAndTrails(im, cam, frame.lines, frame.trails, view, passes);
    DeferEffects(im, cam, frame.effects, view, passes);
    DeferWorldCanvases(im, cam, frame.worldCanvases, view, passes);
    DrawDeferred(passes);
}

// Overlay canvases over the whole screen after every camera, in canvas units mapped to pixels.
void DrawOverlayCanvases(SceneRenderer::Impl& im, std::vector<Canvas*>& canvases, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // Sorts the frame's own list in place. Higher orders are drawn later and so lie on top; equal
    // ones keep the scene's order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        // Canvas units have their origin in the middle: a canvas of 800 by 600 spans -400 to 400
        // and -300 to 300 over the whole window.
        glm::vec2 half = canvas->Size() * 0.5f;
        im.DrawCanvas(*canvas, glm::ortho(-half.x, half.x, -half.y, half.y, -1.0f, 1.0f));
    }
}

}  // namespace

void SceneRenderer::Render(Scene& scene, int width, int height) {
    Impl& im = *impl_;
    // Without a successful Init there is no mesh program, and the call leaves the window
    // untouched.
    if (!im.meshProgram) return;
    ClearScreen(width, height, letterboxColor);
    // Raised before the sweeps, since SweepCanvasBuffers compares each buffer's last frame with
    // this number.
    ++im.frame;
    // Both sweeps come before any drawing, while no batch holds a pointer to the geometry they may
    // free.
    im.SweepDeadMeshes();
    im.SweepCanvasBuffers();
    MaterialSettingsCache settings;
    FrameContents frame = GatherFrame(scene);
    for (Camera* cam : frame.cameras) DrawCamera(im, *cam, frame, settings, width, height, ambient);
    DrawOverlayCanvases(im, frame.overlayCanvases, width, height);
    // Leaves no vertex array bound, so GL code run afterwards cannot change the last one by
    // accident.
    glBindVertexArray(0);
}

}  // namespace engine
