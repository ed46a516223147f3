#pragma once
#include "platform/core/Error.h"

namespace pm {

// A page that cannot be read (over its limit, empty, in an unknown encoding), or an XPath
// expression of the program that is not valid.
class EHtmlError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
