#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;
class TDAOFactory;

// When a company pays the month's salaries (KPXF_BASE_TEMPCALC.BDPAGEMP, BDPAGEMPCONTR).
enum TRegraPagamento : int {
    rpUltimoDiaUtil = 1,  // the last working day of the month
    rpQuintoDiaUtil = 2,  // the 5th working day of the next month
};

// What a company is registered with from a competence on.
struct TEmpresaDados {
    int codigo = 0;
    std::string nome;       // company name (razão social); required
    std::string apelido;    // trade name; may be empty
    std::string documento;  // CNPJ or CPF, masked or not; stored digits only; required and valid
    int cidade = 0;         // TCIDADE.BDCODCID; 0 for none
    int pagEmp = rpQuintoDiaUtil;       // employees
    int pagEmpContr = rpQuintoDiaUtil;  // contributors (class group 2)
    int codInss = 1;        // KPXF_TABELAS_TINSS
    int codIr = 1;          // KPXF_TABELAS_TIR
    // The employer's charges on the payroll and its accruals (KPXF_BASE_TEMPGPS) and the rule of
    // the net pay (KPXF_BASE_TEMPCALC); left unset, what is stored stays.
    std::optional<int> fpasTerceiros;      // KPX_BASE_TFPAS_TERCEIROS.BDCODFPASTERC; 0 for none
    std::optional<Currency> aliqRat;       // RAT of the CNAE: 1, 2 or 3 %
    std::optional<Currency> fap;           // 0,5000 to 2,0000
    std::optional<bool> pisFolha;          // PIS of 1 % on the payroll
    std::optional<Currency> arredondaLiquido;  // the unit the net pay is rounded up to; 0 none
    std::optional<bool> estouroLiquido;    // deductions above the earnings go to the next month
    // The employees' own PDFs (slips, receipts) open only with their CPF (KPXF_BASE_TEMPPAR.BDSENHAARQEMP).
    std::optional<bool> senhaPdf;
};

// Writes companies through managers aggregated to a master: what it writes lands with the
// master's commit, or not at all. A company is its TEMPRESAS row plus its rows of the competence
// in TEMPRESAS_REF, KPXF_BASE_TEMPCALC and KPXF_BASE_TEMPVINC; a competence the company has no
// row of yet starts from the row in force before it, so columns this writer does not know keep
// their values. Rows of later competences keep their own values.
class TGravadorEmpresa {
public:
    // `mestre` must have no pending writes yet; it must outlive the writer.
    explicit TGravadorEmpresa(TDAOFactory& mestre);
    ~TGravadorEmpresa();
    TGravadorEmpresa(const TGravadorEmpresa&) = delete;
    TGravadorEmpresa& operator=(const TGravadorEmpresa&) = delete;

    // Error with the reason for data that cannot be written (no code or name, an invalid
    // document or competence).
    void Escreve(const TEmpresaDados& dados, int competencia);
    // Removes the company's rows of the competence from every per-competence company table;
    // with `empresaInteira` also the company's own rows (TEMPRESAS, phase-in, partnerships).
    void ExcluiCompetencia(int empresa, int competencia, bool empresaInteira);

private:
    TDAOFactory& Tabela(const char* nome);

    TDAOFactory* mestre_;
    std::vector<std::unique_ptr<TDAOFactory>> tabelas_;
};

// Writes a company and its rows of the competence in one transaction of its own; Error (nothing
// written) when the data cannot be written.
void GravaEmpresa(DbContext& db, const TEmpresaDados& dados, int competencia);

}  // namespace pm
