#pragma once
#include <string>

#include "platform/ui/TControl.h"

namespace pm {

// A picture shown beside other controls (a field's mark, a logo): the encoded image as it is kept
// (PNG or another format the renderer reads). An empty picture shows nothing.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);

    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string encoded);

private:
    std::string picture_;
};

}  // namespace pm
