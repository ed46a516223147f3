#pragma once
// The client library's interfaces, for the .cpp files of this folder only: the header is large, so
// the public headers name the engine's objects by forward declaration.
#include <firebird/Interface.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/db/EngineError.h"

namespace pm::fb {

// The client's master interface; the first call also prepares the embedded engine's environment.
Firebird::IMaster* Master();
Firebird::IUtil* Util();
EngineError Describe(Firebird::IStatus* status);

bool IsLockConflict(const EngineError& error);
// ERecordInUse for lock and update conflicts, EDatabaseError otherwise.
[[noreturn]] void Throw(const Firebird::FbException& exception, std::string sql = {});

// Engine date and time encodings: days since 17/11/1858 and ten-thousandths of a second.
ISC_DATE EncodeDate(std::chrono::sys_days date);
std::chrono::sys_days DecodeDate(ISC_DATE date);
ISC_TIME EncodeTime(DbTime time);
DbTime DecodeTime(ISC_TIME time);
ISC_TIMESTAMP EncodeTimestamp(DbTimestamp timestamp);
DbTimestamp DecodeTimestamp(const ISC_TIMESTAMP& timestamp);

constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetOctets = 1;

}  // namespace pm::fb
