#include "game/camera_behavior.h"

#include "game/tablet_screen.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

// Cells of margin added to the widest layer: half a cell a side on a phone, 2.5 on a tablet.
constexpr int PhoneMargin = 1;
constexpr int TabletMargin = 5;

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
    const bool tablet = IsTabletScreen(GetWorld().Screen());
    const int visibleCells = levelSize + (tablet ? TabletMargin : PhoneMargin);
    _halfWidth = static_cast<float>(visibleCells) * 0.5f;
    const float orthographicSize = _halfWidth / _camera->Aspect();
    _camera->SetOrthographicSize(orthographicSize);
    GetTransform().SetPosition({_halfWidth, Height, orthographicSize});

    const float confettiScale = orthographicSize * 0.5f;
    if (_leftConfetti) {
        _leftConfetti->GetTransform().SetPosition({0.0f, 0.0f, orthographicSize * 0.5f});
        _leftConfetti->GetTransform().SetLocalScale(Engine::Vector3(confettiScale));
    }
    if (_rightConfetti) {
        _rightConfetti->GetTransform().SetPosition({2.0f * _halfWidth, 0.0f, orthographicSize * 0.5f});
        _rightConfetti->GetTransform().SetLocalScale(Engine::Vector3(confettiScale));
    }
    _itemInSlotScale = (_halfWidth + _halfWidth) / 10.0f;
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
