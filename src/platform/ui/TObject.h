#pragma once
#include <string>
#include <typeinfo>

namespace pm {

// Root of everything a screen can hand around by pointer: components, controls and the boxed
// values of object lists. ClassName is the C++ class name without its namespace ("TEdit",
// "TfrCalculoIndividualFolhaNormal"), so a screen can test its opener the way the suite does.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    virtual std::string ClassName() const;
};

// The class name of a dynamic type, as ClassName gives it.
std::string ClassNameOf(const TObject& object);
// The same name for a static type.
std::string ClassNameOf(const std::type_info& type);
template <class T>
std::string ClassNameOf() {
    return ClassNameOf(typeid(T));
}

}  // namespace pm
