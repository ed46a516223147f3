/*
 * Keeps an encoded picture exactly as given, without decoding it.
 */
#include "platform/ui/TImage.h"

namespace pm {

TImage::TImage(TComponent* owner) : TControl(owner) {}

void TImage::SetPicture(std::string encoded) { picture_ = std::move(encoded); }

}  // namespace pm
