#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

class Transaction;

// One payment of a calculation in the employee's income-tax record sheet (KPXF_EMP_TFICHAIRRF):
// the income taxed, what it deducted and the tax it withheld, in the month it was paid.
struct TLinhaFichaIRRF {
    int tipo = 0;        // BDTIPOCALCFIR: 0 normal payroll, 1 complementary, 3 vacation, 10 13th salary, 11 its
                         // complement, 50 loose payroll, 100/101 termination, 110/111 a terminated employee's complement
    int referencia = 0;  // BDREFFIR, the competence of the calculation (YYYYMM)
    TDateTime_VEK data;  // BDDATAFIR; the IR competence BDREFIRFIR is its month
    Currency rendimento;  // taxable income before the deductions
    Currency inss, dependentes, pensao, ir;
    Currency descontoSimplificado;  // when it replaced the legal deductions
    Currency indenizacoes;          // BDVALINDFIR: a termination's indemnities, exempt, outside `rendimento`
    int mesesRra = 0;               // not 0: income received cumulatively over these months, taxed apart
};

// The rows of the sheet that are a calculation's own: those of its kinds and of its competence,
// or, for a vacation, of its acquisition period and code, for a loose payroll of its type and date, for an
// intermittent call of its contract. The rows typed by hand (kinds from 9000 up) are never a calculation's.
struct TChaveFichaIRRF {
    int empresa = 0;
    int colaborador = 0;
    std::vector<int> tipos{};
    int referencia = 0;           // not 0: of this competence
    TDateTime_VEK iniPerAquis{};  // not empty: of this vacation
    int codFerias = 0;
    TDateTime_VEK data{};  // not empty: paid on this date (a complementary or loose payroll)
    int codTca = 0;        // not 0: of this type of loose payroll
    int contrato = 0;      // the intermittent call's contract; 0: a calculation of no call
};

// Writes and deletes a calculation's rows of the IR sheet in the caller's transaction, the one
// that stores or deletes the calculation itself. Its statements are the connection's prepared
// ones (Transaction::Prepared), kept across the transactions of a run that commits in batches.
class TGravadorFichaIRRF {
public:
    // The calculation's rows replaced by `linhas`, each taking the next code of the employee.
    void Substitui(Transaction& transacao, const TChaveFichaIRRF& chave, const std::vector<TLinhaFichaIRRF>& linhas);
    // The same for a calculation known to have no rows stored (ComLinhas did not name him in this
    // transaction): only the inserts.
    void Insere(Transaction& transacao, const TChaveFichaIRRF& chave, const std::vector<TLinhaFichaIRRF>& linhas);
    // The employees from `de` to `ate` of the key's company who have rows of its calculation (the
    // key's own employee is not looked at): one read for a batch, along the sheet's key.
    static std::vector<int> ComLinhas(Transaction& transacao, const TChaveFichaIRRF& chave, int de, int ate);
    // The calculation's rows, and the alimony beneficiaries typed on them.
    void Exclui(Transaction& transacao, const TChaveFichaIRRF& chave);

    // The statements that delete the calculation's rows, alimony beneficiaries first.
    static std::vector<SqlCommand> Exclusao(const TChaveFichaIRRF& chave);

    // The kinds of a normal payroll: its own, a termination's and the termination's 13th salary.
    static std::vector<int> TiposFolhaNormal() { return {0, 100, 101}; }
    // Those of a complementary payroll: its own, a terminated employee's and that one's 13th salary.
    static std::vector<int> TiposFolhaComplementar() { return {1, 110, 111}; }
};

}  // namespace pm
