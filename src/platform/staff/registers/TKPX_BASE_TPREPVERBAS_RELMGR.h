#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the roles of pay items in reports and checks (KPX_BASE_TPREPVERBAS_REL): per
// relation and field, each pay item with its role (the ordinal of the relation's enumeration,
// as text).
class TKPX_BASE_TPREPVERBAS_RELMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TPREPVERBAS_REL";
    // The one-third vacation bonus check.
    static constexpr int kRelacao13Ferias = 17;
    static constexpr int kCampo13Ferias = 0;

    TKPX_BASE_TPREPVERBAS_RELMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_BASE_TPREPVERBAS_RELMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPX_BASE_TPREPVERBAS_RELMGR>(db, owner, cad);
    }
    // Created open on its columns and no row, ready for a register's record.
    static std::unique_ptr<TKPX_BASE_TPREPVERBAS_RELMGR> CreateMgrFirst0(DbContext& db, TComponent* owner, bool cad);

    // The items of a relation's field with their descriptions (BDDESCVER), by item code: the
    // register's grid, and the consult.
    void Select_ConsultaGridCadastro(int relacao, int campo);
    void Select_Consulta(int relacao, int campo) { Select_ConsultaGridCadastro(relacao, campo); }
    // The relation's field still needs configuring: for the one-third check, no pay item plays the
    // vacation pay the third is owed on, or none the third itself; for another relation, no item.
    bool Select_VerificacaoRelatorio(int relacao, int campo);
};

}  // namespace pm
