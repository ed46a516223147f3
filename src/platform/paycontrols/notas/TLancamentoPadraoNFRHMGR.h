#pragma once
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Origin kinds of the invoice entries (BDTIPOLAN): typed here (0 and 1) or placed by an
// integration with another module of the suite (100, 200, 300), which this module keeps as it came.
struct TTipoLancamentoNF {
    static bool Integrado(int tipo) { return tipo == 100 || tipo == 200 || tipo == 300; }
    static bool Digitado(int tipo) { return tipo < 2; }
};

// Base of the managers of the invoice entries that bear INSS (KPXF_EMP_TNOTASFISCAIS,
// KPXF_EMP_TNFCONT, KPXF_EMP_TNFCOOP, KPXF_EMP_TNFPRODRURAL): one row per company and key, with the
// competence, number, issue date and value every invoice has.
class TLancamentoPadraoNFRHMGR : public TDAOFactory {
public:
    TLancamentoPadraoNFRHMGR(DbContext& db, TComponent* owner, bool cad, std::string tabela)
        : TDAOFactory(db, owner, cad, std::move(tabela)) {}

    // The next free key of the company, read from the server.
    int GetChaveServidor(int empresa) const;
    static int GetChaveServidor(DbContext& db, const std::string& tabela, int empresa);

    int GetCHAVE() const { return FN("BDCHAVE").AsInteger(); }
    void SetCHAVE(int chave) { FN("BDCHAVE").SetAsInteger(chave); }
    void SetCODEMP(int empresa) { FN("BDCODEMP").SetAsInteger(empresa); }
    void SetREFNF(int competencia) { FN("BDREFNF").SetAsInteger(competencia); }
    void SetCODCENTRO(int plano) { FN("BDCODCENTRO").SetAsInteger(plano); }
    int GetTIPOLAN() const { return FN("BDTIPOLAN").IsNull() ? 0 : FN("BDTIPOLAN").AsInteger(); }

protected:
    // The company's rows for a consult: every column of the table, the name of the cost centre
    // (bdNOMETOM, from the company's plan at the row's competence) and the name of the origin kind
    // (BDDESCRICAO), by key. `extra` adds columns and `juncoes` their joins (alias N for the row).
    void AbreConsulta(int empresa, const std::string& extra = {}, const std::string& juncoes = {});
};

// The name of an invoice entry's origin kind, as the consults and refusals show it.
std::string NomeTipoLancamentoNF(int tipo);

}  // namespace pm

namespace pm {

// The company's cost-centre plan at a competence (the latest row of the company data up to it);
// 0 when the company has none.
int PlanoCentroCustoEmpresa(DbContext& db, int empresa, int competencia);

}  // namespace pm
