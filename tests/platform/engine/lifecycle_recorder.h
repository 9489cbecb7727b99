/*
 * Provides a component that turns lifecycle calls into lines of text, so that tests can compare
 * the order of hooks as a list of strings.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace TestSupport {

// Writes "<tag>.<hook>" for every lifecycle hook but the fixed step into a shared journal.
class LifecycleRecorder : public Engine::Component {
  public:
    // Keeps a pointer to the journal, which must outlive the component: destruction writes to it
    // as well.
    LifecycleRecorder(std::vector<std::string>& journal, std::string tag)
        : _journal(&journal), _tag(std::move(tag)) {}

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // One hook yields two different entries, so a test can tell pausing from resuming.
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // The tag tells recorders sharing a journal apart: tag "a" and hook "Start" give "a.Start".
    void Note(const std::string& hook) { _journal->push_back(_tag + "." + hook); }

  private:
    std::vector<std::string>* _journal;
    std::string _tag;
};

}  // namespace TestSupport
