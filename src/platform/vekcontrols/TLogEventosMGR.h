#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the audit log's entries (TLOG_EVENTOS), read only: what TLogEvent wrote.
class TLogEventosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TLOG_EVENTOS";

    TLogEventosMGR(DbContext& db, TComponent* owner) : TDAOFactory(db, owner, false, kTable) {}
    static std::unique_ptr<TLogEventosMGR> CreateMgr(DbContext& db, TComponent* owner) {
        return std::make_unique<TLogEventosMGR>(db, owner);
    }

    // The entries of a screen (its class), else those about a table (neither: every entry), of
    // one company (0: every one), the latest first. False when there are none.
    bool Select_Entradas(const std::string& tela, const std::string& tabela, int empresa);
};

}  // namespace pm
