#include "game/camera_behavior.h"

#include <algorithm>

#include "game/board_frame.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

// Cells of margin added to the level's size: half a cell on each side.
constexpr int BoardMargin = 1;
// The board's layers are laid half a cell above the view's centre line (LevelController).
constexpr float BoardRaise = 0.5f;

Engine::Ref<Engine::ParticleSystem> RefOrNull(Engine::ParticleSystem* effect) {
    return effect != nullptr ? Engine::RefTo(*effect) : Engine::Ref<Engine::ParticleSystem>();
}

}  // namespace

CameraBehavior::CameraBehavior(Engine::Camera& camera, Engine::ParticleSystem* leftConfetti,
                               Engine::ParticleSystem* rightConfetti)
    : _camera(Engine::RefTo(camera)),
      _leftConfetti(RefOrNull(leftConfetti)),
      _rightConfetti(RefOrNull(rightConfetti)) {}

void CameraBehavior::Awake() {
    GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
}

void CameraBehavior::Init(int levelSize) {
    Instance().LayOut(levelSize);
}

void CameraBehavior::LayOut(int levelSize) {
    const BoardFrame::Layout frame = GetWorld().Service<BoardFrame>().Current();
    const Engine::Rect& area = frame.area;
    const Engine::Vector2 screen = _camera->PixelSize();
    if (area.width <= 0.0f || area.height <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    // World units per pixel: the level and its margin fit the area's narrower side, so the widest
    // (odd) layer fits across and the tallest fits between the bars.
    const float boardCells = static_cast<float>(levelSize + BoardMargin);
    const float unitsPerPixel = std::max(boardCells / area.width, boardCells / area.height);
    const float orthographicSize = screen.y * unitsPerPixel * 0.5f;
    _halfWidth = area.width * unitsPerPixel * 0.5f;
    _camera->SetOrthographicSize(orthographicSize);
    // The board stands centred on x = HalfWidth and z = orthographicSize + BoardRaise; the camera
    // moves so that point shows at the area's centre.
    const Engine::Vector2 offset = (area.Center() - screen * 0.5f) * unitsPerPixel;
    const Engine::Vector3 eye{_halfWidth - offset.x, Height, orthographicSize + BoardRaise - offset.y};
    GetTransform().SetPosition(eye);

    // The confetti bursts from the area's sides, a quarter of the way up the view.
    const float left = eye.x + (area.x - screen.x * 0.5f) * unitsPerPixel;
    const float confettiZ = eye.z - orthographicSize * 0.5f;
    const float confettiScale = orthographicSize * 0.5f;
    if (_leftConfetti) {
        _leftConfetti->GetTransform().SetPosition({left, 0.0f, confettiZ});
        _leftConfetti->GetTransform().SetLocalScale(Engine::Vector3(confettiScale));
    }
    if (_rightConfetti) {
        _rightConfetti->GetTransform().SetPosition({left + 2.0f * _halfWidth, 0.0f, confettiZ});
        _rightConfetti->GetTransform().SetLocalScale(Engine::Vector3(confettiScale));
    }
    _itemInSlotScale = frame.tileInSlotPixels * unitsPerPixel;
}

void CameraBehavior::ExplodeConfetti() {
    CameraBehavior& camera = Instance();
    if (camera._leftConfetti) {
        camera._leftConfetti->Play();
    }
    if (camera._rightConfetti) {
        camera._rightConfetti->Play();
    }
}

void CameraBehavior::SetPosition(const Engine::Vector3& position) {
    Instance().GetTransform().SetPosition(position);
}

Engine::Camera& CameraBehavior::MainCamera() {
    return *Instance()._camera;
}

}  // namespace Varnex
