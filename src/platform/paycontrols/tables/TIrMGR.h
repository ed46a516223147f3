#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the IR tables (KPXF_TABELAS_TIR): the tables the companies choose from, one of them
// the principal.
class TIrMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_TABELAS_TIR";

    TIrMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TIrMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TIrMGR>(db, owner, cad);
    }

    // Every table, by code.
    void GetConsultaTabIR();
    // How many tables are marked principal, leaving out the table `exceto` (the one being saved).
    int ContaPrincipais(std::optional<int> exceto) const;

    int GetCODIR() const { return FN("BDCODIR").AsInteger(); }
    std::string GetDESCIR() const { return FN("BDDESCIR").AsString(); }
    bool GetPRINCIPAL() const { return FN("BDPRINCIPAL").AsFlag(); }
};

}  // namespace pm
