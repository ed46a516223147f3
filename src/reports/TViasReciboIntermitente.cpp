/*
 * Turns the rows of the intermittent slip statement into print rows, one per verba and copy.
 * Inicia fixes the output, the number of copies and the column positions; Adiciona then takes one
 * statement row at a time, fills its derived columns and appends its copies; Finaliza closes the
 * last slip. GerarVias runs the three over rows already loaded. A change of slip key closes the
 * slip before it, which may append the consigned-credit notice. INSS ceilings and notice answers
 * are cached in the object across slips and runs, while Ordena sorts the finished rows separately.
 */
#include "reports/TViasReciboIntermitente.h"

#include <array>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOS_ITENSMGR.h"
#include "reports/ComumRelatorios.h"
#include "reports/OrdenaLinhas.h"
#include "reports/TFontesViasRecibo.h"

namespace pm {
namespace {

constexpr DbType kDinheiro = DbType::BigInt;  // NUMERIC(18,4)
// The array order is the field order of the dataset. The size is written out, so a name added here
// needs the count raised, and one removed without lowering it would leave an unnamed field at the
// end.
constexpr std::array<std::pair<std::string_view, DbType>, 53> kCampos{{
    {"BDCODEMP", DbType::Integer},        {"BDNOMEMP", DbType::Varchar},          {"BDCNPJEMP", DbType::Varchar},
    {"BDLOGREMP", DbType::Varchar},          {"BDENDEMP", DbType::Varchar},          {"BDNUMEMP", DbType::Varchar},
    {"BDCODCID", DbType::Integer},        {"BDNOMCID", DbType::Varchar},          {"BDNOMCOL", DbType::Varchar},
    {"BDCPFCOL", DbType::Varchar},           {"BDPISCOL", DbType::Varchar},          {"BDRGCOL", DbType::Varchar},
    {"BDCTPSCOL", DbType::Varchar},          {"BDSERIECTPSCOL", DbType::Varchar},    {"BDDSERIECTPSCOL", DbType::Varchar},
    {"BDCODCBO", DbType::Integer},        {"BDDESCTFUC", DbType::Varchar},        {"BDSALBASECOL", kDinheiro},
    {"BDCODCONTTI", DbType::Integer},     {"BDDESCCONTRATOTI", DbType::Varchar},  {"BDDATACONVTI", DbType::Date},
    {"BDHORACONVTI", DbType::Time},       {"BDDATAINISERVTI", DbType::Date},   {"BDDATAFIMSERVTI", DbType::Date},
    {"BDDATAPAGTI", DbType::Date},        {"BDLIQUIDO", kDinheiro},      {"BDBINSSFN", kDinheiro},
    {"BDDATAPGTOFN", DbType::Date},       {"BDFGTSFN", kDinheiro},       {"BDFGTS13FN", kDinheiro},
    {"BDCODCOL", DbType::Integer},        {"BDCODVER", DbType::Integer},       {"BDREFFN", DbType::Integer},
    {"BDREFVFN", kDinheiro},        {"BDREFAUXVFN", kDinheiro},    {"BDVALVFN", kDinheiro},
    {"BDVALIFN", kDinheiro},        {"BDDESCVER", DbType::Varchar},         {"BDTIPOCODVER", DbType::Integer},
    {"BDORDEMTIPOCODVER", DbType::Integer}, {"BDORDEMVER", DbType::Integer},   {"BDVIA", DbType::Integer},
    {"BDVLDESCONTO", kDinheiro},    {"BDVLPROVENTO", kDinheiro},   {"BDCLAVER", DbType::Varchar},
    {"BDCONVRESCTI", DbType::Varchar},       {"BDCODCENTRO", DbType::Integer},    {"BDCODTPCC", DbType::Integer},
    {"BDNOMCTA", DbType::Varchar},           {"BDCODTOM", DbType::Integer},       {"BDNOMTOM", DbType::Varchar},
    {"BDTXTMENS", DbType::Varchar},          {"DestaqueDescricaoVerbas", DbType::Boolean},
}};

// The lines that tell the worker that his consigned-credit instalment was not deducted in full.
constexpr std::array<std::string_view, 6> kLinhasAvisoConsignado{
    "", "Não foi possível efetuar o desconto", "integral da sua parcela - Crédito do", "Trabalhador - Contrato: ",
    "Entre em contato com a instituição", "bancária"};
// Notice lines take the codes 1000000 to 1000005. The verba code is the last sort key, so these
// consecutive numbers keep the six texts in reading order.
constexpr int kCodigoAviso = 1000000;
constexpr int kOrdemTipoAviso = 10, kOrdemAviso = 11;
constexpr std::string_view kDescontoInss = "9.010.0";


// Fails on an unknown name instead of returning a negative index, so a statement column without a
// field stops the run at Inicia.
size_t IndiceCampo(const report::CompactRows& linhas, std::string_view nome) {
    const int i = linhas.IndexOf(nome);
    if (i < 0) throw Error("o recibo de intermitente não tem o campo " + std::string(nome));
    return static_cast<size_t>(i);
}


}  // namespace

report::CompactRows TViasReciboIntermitente::CriaLinhas() {
    std::vector<DbColumn> colunas;
    for (const auto& [nome, tipo] : kCampos) {
        DbColumn c;
        c.name = std::string(nome);
        c.type = tipo;
        // Money travels as an integer with four implied decimals, so 12.50 is held as 125000;
        // without the scale the column would read as a whole number.
        if (tipo == kDinheiro) c.scale = -4;
        colunas.push_back(c);
    }
    return report::CompactRows(std::move(colunas));
}

std::optional<Currency> TViasReciboIntermitente::AliquotaEfetiva(Currency desconto, Currency base, Currency teto) {
    // A table without its bands caps nothing: the base stands.
    const Currency divisor = teto.Sign() > 0 && teto < base ? teto : base;
    if (divisor.Sign() <= 0) return std::nullopt;
    return desconto.Prorated(Currency::FromInteger(100), divisor, 3, RoundingRule::HalfUp);
}

// The INSS table is read once per company and competence, since the slips of one run mostly share
// them; later calls answer from the map.
Currency TViasReciboIntermitente::Teto(int empresa, int competencia) {
    const auto chave = std::make_pair(empresa, competencia);
    auto t = tetos_.find(chave);
    if (t == tetos_.end()) t = tetos_.emplace(chave, TFontesViasRecibo(db_).Inss(empresa, competencia).teto).first;
    return t->second;
}

// The notice is due when the competence holds exactly one instalment, of a consigned credit, that
// the payroll deducted less of than its value.
bool TViasReciboIntermitente::AvisaConsignado(int empresa, int colaborador, int competencia, std::string& contrato) {
    // The answer is cached even when no notice is due, as an empty optional, so that employee's
    // instalments are not queried again for another call in the same competence. The contract is
    // written to the output argument only when the result is true.
    const auto chave = std::make_tuple(empresa, colaborador, competencia);
    auto c = consignados_.find(chave);
    if (c == consignados_.end()) {
        std::optional<std::string> aviso;
        if (parcelas_.Select_ReciboSalario(empresa, colaborador, competencia, 0) && parcelas_.RecordCount() == 1) {
            parcelas_.First();
            if (parcelas_.GetECONSIGNADO() && parcelas_.GetVALORPI() > parcelas_.GetVALORDESC())
                aviso = Trim(parcelas_.GetCONTRATOPAR());
        }
        c = consignados_.emplace(chave, aviso).first;
    }
    if (!c->second) return false;
    contrato = *c->second;
    return true;
}

// Works from the last row appended, so it must run before any row of the next slip goes in. The
// copied row gives the notice its company, employee, call and competence, which keeps it with its
// slip after sorting. Two copies produce twelve rows.
void TViasReciboIntermitente::AdicionaAviso(report::CompactRows& linhas, const std::string& contrato) const {
    if (linhas.Empty()) return;
    const DbRow ultima = linhas.Row(linhas.RowCount() - 1);
    for (int via = 1; via <= vias_; ++via)
    for (size_t i = 0; i < kLinhasAvisoConsignado.size(); ++i) {
        DbRow row = ultima;
        row[IndiceCampo(linhas, "BDVIA")] = via;
        // Only the fourth text, index 3, ends in a label that takes the contract number.
        const std::string texto = std::string(kLinhasAvisoConsignado[i]) + (i == 3 ? contrato : std::string());
        row[IndiceCampo(linhas, "BDCODVER")] = kCodigoAviso + static_cast<int>(i);
        row[IndiceCampo(linhas, "BDDESCVER")] = texto;
        // The template row is a real verba, so its amounts are cleared or they would be printed
        // again on each notice line.
        for (const char* zero : {"BDVALVFN", "BDREFVFN", "BDREFAUXVFN", "BDVLPROVENTO", "BDVLDESCONTO"})
            row[IndiceCampo(linhas, zero)] = Currency();
        row[IndiceCampo(linhas, "BDORDEMTIPOCODVER")] = kOrdemTipoAviso;
        row[IndiceCampo(linhas, "BDORDEMVER")] = kOrdemAviso;
        // The first text is empty and serves as a spacer, so it is left without highlight.
        row[IndiceCampo(linhas, "DestaqueDescricaoVerbas")] = !texto.empty();
        linhas.Append(row);
    }
}

void TViasReciboIntermitente::GerarVias(DbRows consulta, int vias, bool aliquotaEfetiva, report::CompactRows& linhas) {
    Inicia(consulta.columns, vias, aliquotaEfetiva, linhas);
    for (DbRow& origem : consulta.rows) {
        Adiciona(origem);
        // Swapping with an empty row releases the memory of each source row as soon as it has been
        // expanded, so source and output are not both held whole.
        DbRow().swap(origem);
    }
    Finaliza();
}

// Keeps a pointer to the caller's rows, which must stay alive until Finaliza.
void TViasReciboIntermitente::Inicia(const std::vector<DbColumn>& colunas, int vias, bool aliquotaEfetiva,
                                     report::CompactRows& linhas) {
    if (vias < 1) throw Error("número de vias inválido: " + std::to_string(vias));
    linhas_ = &linhas;
    vias_ = vias;
    aliquotaEfetiva_ = aliquotaEfetiva;
    atual_ = {};
    // Every column of the statement lands in the field of its name.
    destino_.clear();
    for (const DbColumn& c : colunas) destino_.push_back(IndiceCampo(linhas, c.name));
    // The order here must match the names unpacked from campos_ in Adiciona; all are plain
    // indexes, so a swap would compile and write to the wrong columns.
    campos_ = {IndiceCampo(linhas, "BDCODEMP"),     IndiceCampo(linhas, "BDCODCOL"),     IndiceCampo(linhas, "BDCODCONTTI"),
               IndiceCampo(linhas, "BDREFFN"),      IndiceCampo(linhas, "BDTIPOCODVER"), IndiceCampo(linhas, "BDVALVFN"),
               IndiceCampo(linhas, "BDVLPROVENTO"), IndiceCampo(linhas, "BDVLDESCONTO"), IndiceCampo(linhas, "BDREFVFN"),
               IndiceCampo(linhas, "BDREFAUXVFN"),  IndiceCampo(linhas, "BDCLAVER"),     IndiceCampo(linhas, "BDVIA"),
               IndiceCampo(linhas, "DestaqueDescricaoVerbas")};
}

// Rows must arrive grouped by slip. If a slip came back after another one, it would be closed
// twice and could receive its notice twice.
void TViasReciboIntermitente::Adiciona(const DbRow& origem) {
    if (linhas_ == nullptr) throw Error("recibo de intermitente: linhas sem início");
    report::CompactRows& linhas = *linhas_;
    const auto [cEmp, cCol, cCont, cRef, cTipo, cValor, cProv, cDesc, cRefV, cBase, cClasse, cVia, cDestaque] = campos_;
    DbRow row(linhas.ColumnCount());
    for (size_t i = 0; i < origem.size() && i < destino_.size(); ++i) row[destino_[i]] = origem[i];
    const Slip daLinha{row[cEmp].AsInt32(), row[cCol].AsInt32(), row[cCont].AsInt32(), row[cRef].AsInt32()};
    // The first row only sets the current slip; there is nothing before it to close.
    if (atual_ == Slip{}) atual_ = daLinha;
    if (daLinha != atual_) {
        // Closing comes before this row is appended, because the notice copies the last row of the
        // output.
        FechaSlip();
        atual_ = daLinha;
    }
    const int tipo = row[cTipo].AsInt32();
    const Currency valor = row[cValor].AsCurrency();
    // Types 0 and 2 go to earnings, 1 and 3 to deductions, and the other column gets zero. A value
    // of 150.00 with type 2 gives earnings 150.00 and deductions 0.00; any other type leaves both
    // at zero.
    row[cProv] = tipo == 0 || tipo == 2 ? DbValue(valor) : DbValue(Currency());
    row[cDesc] = tipo == 1 || tipo == 3 ? DbValue(valor) : DbValue(Currency());
    const int referencia = std::get<3>(daLinha);
    // Applies from the starting competence on, and to verbas whose class begins with the INSS
    // deduction prefix, so longer classes below it match too. When no rate can be computed the
    // reference from the statement stays.
    if (aliquotaEfetiva_ && referencia >= kInicioAliquotaEfetiva && !row[cClasse].IsNull() &&
        row[cClasse].AsString().substr(0, kDescontoInss.size()) == kDescontoInss)
        if (const auto taxa = AliquotaEfetiva(valor, row[cBase].AsCurrency(), Teto(std::get<0>(daLinha), referencia))) row[cRefV] = *taxa;
    if (row[cDestaque].IsNull()) row[cDestaque] = false;
    // The copies of a slip differ only in their number; the print order brings each copy together.
    for (int via = 1; via <= vias_; ++via) {
        row[cVia] = via;
        linhas.Append(row);
    }
}

// Without this call the last slip would never get its notice, since the others are closed by the
// row that follows them. A second call does nothing, and Adiciona refuses rows until the next
// Inicia.
void TViasReciboIntermitente::Finaliza() {
    if (linhas_ == nullptr) return;
    FechaSlip();
    atual_ = {};
    linhas_ = nullptr;
}

void TViasReciboIntermitente::FechaSlip() {
    const auto [empresa, colaborador, contrato, referencia] = atual_;
    // A key with a zero part, as when no row was added, identifies no slip and is not looked up.
    if (empresa == 0 || colaborador == 0 || contrato == 0 || referencia == 0) return;
    std::string numero;
    if (AvisaConsignado(empresa, colaborador, referencia, numero)) AdicionaAviso(*linhas_, numero);
}

// Emission 2 in alphabetical order starts with BDCODEMP;BDCODTOM;BDCODTPCC;BDNOMCOL. BDCODCOL
// still follows the name, so namesakes do not mix, and BDVIA precedes the line keys so that each
// copy prints whole.
std::string TViasReciboIntermitente::OrdemLinhas(int emissao, bool ordemAlfabetica) {
    std::string ordem = "BDCODEMP;";
    if (emissao == 1 || emissao == 2) ordem += std::string(emissao == 2 ? "BDCODTOM;" : "") + "BDCODTPCC;";
    if (ordemAlfabetica) ordem += "BDNOMCOL;";
    // The competence keeps apart the slips of a call worked across two months.
    return ordem + "BDCODCOL;BDCODCONTTI;BDREFFN;BDVIA;BDORDEMTIPOCODVER;BDORDEMVER;bdcodver";
}

void TViasReciboIntermitente::Ordena(report::CompactRows& linhas, int emissao, bool ordemAlfabetica) {
    OrdenaPor(linhas, OrdemLinhas(emissao, ordemAlfabetica));
}

}  // namespace pm
