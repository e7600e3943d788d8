// The matching race: Varrow and a rival engine on two tracks. A train face is shown; the child
// picks the train body it belongs to among the answer pictures. Every right answer boosts
// Varrow and brings a new question; a wrong one only gives the wrong-answer feedback. The race
// starts with the first right answer: the rival then runs at a steady speed, Varrow cruises
// slower between boosts. Varrow over the finish line first ends the level; the rival first shows
// the lose screen for a few seconds and the race starts over.
//
// The scene gives every field (see racing_scene.cpp). Each question is logged as
// "Racing: face <k>, right answer <i>": face picture k (faces/face_<k>) and the answer picture
// Answer<i> that shows its body.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
}  // namespace engine

class Hand;
class ManagerSoundSource;

namespace Racing {

class RacingTrain;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip   = std::shared_ptr<engine::AudioClip>;
  using Sprite = std::shared_ptr<engine::Sprite>;

  float enemySpeed    = 0;  // the rival's speed once the race has started, world units a second
  float playerSpeed   = 0;  // Varrow's cruising speed once the race has started
  float boostSpeed    = 0;  // Varrow's speed during a boost
  float boostDuration = 0;  // boost seconds added by each right answer

  engine::Handle<RacingTrain>                enemy, player;
  std::vector<Sprite>                        bodySprites, faceSprites;  // body k belongs to face k
  std::vector<engine::Handle<engine::Image>> answerImages;  // their count is the number of choices
  engine::Handle<engine::Image>              answerHolder;  // shows the face to match
  engine::Handle<engine::GameObject>         finishLine;    // a train whose x passes its x has finished
  int  correctAnswerStars  = 0;
  int  correctAnswerPoints = 0;
  Clip trainSound;                          // looped while the race runs
  engine::Handle<Hand>       hand;          // on the right answer until the first right answer
  engine::Handle<engine::GameObject> loseScreen;
  Clip sadTrumpet;                          // with the lose screen
  Clip boostSound;                          // on every boost
  Clip tryAgainVoice;                       // spoken on the lose screen, after the trumpet
  engine::Handle<engine::ParticleSystem> boostSteam;  // a puff from Varrow's chimney on every boost
  int  steamPuffs     = 0;                  // puffs of one boost
  float loseScreenTime = 3;                 // seconds the lose screen shows before the race starts over
  float tryAgainAfter  = 1.2f;              // seconds into the lose screen the voice comes in
  float cameraDetachX  = 20;                // the camera stays put once its world x passes this

  int                                correctAnswers = 0;
  int                                answerIndex    = -1;  // the answer picture showing the right body
  float                              boostTimer     = 0;   // boost seconds left
  bool                               endGame        = false;
  bool                               firstAnswer    = false;  // the race has started
  engine::Handle<ManagerSoundSource> trainSoundSource;

  void NextGame();          // one question
  void SpeedBoost();
  void NewAnswer(int i);    // answer picture i pressed
  void CorrectAnswer();
  void WrongAnswer();
  void EndGame(bool win);
  engine::Routine LoseScreen();

 protected:
  void Awake() override;
  void Start2() override;
  void Update2() override;
  void Restart2() override;

 private:
  void DetachCamera();
  void PlaceHand();
  int  FaceNumber(const Sprite& face) const;  // its place in the scene's order of faces

  std::vector<Sprite> faceOrder_;  // faceSprites as the scene gave them
};

}  // namespace Racing
