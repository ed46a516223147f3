#include "platform/staff/contract/TRHCOLAB_CONTR.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/EmVigorPorColaborador.h"
#include "platform/staff/managers/TDependentesColMGR.h"

namespace pm {
namespace {

// The monthly satellites of the contract, each read at its row in force at the competence; one
// of a part (TRHCOLAB_CONTR::TParte) only when the part is asked for.
struct Satelite {
    const char* tabela;
    std::initializer_list<std::string_view> colunas;
    unsigned parte = 0;  // 0: the core, always read
};

const Satelite kSatelites[] = {
    {"KPX_EMP_TCOLCON_CAD", {"BDNOMCOL"}},
    {"KPXF_EMP_TCOL_CALC", {"BDTIPOCOL", "BDHORASMENSAISCOL", "BDHORASSEMANAISCOL", "BDHORASDIARIASCOL", "BDPERCADISAL"}},
    {"KPXF_EMP_TCOLCON_FGTSGPS", {"BDCATEGORIACOL", "BDCATEGORIAESOCIAL", "BDDATAOPCAOFGTSCOL", "BDPERCFGTSCOL"}},
    {"KPX_EMP_TCOLCON_VINC", {"BDCODCLA"}},
    {"KPX_EMP_TCOL_VINC", {"BDCODSINTRAB"}, TRHCOLAB_CONTR::kSindicato},
};

const DbValue kNulo;

// Rows sorted by date: the latest not after the day, else the earliest; null without rows.
template <class Row> const Row* LinhaEmVigor(const std::vector<Row>& rows, const TDateTime_VEK& dia, TDateTime_VEK Row::*data) {
    if (rows.empty()) return nullptr;
    const Row* found = &rows.front();
    for (const Row& row : rows)
        if (row.*data <= dia) found = &row;
    return found;
}

}  // namespace

class TRHCOLAB_CONTR::Campos {
public:
    Campos(const std::vector<DbColumn>& colunas, const DbRow& contrato, std::vector<const DbRow*> satelites,
           const std::map<int, DbValue>& grupos)
        : colunas_(colunas), contrato_(contrato), satelites_(std::move(satelites)), grupos_(grupos) {}

