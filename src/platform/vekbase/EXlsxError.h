#pragma once
#include "platform/core/Error.h"

namespace pm {

// A workbook that cannot be read or that the reader refuses (a damaged package, a part or a sheet
// past its limit, a reference out of place), with the file and the place in the message.
class EXlsxError : public Error {
public:
    using Error::Error;
};

}  // namespace pm
