/*
 * Validates a company's data and writes or deletes its rows across the company tables. Every table
 * is reached through a manager aggregated to one master, so the rows stand or fall with the
 * master's commit, which the writer itself never issues. Writing goes through one routine that
 * edits the row of the competence or starts it as a copy of the one before. The free function at
 * the end supplies the master and the transaction for a caller that has none.
 */
#include "platform/staff/company/TGravadorEmpresa.h"

#include <string_view>
#include <utility>

#include "platform/core/CpfCnpj.h"
#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/UnitOfWork.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/SqlIdentifier.h"

namespace pm {

namespace {

// A manager of one of the company tables, for the writer.
class TTabelaEmpresaMGR : public TDAOFactory {
public:
    TTabelaEmpresaMGR(DbContext& db, std::string tabela) : TDAOFactory(db, nullptr, true, std::move(tabela)) {}
};

// The company's tables keyed by company and competence (BDREFEMP).
constexpr const char* kTabelasPorCompetencia[] = {
    "TEMPRESAS_REF",       "KPXF_BASE_TEMPCALC",    "KPXF_BASE_TEMPPAR",  "KPXF_BASE_TEMPPROP", "KPXF_BASE_TEMPVINC",
    "KPX_BASE_TEMPVINC",   "KPXF_BASE_TEMPESOCIAL", "KPXF_BASE_TEMPGPS",  "KPXF_BASE_TEMPGRCS",
};
// The company's own rows, removed with the company.
constexpr const char* kTabelasDaEmpresa[] = {"KPXF_BASE_TEMPMP932", "KPX_ESOCIAL_TFASEAMENTO", "TEMPRESAS_SCP", "TEMPRESAS"};

// Blank text is stored as null, not as an empty string; other text is stored trimmed.
DbValue TextoOuNulo(std::string_view texto) {
    const std::string_view limpo = Trim(texto);
    return limpo.empty() ? DbValue() : DbValue(limpo);
}

DbValue CodigoOuNulo(int codigo) { return codigo > 0 ? DbValue(codigo) : DbValue(); }

using TValores = std::vector<std::pair<const char*, DbValue>>;

// Throws at the first rule broken, so only one problem is reported at a time. It runs before any
// row is touched.
void Valida(const TEmpresaDados& dados, int competencia) {
    if (dados.codigo <= 0) throw Error("Empresa sem código: informe um código maior que zero");
    const std::string empresa = "Empresa " + std::to_string(dados.codigo);
    if (Trim(dados.nome).empty()) throw Error(empresa + ": informe a razão social");
    const std::string documento = StripDocumentMask(dados.documento);
    // The length without the mask chooses the check: 11 characters are tested as a CPF, any other
    // length, even none, as a CNPJ.
    if (documento.size() == 11 ? !IsValidCpf(documento) : !IsValidCnpj(documento))
        throw Error(empresa + ": CNPJ/CPF inválido: \"" + dados.documento + "\"");
    // A competence fails in two ways, by a conversion error or by giving an empty reference; both
    // end in the same message below.
    bool competenciaValida = false;
    try {
        competenciaValida = !TReferencia_VEK(competencia).IsEmpty();
    } catch (const EConvertError&) {
    }
    if (!competenciaValida) throw Error(empresa + ": competência inválida: " + std::to_string(competencia));
    for (int regra : {dados.pagEmp, dados.pagEmpContr})
        if (regra != rpUltimoDiaUtil && regra != rpQuintoDiaUtil)
            throw Error(empresa + ": regra de pagamento inválida: " + std::to_string(regra));
    if (dados.codInss <= 0 || dados.codIr <= 0) throw Error(empresa + ": informe as tabelas de INSS e de IR");
    // Unset and zero both pass, so a rate can be cleared to 0; 1,5 is refused.
    if (dados.aliqRat && !dados.aliqRat->IsZero() && *dados.aliqRat != Currency::FromInteger(1) &&
        *dados.aliqRat != Currency::FromInteger(2) && *dados.aliqRat != Currency::FromInteger(3))
        throw Error(empresa + ": a alíquota RAT é de 1, 2 ou 3%: " + dados.aliqRat->ToString());
    // Decreto 6.957/2009: the FAP multiplies the RAT by 0,5000 to 2,0000
    if (dados.fap && !dados.fap->IsZero() &&
        (*dados.fap < Currency::Parse("0,5") || *dados.fap > Currency::FromInteger(2)))
        throw Error(empresa + ": o FAP vai de 0,5000 a 2,0000: " + dados.fap->ToString(4));
    if (dados.arredondaLiquido && *dados.arredondaLiquido < Currency())
        throw Error(empresa + ": o arredondamento do líquido não pode ser negativo");
}

// Adds the column only when a value was given. A column left out of the list is not assigned, so
// it keeps what the row already holds.
template <class T>
void Se(TValores& valores, const char* coluna, const std::optional<T>& valor) {
    if (valor) valores.emplace_back(coluna, DbValue(*valor));
}

// Writes the company's row of the competence (0: of a table without competence), starting a new
// one from the row in force before it.
void EscreveLinha(TDAOFactory& tabela, int empresa, int competencia, const TValores& valores) {
    // With rows of 202401 and 202405, writing 202403 selects only 202401. It is not the competence
    // itself, so its values are copied into a new 202403 row, and 202405 is never read or changed.
    Filter filtro;
    filtro.Where("BDCODEMP", empresa);
    if (competencia != 0) filtro.Where("BDREFEMP", FilterOp::LessOrEqual, competencia);
    tabela.Select(filtro, competencia != 0 ? std::vector<std::string>{"BDREFEMP"} : std::vector<std::string>{});
    // The rows come in ascending competence, so the last one is either the competence's own or the
    // nearest before it.
    tabela.Last();
    const bool existe = !tabela.IsEmpty() && (competencia == 0 || tabela.FN("BDREFEMP").AsInteger() == competencia);
    if (existe) {
        tabela.Edit();
    } else {
        // The old values are taken before Append, because afterwards the fields belong to the new
        // row. With no earlier row the list stays empty and the new row starts without copied
        // values.
        std::vector<std::pair<std::string, DbValue>> anterior;
        if (!tabela.IsEmpty())
            for (int i = 0; i < tabela.FieldCount(); ++i)
                anterior.emplace_back(tabela.Column(i).name, tabela.FN(tabela.Column(i).name).Value());
        tabela.Append();
        for (const auto& [coluna, valor] : anterior) tabela.FN(coluna).SetValue(valor);
        // The keys are set after the copy, which has just brought in the earlier row's BDREFEMP;
        // in the other order the new row would carry the old competence.
        tabela.FN("BDCODEMP").SetValue(empresa);
        if (competencia != 0) tabela.FN("BDREFEMP").SetValue(competencia);
    }
    // Given values go last so that they win over the copied ones.
    for (const auto& [coluna, valor] : valores) tabela.FN(coluna).SetValue(valor);
    tabela.Post();
}

// Deletes from the front until the set is empty, so the loop ends only because each Delete takes
// its row out of the set. Nothing selected means nothing to do.
void ExcluiLinhas(TDAOFactory& tabela, const Filter& filtro) {
    tabela.Select(filtro);
    while (!tabela.IsEmpty()) {
        tabela.First();
        tabela.Delete(true, false);
    }
}

}  // namespace

TGravadorEmpresa::TGravadorEmpresa(TDAOFactory& mestre) : mestre_(&mestre) {
    // Aggregated now: a master takes no new aggregate once it holds writes.
    for (const char* nome : kTabelasPorCompetencia) Tabela(nome);
    for (const char* nome : kTabelasDaEmpresa) Tabela(nome);
}

TGravadorEmpresa::~TGravadorEmpresa() = default;

// Finds the table's manager by name, or creates and aggregates it. The constructor calls it for
// both lists, so later calls with those names only look up; a table used by the writer but absent
// from the lists would be aggregated too late.
TDAOFactory& TGravadorEmpresa::Tabela(const char* nome) {
    for (const auto& tabela : tabelas_)
        if (SameIdentifier(tabela->TableName(), nome)) return *tabela;
    // Held by pointer, so the references given to the master and to callers stay valid when the
    // vector grows.
    tabelas_.push_back(std::make_unique<TTabelaEmpresaMGR>(mestre_->Db(), nome));
    mestre_->AddAggregate(*tabelas_.back());
    return *tabelas_.back();
}

void TGravadorEmpresa::Escreve(const TEmpresaDados& dados, int competencia) {
    // Must stay first: bad data then throws before the master holds any write.
    Valida(dados, competencia);
    // Competence 0 selects the table's single row per company, as TEMPRESAS has no BDREFEMP.
    EscreveLinha(Tabela("TEMPRESAS"), dados.codigo, 0, {{"BDCNPJEMP", StripDocumentMask(dados.documento)}});
    EscreveLinha(Tabela("TEMPRESAS_REF"), dados.codigo, competencia,
                 {{"BDNOMEMP", TextoOuNulo(dados.nome)},
                  {"BDAPEEMP", TextoOuNulo(dados.apelido)},
                  {"BDCODCID", CodigoOuNulo(dados.cidade)}});
    // The two payment rules are plain fields with defaults, so they overwrite the stored ones on
    // every write, unlike the optional values added after them.
    TValores calculo{{"BDPAGEMP", dados.pagEmp}, {"BDPAGEMPCONTR", dados.pagEmpContr}};
    Se(calculo, "BDARREDLIQEMP", dados.arredondaLiquido);
    Se(calculo, "BDESTOUROEMP", dados.estouroLiquido);
    EscreveLinha(Tabela("KPXF_BASE_TEMPCALC"), dados.codigo, competencia, calculo);
    TValores encargos;
    // Unset leaves the column alone, while 0 clears it to null; `Se` would store the 0.
    if (dados.fpasTerceiros) encargos.emplace_back("BDCODFPASTERC", CodigoOuNulo(*dados.fpasTerceiros));
    Se(encargos, "BDALIQRAT", dados.aliqRat);
    // no FAP given leaves the RAT as it is (the accruals read a missing FAP as 1)
    if (dados.fap) encargos.emplace_back("BDFAP", dados.fap->IsZero() ? DbValue() : DbValue(*dados.fap));
    Se(encargos, "BDPISFOLHA", dados.pisFolha);
    // With no charge given, no row is started in this table for the competence.
    if (!encargos.empty()) EscreveLinha(Tabela("KPXF_BASE_TEMPGPS"), dados.codigo, competencia, encargos);
    EscreveLinha(Tabela("KPXF_BASE_TEMPVINC"), dados.codigo, competencia,
                 {{"BDCODINSS", dados.codInss}, {"BDCODIR", dados.codIr}});
    if (dados.senhaPdf)
        EscreveLinha(Tabela("KPXF_BASE_TEMPPAR"), dados.codigo, competencia, {{"BDSENHAARQEMP", *dados.senhaPdf ? 1 : 0}});
}

// With `empresaInteira` the competence is ignored and the rows of every competence go.
void TGravadorEmpresa::ExcluiCompetencia(int empresa, int competencia, bool empresaInteira) {
    for (const char* nome : kTabelasPorCompetencia) {
        Filter filtro;
        filtro.Where("BDCODEMP", empresa);
        if (!empresaInteira) filtro.Where("BDREFEMP", competencia);
        ExcluiLinhas(Tabela(nome), filtro);
    }
    if (!empresaInteira) return;
    // TEMPRESAS ends its list, so the company's row is deleted after the rows that carry its code.
    for (const char* nome : kTabelasDaEmpresa) ExcluiLinhas(Tabela(nome), Filter().Where("BDCODEMP", empresa));
}

void GravaEmpresa(DbContext& db, const TEmpresaDados& dados, int competencia) {
    TSQLMGR mestre(db);
    TGravadorEmpresa gravador(mestre);
    UnitOfWork gravacao(mestre);  // after the writer: its tables still hold their rows when it rolls back
    gravador.Escreve(dados, competencia);
    // An Error from Escreve skips this line, and the unit of work rolls back as it goes out of
    // scope.
    gravacao.Commit();
}

}  // namespace pm
