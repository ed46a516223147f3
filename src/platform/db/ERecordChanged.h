#pragma once
#include <string>
#include <utility>

#include "platform/db/ERecordInUse.h"

namespace pm {

// The row a cursor is saving was changed or removed by another workstation after the cursor read
// it: saving it would overwrite that work, so the save is refused.
class ERecordChanged : public ERecordInUse {
public:
    static constexpr const char* kMessage = "registro alterado ou excluído por outro usuário";

    explicit ERecordChanged(std::string sql = {}) : ERecordInUse(kMessage, {}, {}, std::move(sql)) {}
};

}  // namespace pm
