// The train-washing game: a muddy train at the wash and one tool for each stage (hose, soap,
// brush, hose again, polish, cloth). The child rubs the stage's area of the train; the tool's
// picture and its effect follow the finger, and after dragDuration seconds of rubbing the next
// stage begins. Three stages fade a grime layer away as they go (the hose the stains, the brush
// the dirt, the cloth the dull film). No wrong moves, no score, no timer: endDelay seconds after
// the last stage the level ends.
//
// The scene gives every field (see washing_scene.cpp). The stage arrays are parallel, and
// goAreas sets how many stages there are; an empty goParticles entry is skipped. Each stage
// begins with its tool selected, its narration and the hint hand miming a rub over its area.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class ManagerSoundSource;

namespace Washing {

class DragArea;
class Tool;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  float dragDuration = 4;    // seconds of rubbing that complete a stage
  float endDelay     = 1.5f; // from the last stage to the level's end

  // One entry per stage, in stage order.
  std::vector<engine::Handle<Tool>>                  tools;           // the tool-bar icons
  std::vector<engine::Handle<engine::GameObject>>    goAreas;         // where the stage rubs
  std::vector<engine::Handle<engine::GameObject>>    goParticles;     // the stage's effect on the train, or none
  std::vector<engine::Handle<engine::RectTransform>> transformTools;  // the tool picture that follows the finger
  std::vector<engine::Handle<engine::GameObject>>    toolParticles;   // the tool's effect while rubbing
  std::vector<Clip>                                  audiosActions;   // narration announcing the stage
  std::vector<Clip>                                  toolSounds;      // the tool at work, looped while rubbing
  std::vector<std::string>                           stageNames;      // for the log

  engine::Handle<engine::Image> dirtImage;    // grime layers over the train
  engine::Handle<engine::Image> stainsImage;
  engine::Handle<engine::Image> mateImage;
  engine::Handle<engine::GameObject> shine;   // the clean train's sparkle, shown after the last stage
  Clip                               shineSound;

  engine::Handle<engine::Animator> handAnimControl;  // the hint hand, moved over each stage's area
  std::string animationHandFrotar = "Frotar";        // mimes rubbing
  std::string animationHandStop   = "Stop";          // hides the mime

  float                                 dragAcc = 0;  // rubbing time left in the stage
  engine::Handle<engine::RectTransform> currentTransformTool;
  engine::Handle<engine::GameObject>    currentParticleTool;

  // Ends the current stage (if any) and begins the next (if any).
  void Next();
  // Announces stage i one frame later.
  engine::Routine Sound(int i);
  // A tool-bar icon pressed: whichever it is, the child is asking what to do, so the stage at
  // hand is announced again and the hand mimes over its area.
  void ToolPressed(int k);

  // The areas' begin and end lists: the tool's effect and working sound, the hint hand.
  void CallbackAreaBegin();
  void CallbackAreaEnd();
  void CallbackAreaStopAnimControl();

  // The stage operations, on every movement of a drag over their area.
  void CallbackAreaManguera1(DragArea& area);    // first hose pass: washes the stains off
  void CallbackAreaManguera2(DragArea& area);    // second hose pass: rinses
  void CallbackAreaEnjabonar(DragArea& area);    // soap
  void CallbackAreaAbrillantar(DragArea& area);  // polish
  void CallbackAreaCepillar(DragArea& area);     // brush: scrubs the dirt off
  void CallbackAreaFrotar(DragArea& area);       // rub: the dull film goes, the level ends

 protected:
  void Start2() override;
  void Restart2() override;

 private:
  // One movement of rubbing: the time, the layer's fade, the tool and its effect at the finger.
  // True when the stage is done.
  bool Rub(engine::Image* layer);
  void StopWorking();
  void LogStage(int k);

  engine::Handle<ManagerSoundSource> working_;  // the working sound that plays
};

}  // namespace Washing
