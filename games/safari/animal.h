// One kind of animal of the photo safari, as the scene lists it: its figure, its photo and its
// spoken name. A plain record; the controller keeps them and names each by its index.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class SkeletonData;
class Sprite;
}  // namespace engine

namespace Safari {

struct Animal {
  std::string                                 name;                      // for the log: "giraffe"
  float                                       sizeFactor = 1;            // scale of its figure
  bool                                        flipped    = false;        // mirror the figure
  std::shared_ptr<engine::Sprite>             foto;                      // the target's and the album's picture
  std::shared_ptr<const engine::SkeletonData> skeletonDataAsset;         // the animated figure
  std::string                                 animationName = "Idle";    // looped while it is out
  std::shared_ptr<engine::AudioClip>          nameSound;                 // its name, said as a new target
};

}  // namespace Safari
