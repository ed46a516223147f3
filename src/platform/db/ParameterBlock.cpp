/*
 * Wraps the client library's block builder so calls can be chained: each insert returns the
 * object, and the finished bytes are read through Length and Buffer.
 */
#include "platform/db/ParameterBlock.h"

#include "platform/db/FirebirdApi.h"

namespace pm::fb {

namespace {

using namespace std::chrono;

}  // namespace

// Util() receives status_, which must therefore stay declared before builder_.
ParameterBlock::ParameterBlock(unsigned kind) : builder_(Util()->getXpbBuilder(status_.get(), kind, nullptr, 0)) {}

ParameterBlock::~ParameterBlock() { builder_->dispose(); }

ParameterBlock& ParameterBlock::Tag(unsigned char tag) {
    builder_->insertTag(status_.get(), tag);
    return *this;
}

ParameterBlock& ParameterBlock::Int(unsigned char tag, int value) {
    builder_->insertInt(status_.get(), tag, value);
    return *this;
}

ParameterBlock& ParameterBlock::String(unsigned char tag, const std::string& value) {
    builder_->insertString(status_.get(), tag, value.c_str());
    return *this;
}

unsigned ParameterBlock::Length() { return builder_->getBufferLength(status_.get()); }

// The bytes belong to the builder, so use them before this object is destroyed.
const unsigned char* ParameterBlock::Buffer() { return builder_->getBuffer(status_.get()); }

}  // namespace pm::fb
