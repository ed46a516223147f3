#include "platform/db/FirebirdApi.h"

#include <cstdlib>
#include <mutex>

#include "platform/db/ConnectionSettings.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ERecordInUse.h"

namespace pm::fb {

namespace {

using namespace std::chrono;

constexpr sys_days kEngineEpoch = sys_days(year(1858) / November / 17);
constexpr int64_t kTicksPerSecond = 10000;  // ISC_TIME_SECONDS_PRECISION

// The embedded engine keeps its lock files in FIREBIRD_LOCK, by default /tmp/firebird, which the
// first user to run it owns: every other account would then fail to open any database. Each
// account gets a folder of its own, the same in every one of its processes unless
// PM_ENGINE_LOCK_FOLDER names another, set before the client library starts.
void PrepareEmbeddedEnvironment() { setenv("FIREBIRD_LOCK", ConnectionSettings::EngineLockFolder().c_str(), 1); }

}  // namespace

Firebird::IMaster* Master() {
    static std::once_flag once;
    static Firebird::IMaster* master = nullptr;
    std::call_once(once, [] {
        PrepareEmbeddedEnvironment();
        master = Firebird::fb_get_master_interface();
    });
    return master;
}

Firebird::IUtil* Util() { return Master()->getUtilInterface(); }

EngineError Describe(Firebird::IStatus* status) {
    EngineError error;
    char buffer[2048];
    Util()->formatStatus(buffer, sizeof buffer, status);
    error.message = buffer;
    // The engine separates the lines of one error with "\n-": one line reads better in messages.
    for (size_t at = error.message.find("\n-"); at != std::string::npos; at = error.message.find("\n-", at))
        error.message.replace(at, 2, "; ");
    for (const intptr_t* item = status->getErrors(); *item != isc_arg_end; item += 2) {
        switch (item[0]) {
            case isc_arg_gds: error.codes.push_back(item[1]); break;
            case isc_arg_unix: error.osError = static_cast<int>(item[1]); break;
            case isc_arg_string:
            case isc_arg_interpreted:
                error.arguments.emplace_back(reinterpret_cast<const char*>(item[1]));
                error.codeArguments.emplace_back(error.codes.empty() ? 0 : error.codes.back(), error.arguments.back());
                break;
            default: break;
        }
    }
    return error;
}

bool IsLockConflict(const EngineError& error) {
    return error.Has(isc_lock_conflict) || error.Has(isc_update_conflict) || error.Has(isc_lock_timeout) ||
           error.Has(isc_deadlock) || error.Has(isc_concurrent_transaction);
}

void Throw(const Firebird::FbException& exception, std::string sql) {
    EngineError error = Describe(exception.getStatus());
    if (IsLockConflict(error)) throw ERecordInUse(error.message, std::move(error.codes), std::move(sql));
    std::string message = EngineErrorMessage(error.codes, error.message);
    throw EDatabaseError(message, std::move(error.codes), std::move(sql), std::move(error.codeArguments));
}

ISC_DATE EncodeDate(sys_days date) { return static_cast<ISC_DATE>((date - kEngineEpoch).count()); }

sys_days DecodeDate(ISC_DATE date) { return kEngineEpoch + days(date); }

ISC_TIME EncodeTime(DbTime time) {
    return static_cast<ISC_TIME>(duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(time).count());
}

DbTime DecodeTime(ISC_TIME time) {
    return duration_cast<DbTime>(duration<int64_t, std::ratio<1, kTicksPerSecond>>(time));
}

ISC_TIMESTAMP EncodeTimestamp(DbTimestamp timestamp) {
    auto day = floor<days>(timestamp);
    ISC_TIMESTAMP result;
    result.timestamp_date = EncodeDate(sys_days(day.time_since_epoch()));
    result.timestamp_time = EncodeTime(timestamp - day);
    return result;
}

DbTimestamp DecodeTimestamp(const ISC_TIMESTAMP& timestamp) {
    return DbTimestamp(DecodeDate(timestamp.timestamp_date).time_since_epoch()) + DecodeTime(timestamp.timestamp_time);
}

}  // namespace pm::fb
