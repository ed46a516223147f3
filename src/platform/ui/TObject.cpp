/*
 * Turns a C++ type into its bare class name: the typeid name is demangled where the GNU ABI offers
 * it, or else stripped of a leading "class " or "struct ", and then cut after the last "::".
 */
#include "platform/ui/TObject.h"

#include <typeinfo>
#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace pm {

std::string ClassNameOf(const TObject& object) { return ClassNameOf(typeid(object)); }

std::string ClassNameOf(const std::type_info& type) {
    const char* raw = type.name();
    std::string name;
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    name = status == 0 && demangled ? demangled.get() : raw;
#else
    name = raw;
    for (const char* prefix : {"class ", "struct "}) {
        if (name.rfind(prefix, 0) == 0) name.erase(0, std::char_traits<char>::length(prefix));
    }
#endif
    // Template arguments would hold "::" too; a registered class is never a template.
    const auto scope = name.rfind("::");
    // "pm::TEdit" becomes "TEdit"; a name without a scope is returned whole.
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string TObject::ClassName() const { return ClassNameOf(*this); }

}  // namespace pm
