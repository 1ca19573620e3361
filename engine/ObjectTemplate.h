#pragma once
#include <functional>
#include <string>

namespace rv {

class SceneObject;

// A builder registered under a resource path. Each instantiation builds a fresh object tree;
// the runtime brings it to life (Awake, OnEnable) once the builder has set every field.
class ObjectTemplate {
public:
    using Builder = std::function<SceneObject*()>;
    ObjectTemplate(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}

    const std::string& Path() const { return path_; }
    SceneObject* Build() const { return builder_(); }

private:
    std::string path_;
    Builder builder_;
};

}  // namespace rv
