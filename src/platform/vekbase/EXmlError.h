#pragma once
#include "platform/core/Error.h"

namespace pm {

// A document that is not well-formed XML, or one this reader refuses (a document type declaration).
class EXmlError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
