#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace rv::test {

// Every hook call of the components under test lands here as "name.Hook", in order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    void Clear() { lines.clear(); }
};

// A component that writes each hook it receives into a journal.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const char* hook) { journal_.Add(name_ + "." + hook); }
    Journal& journal_;
    std::string name_;
};

}  // namespace rv::test
