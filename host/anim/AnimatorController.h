// AnimatorController: an asset of content/animators/ holding the parameters and the layers of
// states, with the transitions between them, that an Animator moves through (see
// docs/animation.md for the file format).
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/core/Result.h"
#include "host/io/Asset.h"

namespace st {

struct AnimatorController {
  static constexpr std::string_view kKind = "animator controller";
  static std::vector<std::string_view> Extensions() { return {".json"}; }
  // The clips the states name load from the content folder the file sits in.
  static Result<std::shared_ptr<AnimatorController>> Load(const std::filesystem::path& file,
                                                          std::string name);

  enum class ParameterType { Bool, Float, Int, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float initial = 0;  // bools and triggers 0 or 1
  };
  struct Condition {
    enum class Test { IsSet, IsNotSet, Greater, Less, Equal, NotEqual };
    int parameter = 0;
    Test test = Test::IsSet;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: from any state of the layer except `to`
    int to = 0;
    std::vector<Condition> conditions;  // all must hold
    float exitTime = -1;  // normalized time of `from` to wait for; below 0 none
    float fade = 0.25f;   // seconds of cross-fade
  };
  struct State {
    std::string name;
    Asset<AnimationClip> clip;  // may be empty: a state that poses nothing
    float speed = 1;
  };
  struct Layer {
    std::string name;
    float weight = 1;  // over the layers below it; the first layer is always 1
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;  // in the order tried
  };

  int FindParameter(std::string_view name) const;
  int FindState(const Layer& layer, std::string_view name) const;

  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
};

}  // namespace st
