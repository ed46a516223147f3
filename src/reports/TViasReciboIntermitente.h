#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbRows.h"
#include "platform/report/CompactRows.h"

namespace pm {

class DbContext;
class TKPX_EMP_TPARCELAMENTOS_ITENSMGR;

// The rows of the intermittent slips as the report prints them ("Dados"): every verba of each
// slip once per copy, with its earnings and deductions columns, the effective INSS rate when asked
// for, and, after a slip whose consigned-credit instalment could not be deducted in full, the six
// lines that tell the worker so. A slip is one company, employee, call and competence.
class TViasReciboIntermitente {
public:
    TViasReciboIntermitente(DbContext& db, TKPX_EMP_TPARCELAMENTOS_ITENSMGR& parcelas) : db_(db), parcelas_(parcelas) {}

    // The slip dataset's fields, in order, empty. The slip rows are held compactly: ten thousand
    // slips are some hundred thousand rows of 53 fields.
    static report::CompactRows CriaLinhas();
    // The rows of `consulta` (the slip statement's, every column a field of the slip dataset), in
    // `vias` copies, appended to `linhas`. `aliquotaEfetiva`: the INSS line shows the rate actually
    // paid on its base up to the ceiling of the company's table of the competence. The statement's
    // rows are consumed by the last copy, so that a large run is not held twice.
    void GerarVias(DbRows consulta, int vias, bool aliquotaEfetiva, report::CompactRows& linhas);
    // The same, a row at a time as the statement gives them (the columns of `Adiciona`'s rows are
    // `colunas`), so that a large run is never held but as slip rows; `Finaliza` closes the last slip.
    void Inicia(const std::vector<DbColumn>& colunas, int vias, bool aliquotaEfetiva, report::CompactRows& linhas);
    void Adiciona(const DbRow& origem);
    void Finaliza();
    // The print order: company, then for the emissions by cost centre (1) and by contracting party
    // (2) the party and the centre, the name when ordered by it, then the slip and its lines.
    static std::string OrdemLinhas(int emissao, bool ordemAlfabetica);
    static void Ordena(report::CompactRows& linhas, int emissao, bool ordemAlfabetica);

    // The effective INSS rate, 3 decimals: the deduction over the base up to the ceiling, ×100;
    // none when there is nothing to divide by.
    static std::optional<Currency> AliquotaEfetiva(Currency desconto, Currency base, Currency teto);

private:
    Currency Teto(int empresa, int competencia);
    bool AvisaConsignado(int empresa, int colaborador, int competencia, std::string& contrato);
    void AdicionaAviso(report::CompactRows& linhas, const std::string& contrato) const;
    void FechaSlip();
    using Slip = std::tuple<int, int, int, int>;  // company, employee, call, competence

    DbContext& db_;
    TKPX_EMP_TPARCELAMENTOS_ITENSMGR& parcelas_;
    std::map<std::pair<int, int>, Currency> tetos_;  // per company and competence
    std::map<std::tuple<int, int, int>, std::optional<std::string>> consignados_;
    report::CompactRows* linhas_ = nullptr;
    std::vector<size_t> destino_;  // the slip field of each statement column
    int vias_ = 1;
    bool aliquotaEfetiva_ = false;
    Slip atual_{};
    // Where the slip's keys, values and marks are among the fields.
    std::array<size_t, 13> campos_{};
};

}  // namespace pm
