// A component for the engine's tests: writes every lifecycle call it gets into a shared journal, and
// registers with a few fields and handlers so scene files can use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/call_binding.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace engine::testing {

struct Journal {
  std::vector<std::string> Lines;
  void Add(const std::string& line) { Lines.push_back(line); }
  std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

inline Journal& SharedJournal() {
  static Journal journal;
  return journal;
}

class Probe : public Component {
 public:
  Probe() = default;
  explicit Probe(std::string label) : Label(std::move(label)) {}
  std::string Label = "probe";
  int Count = 0;
  float Speed = 0;
  bool Flag = false;
  std::vector<std::string> Words;
  Handle<GameObject> Target;
  Handle<Probe> Partner;
  std::vector<std::string> Received;  // arguments of handler calls

  void Awake() override {
    Note("Awake");
    if (AwakeHook) AwakeHook(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++Updates;
    if (OnUpdate) OnUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus on" : "Focus off"); }

  void OnClickWord(std::string word) { Received.push_back(word); }
  void OnClickNumber(int number) { Received.push_back(std::to_string(number)); }
  void OnClickNothing() { Received.push_back("-"); }

  int Updates = 0;
  std::function<void(Probe&)> OnUpdate;
  // Runs in every probe's Awake, for probes made by scene files.
  static inline std::function<void(Probe&)> AwakeHook;

 private:
  void Note(const std::string& what) { SharedJournal().Add(Label + " " + what); }
};

// Holds calls written in a scene file and makes them on request, as a button does on a click.
class Clicker : public Component {
 public:
  std::vector<CallBinding> OnClick;
  void Click() {
    for (const CallBinding& call : OnClick) call.Call();
  }
};

// Raises a whole number through calls written in a scene file, as a dropdown does with its new index.
class Chooser : public Component {
 public:
  std::vector<ValueCallBinding<int>> OnValueChanged;
  void Choose(int index) { RaiseAll(OnValueChanged, index); }
};

inline void RegisterProbe(ComponentRegistry& registry) {
  registry.Register<Clicker>("Clicker").Field("OnClick", &Clicker::OnClick);
  registry.Register<Chooser>("Chooser").Field("OnValueChanged", &Chooser::OnValueChanged);
  registry.Register<Probe>("Probe")
      .Field("Label", &Probe::Label)
      .Field("Count", &Probe::Count)
      .Field("Speed", &Probe::Speed)
      .Field("Flag", &Probe::Flag)
      .Field("Words", &Probe::Words)
      .Field("Target", &Probe::Target)
      .Field("Partner", &Probe::Partner)
      .Handler("OnClickWord", &Probe::OnClickWord)
      .Handler("OnClickNumber", &Probe::OnClickNumber)
      .Handler("OnClickNothing", &Probe::OnClickNothing);
}

}  // namespace engine::testing
