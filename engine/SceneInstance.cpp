/*
 * Backs the templates in the header with what needs the runtime: stopping the program when an
 * absent instance is reached, keeping an instance through scene loads, and destroying the object
 * of a duplicate.
 */
#include "engine/SceneInstance.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace rv {
namespace {

std::string ClassName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter; when it fails,
    // the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace

void ReportAbsentInstance(const std::type_info& type) {
    const std::string name = ClassName(type);
    const std::string message = name + "::Instance was reached, but no " + name +
                                " is alive. The game scene builds one from its start; a scene or test rig that runs "
                                "this code must build one too.";
    Log::Error(message);
    // stderr is unbuffered, so the message is out before abort(), which runs no destructors.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

namespace scene_instance {

void SurviveLoads(Component& instance) { instance.GetRuntime().MarkSurvivesLoads(&instance.Object()); }

void DestroyDuplicate(Component& duplicate) { duplicate.GetRuntime().Destroy(&duplicate.Object()); }

}  // namespace scene_instance
}  // namespace rv
