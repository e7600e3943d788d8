// The game's star burst: a ready-made, switched-off template for Wallet::particlesTemplate and
// a coin's landing emitter. It never emits by itself; bursts come from Emit.
#pragma once
#include <memory>

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

// A golden five-pointed star, size pixels square, with a soft rim.
std::shared_ptr<engine::Sprite> MakeStarSprite(int size = 64);
// The burst's look and motion on any emitter (the world's, or one a canvas draws).
void ConfigureStarBurst(engine::ParticleSystem& burst);
// An inactive object named "Stars" holding the star emitter, under parent (or at the top level).
engine::GameObject* MakeStarEmitterTemplate(engine::GameObject* parent = nullptr);
