#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the register of INSS tables (KPXF_TABELAS_TINSS): code, description and whether the
// table is the principal one, the table a company uses when it names none.
class TInssMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TINSS";

    TInssMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TInssMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TInssMGR>(db, owner, cad);
    }

    // Every table, by code.
    void getConsultaTabINSS();
    // How many stored tables other than `codigo` are marked principal (0: every one is counted).
    int ContaOutrasPrincipais(int codigo) const;
};

}  // namespace pm
