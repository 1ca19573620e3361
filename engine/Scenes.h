#pragma once
#include <functional>
#include <map>
#include <string>

namespace rv {

// Scene builders by name. A builder creates the scene's root objects; the runtime runs it at
// the end of the frame in which a load was asked for.
class Scenes {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static const Builder* Find(const std::string& name);

private:
    static std::map<std::string, Builder>& Table();
};

}  // namespace rv
