#include "platform/desktop/mesh_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

constexpr int kPictureUnit = 0;
// Covered frames between two looks over the waiting meshes once one found nothing new (a second).
constexpr int kFramesBetweenIdleLooks = 60;

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aStyle;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;

uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uPictureSize;
uniform vec3 uLight;

out vec2 vUv;
out vec2 vPictureUv;
flat out vec4 vColor;
flat out float vLight;
flat out float vStyle;
flat out vec4 vParams;
flat out float vLevel;

// How much of a tile's top its picture spans, leaving a margin for the bevel.
const float kInset = 0.76;

// How long the face's edge along `axis` is on screen, in pixels. Every vertex of a face is one of
// its corners, so its distance from the centre along the axis is half the edge.
float EdgePixels(vec3 axis, float w) {
    vec4 edge = uViewProjection * iModel * vec4(axis * 2.0 * abs(dot(aPosition, axis)), 0.0);
    return length(edge.xy / w * 0.5 * uViewport);
}

void main() {
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
    // Every face is flat, so it is lit once, here, rather than on each of its pixels.
    vLight = 0.58 + 0.42 * max(dot(normalize(mat3(iModel) * aNormal), uLight), 0.0);
    vUv = aUv;
    vPictureUv = aStyle < 1.5 ? (aUv - 0.5) / kInset + 0.5 : aUv;
    vColor = iColor;
    vStyle = aStyle;
    vParams = iParams;
    // The picture's mipmap level, from how many of its texels fall on a pixel across the face's
    // shorter side on screen: the same level the sampler would choose from each pixel's
    // neighbours, worked out once a face. Faces are upright rectangles of the mesh, spanned by
    // the two axes their normal is not on.
    vec3 across = abs(aNormal);
    vec3 u = across.x > 0.5 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 v = across.y > 0.5 ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
    float pixels = min(EdgePixels(u, gl_Position.w), EdgePixels(v, gl_Position.w));
    float texels = aStyle < 1.5 ? uPictureSize / kInset : uPictureSize;
    vLevel = log2(texels / max(pixels, 1e-3));
}
)";

// Style 0: a side in the material colour. Style 1: the tile's top, a rounded face whose corners
// are cut away, with a bevel band lit from the top-left and the picture inset. Style 2: a plain
// face, the picture across all of it. The overlay pulls every face towards a dark slate, depth
// darkens covered tiles, and the output is premultiplied like every texture. The picture is
// sampled once, ahead of the branches: a software driver samples on every pixel whatever a branch
// says, and sampling is most of what a tile's pixels cost. Its mipmap level comes from the vertex
// shader: the sampler, working it out from each pixel's neighbours, took a sixth of a moving
// tile's time.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec2 vPictureUv;
flat in vec4 vColor;
flat in float vLight;
flat in float vStyle;
flat in vec4 vParams;
flat in float vLevel;

uniform sampler2DArray uPictures;

out vec4 outColor;

const float kCorner = 0.16;
const float kBevel = 0.09;

vec4 Picture(vec2 uv) {
    vec4 picture = textureLod(uPictures, vec3(uv, vParams.y), vLevel);
    bool outside = vParams.y < 0.0 || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)));
    return outside ? vec4(0.0) : picture;
}

void main() {
    vec3 base = vColor.rgb;
    vec4 picture = Picture(vPictureUv);
    vec3 color;
    if (vStyle < 0.5) {
        color = base * 0.8 * vLight;
    } else if (vStyle < 1.5) {
        vec2 p = vUv - 0.5;
        vec2 q = abs(p) - vec2(0.5 - kCorner);
        float edge = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - kCorner;
        if (edge > 0.0) {
            discard;
        }
        // Lighter towards the top of the face, a bright rim facing the light and a dark one away.
        vec3 face = base * (1.04 + 0.1 * (0.5 - vUv.y));
        float band = smoothstep(-kBevel, 0.0, edge);
        float facing = dot(normalize(p + vec2(1e-4)), vec2(-0.7071, -0.7071));
        face *= 1.0 + band * (0.22 * facing - 0.1);
        color = (picture.rgb + face * (1.0 - picture.a)) * vLight;
    } else {
        color = (picture.rgb + base * (1.0 - picture.a)) * vLight;
    }
    color = mix(color, vec3(0.13, 0.14, 0.18), clamp(vParams.x, 0.0, 1.0) * 0.6);
    color *= 1.0 - 0.4 * clamp(vParams.z, 0.0, 1.0);
    outColor = vec4(color * vColor.a, vColor.a);
}
)";

glm::mat4 ParticleModel(const Engine::Particle& particle) {
    return glm::translate(glm::mat4(1.0f), particle.position) * glm::mat4_cast(particle.rotation) *
           glm::scale(glm::mat4(1.0f), glm::vec3(particle.size));
}

bool Culled(Engine::MeshKind kind) {
    return kind != Engine::MeshKind::Quad;
}

}  // namespace

MeshPass::MeshPass(const EmojiFace* emoji) : _shader("mesh", kVertex, kFragment), _pictures(emoji) {}

MeshInstance MeshPass::InstanceOf(const Engine::MeshRenderer& renderer) {
    MeshInstance instance;
    instance.model = renderer.GetTransform().LocalToWorldMatrix();
    if (const Engine::Material* material = renderer.GetMaterial()) {
        const Engine::Color& color = material->BaseColor();
        instance.color = {color.r, color.g, color.b, color.a};
        const int picture = material->MainTexture() ? _pictures.LayerOf(*material->MainTexture()) : -1;
        instance.params = {material->GetFloat("_OverlayStrength"), static_cast<float>(picture),
                           material->GetFloat("_Depth"), 0.0f};
    }
    return instance;
}

