#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The key of one row of KPXF_EMP_FGTSDIG_TRAB, as a consult row carries it.
struct TChaveFGTSDigTrab {
    std::string documento;  // BDCNPJEMP
    std::string cpf;        // BDCPFCOL
    int colaborador = 0;    // BDCODCOL
    int competencia = 0;    // BDCOMPAPU
    std::string tipo;       // BDTIPODEP
};

// Manager of KPXF_EMP_FGTSDIG_TRAB, the FGTS the FGTS Digital portal computed per worker,
// competence and deposit type (the import of its worker reports fills it).
class TKPXF_EMP_FGTSDIG_TRABMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_FGTSDIG_TRAB";
    // The deposit types the import stores for the annual 13th and for a termination.
    static constexpr const char* kTipo13 = "13º";
    static constexpr const char* kTipoRescisao = "Rescisão";

    TKPXF_EMP_FGTSDIG_TRABMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_FGTSDIG_TRABMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_FGTSDIG_TRABMGR>(db, owner, cad);
    }

    // Every row, ordered by document, employee and competence (latest first).
    void CarregarRegistros();
    // One line per row with the company's and employee's data and the competence shown "MM/YYYY"
    // (BDCOMPMMAA). For an employee whose termination pays the previous month's FGTS with it
    // (BDCALCFGTSMESANT), the monthly row of the competence before the termination is not listed
    // and its monthly base and deposit are shown in the termination row of the termination's
    // competence (the competence before January is December of the year before). BDBASEREMUNTOTAL
    // and BDVALORFGTS show the four bases and the four deposits summed.
    void SelectConsulta();
    // Deletes, in one transaction, exactly the rows a consult row shows: the row of `chave` and,
    // when the consult merged it into that row, the previous competence's monthly row. The number
    // of rows deleted.
    int ExcluirItens(const TChaveFGTSDigTrab& chave);

    // The key of the current row.
    TChaveFGTSDigTrab ChaveAtual() const;

    // The previous competence of a YYYYMM: January goes back to December of the year before.
    static int CompetenciaAnterior(int competencia) {
        return competencia % 100 == 1 ? competencia - 89 : competencia - 1;
    }
};

}  // namespace pm