    // The column of that name; a satellite without a row in force gives null, as an outer join would.
    const DbValue& FN(std::string_view nome) const {
        for (size_t s = 0; s < std::size(kSatelites); ++s) {
            size_t i = 0;
            for (std::string_view coluna : kSatelites[s].colunas) {
                if (SameIdentifier(nome, coluna)) return satelites_[s] ? (*satelites_[s])[i] : kNulo;
                ++i;
            }
        }
        if (SameIdentifier(nome, "BDGRUPOCLA")) {
            // The group of the class of the link in force.
            const DbValue& classe = FN("BDCODCLA");
            if (classe.IsNull()) return kNulo;
            auto grupo = grupos_.find(classe.AsInt32());
            return grupo == grupos_.end() ? kNulo : grupo->second;
        }
        const int coluna = IndexOfColumn(colunas_, nome);
        if (coluna < 0) throw Error("campo " + std::string(nome) + " não existe no contrato do colaborador");
        return contrato_[static_cast<size_t>(coluna)];
    }

private:
    const std::vector<DbColumn>& colunas_;
    const DbRow& contrato_;
    std::vector<const DbRow*> satelites_;
    const std::map<int, DbValue>& grupos_;
};

// Each satellite is read whole for the key and its row in force picked per employee.
template <class Visit>
void TRHCOLAB_CONTR::LeContratos(Transaction& t, const std::string& chave, const DbParams& chaveParams,
                                 const TReferencia_VEK& competencia, unsigned partes, Visit visit) {
    const int referencia = competencia.GetAnoMesDB();
    // Per satellite, by employee in code order: his row in force (none for a part not asked for).
    std::vector<std::vector<std::pair<int, DbRow>>> emVigor;
    for (const Satelite& satelite : kSatelites)
        emVigor.push_back(satelite.parte == 0 || (partes & satelite.parte) != 0
                              ? EmVigorPorColaborador(t, satelite.tabela, satelite.colunas, chave, chaveParams, referencia)
                              : std::vector<std::pair<int, DbRow>>());
    std::map<int, DbValue> grupos;
    for (const DbRow& r : t.Query("select BDCODCLA, BDGRUPOCLA from KPX_BASE_TCLASSE").rows)
        grupos[r[0].AsInt32()] = r[1];

    // The admission's salary is read apart (Le), only for whoever has no salary by day.
    ResultSet contratos = t.Prepared("select C.BDCODCOL, C.BDCONTRCOL, C.BDDATAADMCOL from KPX_EMP_TCOLCON C" + chave +
                                     " order by C.BDCODCOL")
                              ->Open(chaveParams);
    // The employees come in code order, as the satellites' rows: each satellite is walked once.
    std::vector<size_t> proxima(std::size(kSatelites), 0);
    while (contratos.Next()) {
        const DbRow& contrato = contratos.Row();
        const int colaborador = contrato[0].AsInt32();
        std::vector<const DbRow*> satelites;
        for (size_t s = 0; s < emVigor.size(); ++s) {
            while (proxima[s] < emVigor[s].size() && emVigor[s][proxima[s]].first < colaborador) ++proxima[s];
            const bool tem = proxima[s] < emVigor[s].size() && emVigor[s][proxima[s]].first == colaborador;
            satelites.push_back(tem ? &emVigor[s][proxima[s]].second : nullptr);
        }
        visit(Campos(contratos.Columns(), contrato, std::move(satelites), grupos));
    }
}

TRHCOLAB_CONTR TRHCOLAB_CONTR::Carrega(DbContext& db, int empresa, int colaborador, const TReferencia_VEK& competencia,
                                       const TDateTime_VEK& data) {
    std::vector<TRHCOLAB_CONTR> contratos = Le(db, empresa, colaborador, competencia, data, kTodasAsPartes);
    if (contratos.empty()) {
        Transaction leitura(db.Connection(), DbContext::ReadOptions());
        const bool semEmpresa = leitura.Query("select BDCODEMP from TEMPRESAS where BDCODEMP = ?", {empresa}).rows.empty();
        leitura.Commit();
        if (semEmpresa) throw Error("Empresa " + std::to_string(empresa) + " não cadastrada.");
        throw Error("Colaborador " + std::to_string(colaborador) + " não cadastrado na empresa " + std::to_string(empresa) +
                    ".");
    }
    return std::move(contratos.front());
}

std::vector<TRHCOLAB_CONTR> TRHCOLAB_CONTR::CarregaEmpresa(DbContext& db, int empresa, const TReferencia_VEK& competencia,
                                                           const TDateTime_VEK& data, unsigned partes) {
    return Le(db, empresa, std::nullopt, competencia, data, partes);
}

std::vector<TRHCOLAB_CONTR> TRHCOLAB_CONTR::Le(DbContext& db, int empresa, std::optional<int> colaborador,
                                               const TReferencia_VEK& competencia, const TDateTime_VEK& data,
                                               unsigned partes) {
    if (competencia.IsEmpty()) throw Error("Competência não informada para o contrato do colaborador.");
    // Every query of the batch takes the same key: the company, and the employee when one is asked.
    const std::string chave = std::string(" where C.BDCODEMP = ?") + (colaborador ? " and C.BDCODCOL = ?" : "");
    const DbParams params = colaborador ? DbParams{empresa, *colaborador} : DbParams{empresa};

    std::vector<TRHCOLAB_CONTR> contratos;
    // the contract and its days as of one moment, read in one transaction
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    LeContratos(leitura, chave, params, competencia, partes, [&](const Campos& linha) {
        TRHCOLAB_CONTR c;
        c.partes_ = partes;
        c.empresa_ = empresa;
        c.colaborador_ = linha.FN("BDCODCOL").AsInt32();
        c.competencia_ = competencia;
        c.data_ = data.IsEmpty() ? competencia.GetUltDiaToDate() : data;
        c.LeContrato(linha);
        contratos.push_back(std::move(c));
    });
    // The contracts come in code order: the employee's of a row whose first column is his code.
    auto de = [&](const DbValue& codigo) -> TRHCOLAB_CONTR* {
        const int colaborador = codigo.AsInt32();
        auto it = std::lower_bound(contratos.begin(), contratos.end(), colaborador,
                                   [](const TRHCOLAB_CONTR& c, int codigo) { return c.colaborador_ < codigo; });
        return it == contratos.end() || it->colaborador_ != colaborador ? nullptr : &*it;
    };
    const auto linhas = [&](const std::string& sql) { return leitura.Query(sql, params).rows; };
    // Each row of the employees read, as it comes, with his contract.
    const auto paraCada = [&](const std::string& sql, auto visita) {
        ResultSet linha = leitura.Prepared(sql)->Open(params);
        while (linha.Next())
            if (TRHCOLAB_CONTR* c = de(linha.Row()[0])) visita(*c, linha.Row());
    };

    paraCada("select C.BDCODCOL, C.BDDATACOL, C.BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA C" + chave +
                 " order by C.BDCODCOL, C.BDDATACOL",
             [](TRHCOLAB_CONTR& c, const DbRow& r) { c.salarios_.push_back({r[1].AsDate(), r[2].AsCurrency()}); });
    // Without a salary by day the admission's stands, else the contract's opening one: looked up
    // only when someone has none (two lookups per employee, for a value most never use).
    if (std::any_of(contratos.begin(), contratos.end(), [](const TRHCOLAB_CONTR& c) { return c.salarios_.empty(); }))
        paraCada("select C.BDCODCOL, coalesce(ADM.BDSALINICOL, PA.BDSALINICOL) from KPX_EMP_TCOLCON C left join "
                 "KPX_EMP_TCOL_ADM ADM on ADM.BDCODEMP = C.BDCODEMP and ADM.BDCODCOL = C.BDCODCOL left join "
                 "KPX_EMP_TCOLCON_PARTIDA PA on PA.BDCODEMP = C.BDCODEMP and PA.BDCODCOL = C.BDCODCOL" + chave,
                 [](TRHCOLAB_CONTR& c, const DbRow& r) {
                     if (c.salarios_.empty()) c.salarioInicial_ = r[1].AsCurrency();
                 });

    if (partes & kFuncao)
        paraCada("select C.BDCODCOL, C.BDDATACOL, C.BDCODPLAFUC, C.BDCODTFUC, C.BDCODPQUA, C.BDCODQH from "
                 "KPX_EMP_TCOL_VINCDIA C" + chave + " order by C.BDCODCOL, C.BDDATACOL",
                 [](TRHCOLAB_CONTR& c, const DbRow& r) {
                     c.vinculos_.push_back({r[1].AsDate(), r[2].AsInt32(), r[3].AsInt32(), r[4].AsInt32(), r[5].AsInt32()});
                 });

    // Several allocations of one day: the one entered at the latest hour is in force at its end.
    if (partes & kAlocacao)
        paraCada("select C.BDCODCOL, C.BDDATAENTRADA, C.BDCODCENTRO, C.BDCODTPCC from KPXF_EMP_TPREPFN C" + chave +
                     " order by C.BDCODCOL, C.BDDATAENTRADA, C.BDHORAENTRADA, C.BDORDEM",
                 [](TRHCOLAB_CONTR& c, const DbRow& r) {
                     c.alocacoes_.push_back({r[1].AsDate(), r[2].AsInt32(), r[3].AsInt64()});
                 });

    paraCada("select C.BDCODCOL, C.BDDATARESCISAO, C.BDREFRESCISAO, C.BDDATAPAGRESCISAO, C.BDDATAAVPREVIO, "
             "C.BDPROJECAOAVISO, C.BDTIPOAVPREV, C.BDCODPRES, C.BDCALCFGTSMESANT, C.BDSALDOFGTS, P.BDCODMOTESRESC, "
             "P.BDGRRFPRES, P.BDPERCMULTAFGTS, P.BDPERCMULTAFGTSCS from KPX_EMP_TRESCISAO C left join "
             "KPX_BASE_TPREPRESC P on P.BDCODPRES = C.BDCODPRES" + chave,
             [](TRHCOLAB_CONTR& c, const DbRow& r) { c.LeRescisao(r); });

    // Each dependant with his data in force at the competence, picked walking every version.
    if (partes & kDependentes)
        for (const DbRow& r : EmVigorPorChave(
                 linhas("select C.BDCODCOL, C.BDCODDPN, R.BDREFDPN, C.BDDATAENTREDPN, R.BDNOMEDPN, R.BDDATANASCDPN, "
                        "R.BDDEPIRDPN, R.BDSALFAMDPN, R.BDINVALIDODPN from KPX_EMP_TDEP C join KPX_EMP_TDEP_REF R on "
                        "R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL and R.BDCODDPN = C.BDCODDPN" + chave +
                        " order by C.BDCODCOL, C.BDCODDPN, R.BDREFDPN"),
                 2, competencia.GetAnoMesDB()))
            if (TRHCOLAB_CONTR* c = de(r[0]))
                c->dependentes_.push_back({r[1].AsInt32(), r[4].AsString(), r[5].AsDate(), r[3].AsDate(), r[6].AsFlag(),
                                           r[7].AsFlag(), r[8].AsFlag()});
    leitura.Commit();
    return contratos;
}

void TRHCOLAB_CONTR::LeContrato(const Campos& sql) {
    nome_ = sql.FN("BDNOMCOL").AsString();
    contribuinte_ = sql.FN("BDCONTRCOL").AsInt32();
    admissao_ = sql.FN("BDDATAADMCOL").AsDate();
    tipoColaborador_ = sql.FN("BDTIPOCOL").AsInt32();
    horasSemanais_ = sql.FN("BDHORASSEMANAISCOL").AsCurrency();
    // Hours not given follow from the weekly ones: 44 a week are 220 a month and 7,3333 a day.
    horasMensais_ = sql.FN("BDHORASMENSAISCOL").IsNull() ? horasSemanais_ * 5 : sql.FN("BDHORASMENSAISCOL").AsCurrency();
    horasDiarias_ = sql.FN("BDHORASDIARIASCOL").IsNull() ? horasSemanais_.DividedBy(6, 4, RoundingRule::HalfUp) : sql.FN("BDHORASDIARIASCOL").AsCurrency();
    percAdiantamento_ = sql.FN("BDPERCADISAL").AsCurrency();
    categoria_ = sql.FN("BDCATEGORIACOL").AsInt32();
    categoriaESocial_ = sql.FN("BDCATEGORIAESOCIAL").AsInt32();
    opcaoFgts_ = sql.FN("BDDATAOPCAOFGTSCOL").AsDate();
    percFgts_ = sql.FN("BDPERCFGTSCOL").AsCurrency();
    classe_ = sql.FN("BDCODCLA").AsInt32();
    grupoClasse_ = sql.FN("BDGRUPOCLA").AsInt32();
    sindicato_ = sql.FN("BDCODSINTRAB").AsInt32();
}

// The termination's row of the contract read, after the employee's code.
void TRHCOLAB_CONTR::LeRescisao(const DbRow& r) {
    rescisao_.data = r[1].AsDate();
    rescisao_.referencia = r[2].AsInt32();
    rescisao_.pagamento = r[3].AsDate();
    rescisao_.aviso = r[4].AsDate();
    rescisao_.projecaoAviso = r[5].AsDate();
    rescisao_.tipoAviso = r[6].AsInt32();
    rescisao_.motivo = r[7].AsInt32();
    rescisao_.fgtsMesAnterior = r[8].AsFlag();
    rescisao_.saldoFgts = r[9].AsCurrency();
    rescisao_.motivoESocial = r[10].AsInt32();
    rescisao_.grrf = r[11].AsInt32();
    rescisao_.multa40 = r[12].AsCurrency();
    rescisao_.multa10 = r[13].AsCurrency();
}

Currency TRHCOLAB_CONTR::GetSalarioBaseEm(const TDateTime_VEK& dia) const {
    const TSalarioDia* row = LinhaEmVigor(salarios_, dia, &TSalarioDia::data);
    return row ? row->salario : salarioInicial_;
}

TDateTime_VEK TRHCOLAB_CONTR::GetDataSalarioEm(const TDateTime_VEK& dia) const {
    const TSalarioDia* row = LinhaEmVigor(salarios_, dia, &TSalarioDia::data);
    return row ? row->data : TDateTime_VEK();
}

TRHCOLAB_CONTR::TVinculoDia TRHCOLAB_CONTR::VinculoEm(const TDateTime_VEK& dia) const {
    Exige(kFuncao);
    const TVinculoDia* row = LinhaEmVigor(vinculos_, dia, &TVinculoDia::data);
    return row ? *row : TVinculoDia();
}

TAlocacao TRHCOLAB_CONTR::GetAlocacaoEm(const TDateTime_VEK& dia) const {
    Exige(kAlocacao);
    const TAlocacao* row = LinhaEmVigor(alocacoes_, dia, &TAlocacao::dataEntrada);
    return row ? *row : TAlocacao();
}

int TRHCOLAB_CONTR::GetNroDependentesIRRF() const { return TDependentesColMGR::Conta(GetDependentes(), data_).irrf; }

int TRHCOLAB_CONTR::GetNroDependentesSalarioFamilia() const {
    return TDependentesColMGR::Conta(GetDependentes(), data_).salarioFamilia;
}

void TRHCOLAB_CONTR::Exige(TParte parte) const {
    if ((partes_ & parte) != 0) return;
    const char* nome = parte == kSindicato ? "o sindicato"
                       : parte == kFuncao  ? "a função"
                       : parte == kAlocacao ? "a alocação"
                                            : "os dependentes";
    throw Error("O contrato do colaborador " + std::to_string(colaborador_) + " foi lido sem " + nome +
                ", que o cálculo não declarou usar.");
}

}  // namespace pm
