// The named values an animator's transitions test: ints, floats, bools and triggers. A value
// never set reads 0 / false. A trigger stays set until a transition that tests it fires (or
// it is reset).
#pragma once
#include <map>
#include <set>
#include <string>

namespace engine {

class AnimatorParameters {
 public:
  void  SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int   GetInteger(const std::string& name) const;
  void  SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void  SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool  GetBool(const std::string& name) const;
  void  SetTrigger(const std::string& name) { triggers_.insert(name); }
  void  ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool  IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  void  ResetAllTriggers() { triggers_.clear(); }

 private:
  std::map<std::string, int, std::less<>>   ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>>  bools_;
  std::set<std::string, std::less<>>        triggers_;
};

}  // namespace engine
