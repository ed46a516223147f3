#pragma once
#include "platform/core/Error.h"

namespace pm {

// A document that is not well-formed XML, or one this reader refuses (a document type declaration,
// a text over the limit its caller stated).
class EXmlError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
