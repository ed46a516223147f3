#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Where a worksheet keeps its rows: the three worksheets (normal payroll, loose payroll, salary
// advance) share one row shape under their own column names.
struct TColunasPlanilhaLanc {
    const char* tabela;
    const char* data;         // entry date, part of the key
    const char* competencia;  // YYYYMM of the entry date
    const char* referencia;
    const char* valor;
    bool tipoFolhaAvulsa;  // the loose-payroll type BDCODTCA is part of the key
    bool origemEZerar;     // the row keeps its origin (BDORIGEMLANC) and the "Zerar verba" flag
};

// One entry as a worksheet writes it.
struct TLancamentoPlanilha {
    int empresa = 0;
    int colaborador = 0;
    int verba = 0;
    int tipoFolha = 0;  // loose-payroll type; 0 where the worksheet has none
    TDateTime_VEK data;
    Currency referencia;
    Currency valor;
    bool zerar = false;
};

// The manager of a worksheet's rows: the rows of one verba and entry date that a run meets, with
// the names its question shows, and the statements that write an entry, for the caller to run
// in the transaction of its company.
class TPlanilhaLancMGR : public TDAOFactory {
public:
    // Origin of the rows typed on a worksheet (BDORIGEMLANC); 8 are those of the time card.
    static constexpr int kOrigemPlanilha = 7;
    static constexpr int kOrigemCartaoPonto = 8;
    // Entry type (BDCODTIPO) of the rows typed on a worksheet.
    static constexpr int kTipoLancamentoPlanilha = 1;

    TPlanilhaLancMGR(DbContext& db, TComponent* owner, bool cad, const TColunasPlanilhaLanc& colunas)
        : TDAOFactory(db, owner, cad, colunas.tabela), colunas_(colunas) {}

    const TColunasPlanilhaLanc& Colunas() const { return colunas_; }

    // The rows of the verba on the date (and loose-payroll type) of the companies given, of one
    // employee or of all (colaborador 0), each with BDNOMEMP, BDNOMCOL, BDDESCVER, BDTIPOCODVER,
    // BDTIPOREFVER and BDREFHOREMP (the company keeps references in hours, at the date's month).
    void SelectProcessoPla(const std::vector<int>& empresas, int colaborador, const TDateTime_VEK& data, int verba,
                           int tipoFolha = 0);

    SqlCommand ComandoInsertProcessoPla(const TLancamentoPlanilha& lancamento) const;
    // Rewrites the stored row of the key with the entry's date (an admission later in the same
    // month moves it there), reference, value and flag.
    SqlCommand ComandoUpdateProcessoPla(const TLancamentoPlanilha& lancamento, const TDateTime_VEK& dataArmazenada) const;

    // The current row of SelectProcessoPla.
    Currency GetReferencia() const { return FN(colunas_.referencia).AsCurrency(); }
    Currency GetValor() const { return FN(colunas_.valor).AsCurrency(); }
    TDateTime_VEK GetData() const { return FN(colunas_.data).AsDate(); }
    int GetOrigem() const;
    bool GetRefEmHoras() const;

private:
    const TColunasPlanilhaLanc& colunas_;
};

}  // namespace pm
