#pragma once
#include <firebird/Interface.h>

#include "platform/db/FirebirdApi.h"

namespace pm::fb {

// A status for a chain of calls that throws Firebird::FbException on error; disposed with the object.
class Status {
public:
    Status() : wrapper_(Master()->getStatus()) {}
    ~Status() { wrapper_.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator->() { return &wrapper_; }
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::ThrowStatusWrapper wrapper_;
};

}  // namespace pm::fb
