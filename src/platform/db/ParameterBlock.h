#pragma once
#include <firebird/Interface.h>
#include <string>

#include "platform/db/Status.h"

namespace pm::fb {

// A parameter block (DPB, TPB) built with the client's builder; released with the object.
class ParameterBlock {
public:
    explicit ParameterBlock(unsigned kind);
    ~ParameterBlock();
    ParameterBlock(const ParameterBlock&) = delete;
    ParameterBlock& operator=(const ParameterBlock&) = delete;
    ParameterBlock& Tag(unsigned char tag);
    ParameterBlock& Int(unsigned char tag, int value);
    ParameterBlock& String(unsigned char tag, const std::string& value);
    unsigned Length();
    const unsigned char* Buffer();

private:
    Status status_;
    Firebird::IXpbBuilder* builder_;
};

}  // namespace pm::fb