std::vector<MeshDraw> MeshPass::Collect(Engine::World& world) {
    std::vector<MeshDraw> draws;
    for (const Engine::MeshRenderer* renderer : world.FindComponents<Engine::MeshRenderer>()) {
        if (renderer->Visible()) {
            draws.push_back(
                {renderer, renderer->Kind(), renderer->GetGameObject().Layer(), InstanceOf(*renderer)});
        }
    }
    for (const Engine::ParticleSystem* system : world.FindComponents<Engine::ParticleSystem>()) {
        const int layer = system->GetGameObject().Layer();
        for (const Engine::Particle& particle : system->Particles()) {
            const Engine::Color& color = particle.color;
            draws.push_back({nullptr, Engine::MeshKind::Quad, layer,
                             MeshInstance{ParticleModel(particle), {color.r, color.g, color.b, color.a}}});
        }
    }
    return draws;
}

bool MeshPass::ShowsAny(Engine::World& world) {
    const auto renderers = world.FindComponents<Engine::MeshRenderer>();
    const auto systems = world.FindComponents<Engine::ParticleSystem>();
    return std::any_of(renderers.begin(), renderers.end(),
                       [](const Engine::MeshRenderer* renderer) { return renderer->Visible(); }) ||
           std::any_of(systems.begin(), systems.end(),
                       [](const Engine::ParticleSystem* system) { return !system->Particles().empty(); });
}

void MeshPass::PrepareWaitingPictures(Engine::World& world, int most) {
    _pictures.AddPrefetched(most);
    // Looking every mesh over costs a tenth of a millisecond, so once a look finds nothing new
    // the next waits.
    if (_framesUntilWaitingLook > 0) {
        --_framesUntilWaitingLook;
        return;
    }
    bool asked = false;
    const Engine::Sprite* previous = nullptr;
    for (const Engine::MeshRenderer* renderer : world.FindComponents<Engine::MeshRenderer>(true)) {
        const Engine::Material* material = renderer->GetMaterial();
        const Engine::Sprite* picture = material != nullptr ? material->MainTexture().get() : nullptr;
        // A pool's copies stand together and share their kind's picture.
        if (picture == nullptr || picture == previous) {
            continue;
        }
        previous = picture;
        asked = _pictures.Prefetch(*picture) || asked;
    }
    if (!asked) {
        _framesUntilWaitingLook = kFramesBetweenIdleLooks;
    }
}

void MeshPass::PrepareDrawing() {
    // A model of zeros puts every vertex on one point: no pixel is touched.
    const MeshDraw opaque{nullptr, Engine::MeshKind::Tile, 0, MeshInstance{glm::mat4(0.0f)}};
    MeshDraw translucent = opaque;
    translucent.instance.color.a = 0.5f;
    const std::array<MeshDraw, 2> draws{opaque, translucent};
    Draw(glm::mat4(1.0f), draws);
}

void MeshPass::Select(const Engine::Camera& camera, std::span<const MeshDraw> all,
                      std::vector<MeshDraw>& seen) {
    seen.clear();
    for (const MeshDraw& draw : all) {
        if (camera.Sees(draw.layer)) {
            seen.push_back(draw);
        }
    }
}

void MeshPass::Draw(const glm::mat4& viewProjection, std::span<const MeshDraw> draws) {
    if (draws.empty()) {
        return;
    }
    _shader.Use();
    _shader.Set("uViewProjection", viewProjection);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    _shader.Set("uViewport", glm::vec2(viewport[2], viewport[3]));
    _shader.Set("uPictureSize", static_cast<float>(PictureAtlas::kLayerSize));
    _shader.Set("uLight", glm::normalize(glm::vec3(-0.35f, 1.0f, 0.45f)));
    _shader.Set("uPictures", kPictureUnit);
    _pictures.Bind(kPictureUnit);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The view mirrors z, so faces the camera sees would come out wound clockwise; render targets
    // store their top row first, which mirrors them back.
    glFrontFace(GL_CCW);
    for (const bool translucent : {false, true}) {
        // Opaque pixels replace what is behind them: blending them would only read the frame back.
        translucent ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glDepthMask(translucent ? GL_FALSE : GL_TRUE);
        for (const auto kind : {Engine::MeshKind::Tile, Engine::MeshKind::Cube, Engine::MeshKind::Quad}) {
            DrawKind(kind, translucent, viewProjection, draws);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void MeshPass::DrawKind(Engine::MeshKind kind, bool translucent, const glm::mat4& viewProjection,
                        std::span<const MeshDraw> draws) {
    _order.clear();
    for (const MeshDraw& draw : draws) {
        if (draw.kind == kind && draw.Translucent() == translucent) {
            const float depth = (viewProjection * draw.instance.model[3]).z;
            _order.emplace_back(translucent ? -depth : depth, &draw.instance);
        }
    }
    if (_order.empty()) {
        return;
    }
    std::sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _batch.clear();
    for (const auto& [depth, instance] : _order) {
        _batch.push_back(*instance);
    }
    Culled(kind) ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    _meshes.Draw(kind, _batch);
}

}  // namespace Desktop
