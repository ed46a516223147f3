#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/EDatabaseError.h"

namespace pm {

// The row is locked by another workstation's open transaction (or changed by one that committed
// while we waited): the wait ended at the lock timeout instead of going on forever.
class ERecordInUse : public EDatabaseError {
public:
    static constexpr const char* kMessage = "registro em uso por outro usuário";

    explicit ERecordInUse(std::string engineDetail = {}, std::vector<intptr_t> engineCodes = {},
                          std::string sql = {})
        : ERecordInUse(kMessage, std::move(engineDetail), std::move(engineCodes), std::move(sql)) {}

    // The engine's own description of the conflict, for the technical log.
    const std::string& EngineDetail() const { return engineDetail_; }

protected:
    ERecordInUse(const std::string& message, std::string engineDetail, std::vector<intptr_t> engineCodes,
                 std::string sql)
        : EDatabaseError(message, std::move(engineCodes), std::move(sql)), engineDetail_(std::move(engineDetail)) {}

private:
    std::string engineDetail_;
};

}  // namespace pm
