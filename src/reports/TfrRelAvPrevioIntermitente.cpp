/*
 * Gathers the monthly remuneration of intermittent employees and prints it with an average per
 * employee. The print click checks the competence, runs two selections with the same filters
 * (stored payrolls, and the rows of the month itself) and hands both to MontaDados. There the
 * month is calculated by the intermittent payroll engine and rolled back, then the stored months
 * are added, all in maps keyed by company, employee, reference and verba. The maps become the four
 * FCDS datasets, which MontaRelatorio loads, so the datasets have to be built before the base
 * class prints. Employees without an intermittent contract are left out and reported once as
 * informative messages.
 */
#include "reports/TfrRelAvPrevioIntermitente.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

using Colaborador = std::pair<int, int>;
using ChaveMes = std::tuple<int, int, int>;
using VerbaMes = std::tuple<int, int, int, int>;

// What the report shows about an employee, held as raw DbValue so that a null, such as the
// dismissal date of someone still employed, reaches the dataset as null. nomeUpper serves the sort
// by name.
struct Pessoa {
    DbValue nomeUpper, nome, admissao, rescisao;
};
// One verba of one month, summed over its rows. Earnings and deductions live in separate maps, and
// the amount is kept here as it came: the minus sign of a deduction is applied only to the month's
// total.
struct Verba {
    std::string descricao;
    Currency valor;
    int ordem = 0;
};


// In these datasets BigInt is used for the money columns alone (BDTOTMES and BDVALVFN); the scale
// of -4 marks them as numbers with four decimal places. A BigInt column meant for a plain count
// would need another way in.
DbColumn ColunaAviso(const char* nome, DbType tipo) {
    DbColumn c;
    c.name = nome;
    c.type = tipo;
    if (tipo == DbType::BigInt) c.scale = -4;
    return c;
}

// Starts a dataset with no rows. The order of the list fixes the column positions, and both the
// rows pushed later and the sorts (a[2], a[6]) address columns by position, so a column inserted
// in the middle means changing those too.
DbRows DatasetAviso(std::initializer_list<std::pair<const char*, DbType>> campos) {
    DbRows r;
    for (const auto& [nome, tipo] : campos) r.columns.push_back(ColunaAviso(nome, tipo));
    return r;
}

}  // namespace

TfrRelAvPrevioIntermitente::TfrRelAvPrevioIntermitente(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Relatório de média de remuneração intermitente");
    SetNameFormRel("frRelAvPrevioIntermitente");
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    edCompetencia = Add<TEdit_Date_Padrao_VEK>("edCompetencia");
    edCompetencia->SetTipo(TTipoData::tdCompetencia);
    edCompetencia->SetAceitaZero(false);
    Inconsistencias = Create<TInconsistencias_VEK>(this);
    edCODSINTRAB->SetMaxLength(6);
}

// Defaulted here and not in the header because the unique_ptr members need the complete types to
// delete them, and the header only forward-declares those.
TfrRelAvPrevioIntermitente::~TfrRelAvPrevioIntermitente() = default;

// Two managers of the same class, since the rows of both selections must be held at the same time
// when MontaDados reads them; a second selection on a single manager would leave only one result
// to pass on.
void TfrRelAvPrevioIntermitente::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    FDAOFolhaInt = TKPXF_EMP_TFOLHAINTMGR::CreateMgr(Servico<DbContext>(), this, false);
    FDAOFolhaIntM = TKPXF_EMP_TFOLHAINTMGR::CreateMgr(Servico<DbContext>(), this, false);
}

void TfrRelAvPrevioIntermitente::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias->Clear();
    // Nothing is selected or calculated without a valid competence. In robot mode the focus is
    // left alone and only the notice is given.
    if (edCompetencia->IsEmpty() || !edCompetencia->ValidaData()) {
        if (!FProcessoRoboSemDlg && edCompetencia->CanFocus()) edCompetencia->SetFocus();
        Avisa("Competência não informada!");
        return;
    }
    const int competencia = edCompetencia->GetData_AnoMesBD();
    setExportFileName(NomeExportacao(EmpresaInformada(), "AVISOPREVIOINTERMITENTE", edCompetencia->GetData_MesAno()));
    {
        TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
        // Closes the progress window when the block ends, also when a selection or the calculation
        // throws. The block ends before the messages and the preview below, so the window is gone
        // by the time they appear. The pointer is null in robot mode.
        struct Fecha {
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{status};
        if (status != nullptr) {
            status->SetCaption("Relatório de média de remuneração intermitente, Aguarde...");
            status->Inicia();
        }
        // The same six conditions go into both selections, so the table aliases written here (F,
        // CC, COLVINC, COLCONVINC, VD) have to exist in the SQL of both.
        const SqlCommand empresas = edCODEMP->GetSQLMultiSelectString("F.BDCODEMP"),
                         colaboradores = edCODCOLCON->GetSQLMultiSelectString("F.BDCODCOL"),
                         centros = edCODTPCC->GetSQLMultiSelectString("CC.BDCODTPCC"),
                         sindicatos = edCODSINTRAB->GetSQLMultiSelectString("COLVINC.BDCODSINTRAB"),
                         classes = edCODCLA->GetSQLMultiSelectString("COLCONVINC.BDCODCLA"),
                         funcoes = edCODTFUC->GetSQLMultiSelectString("VD.BDCODTFUC");
        FDAOFolhaInt->Select_RelatorioAvisoPrevio(empresas, colaboradores, competencia, GetTipoSituacao(), centros, sindicatos,
                                                  classes, funcoes);
        FDAOFolhaIntM->Select_RelatorioAvisoPrevioMes(empresas, colaboradores, competencia, GetTipoSituacao(), centros,
                                                      sindicatos, classes, funcoes);
        MontaDados(FDAOFolhaInt->RowsHeld(), FDAOFolhaIntM->RowsHeld());
    }
    // An employee enters FCDSCol only together with one of his months, so an empty FCDSCol also
    // means that there are no months to print.
    if (FCDSCol.rows.empty()) {
        Informa("Não há dados a serem impressos!");
    } else {
        TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
        MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
    }
    // Comes last, and also when there was nothing to print: the messages may be the very reason,
    // for instance when each selected employee lacks an intermittent contract.
    if (!FProcessoRoboSemDlg && Inconsistencias->Count(TTipoInconsistencia::Informativo) > 0) Inconsistencias->Execute();
}

// Works in three steps that share the maps: the calculated competence, the stored months, then the
// datasets. The competence has to come first, because the second step treats a month already in
// the map as known and does not count it against the limit of twelve.
void TfrRelAvPrevioIntermitente::MontaDados(const DbRows& historico, const DbRows& mes) {
    const int competencia = edCompetencia->GetData_AnoMesBD();
    std::map<Colaborador, Pessoa> pessoas;
    std::map<ChaveMes, Currency> meses;
    std::map<VerbaMes, Verba> proventos, descontos;
    std::set<Colaborador> semContrato;
    // The set does two jobs: insert() tells whether the employee is new, which keeps the message
    // to one per employee, and both loops below look him up there to skip his remaining rows.
    auto semIntermitente = [&](const Colaborador& c) {
        if (semContrato.insert(c).second)
            Inconsistencias->Add_Informativo("Colaborador não possui contrato intermitente. Empresa " + std::to_string(c.first) +
                                             ", colaborador " + std::to_string(c.second));
    };
    // The first row seen for an employee supplies his data; later rows, from either selection, do
    // not overwrite it.
    auto pessoa = [&](const DbRows& rows, size_t i, const Colaborador& c) {
        if (pessoas.count(c) == 0)
            pessoas[c] = {rows.At(i, "BDNOMCOLUPPER"), rows.At(i, "BDNOMCOL"), rows.At(i, "BDDATAADMCOL"), rows.At(i, "BDDATARESCISAO")};
    };
    // Adds to the verba if the key is there already. Description and print order stay those of the
    // first row: 300 and then 200 for one verba in one month give a single row of 500.
    auto somaVerba = [](std::map<VerbaMes, Verba>& alvo, const VerbaMes& chave, const std::string& descricao, Currency valor,
                        int ordem) {
        auto v = alvo.find(chave);
        if (v == alvo.end())
            alvo.emplace(chave, Verba{descricao, valor, ordem});
        else
            v->second.valor += valor;
    };

    // The competence, calculated and never saved: once per employee, each of his calls of the month.
    if (!mes.rows.empty()) {
        DbContext& db = Servico<DbContext>();
        // The verbas flagged as intermittent remuneration. A calculated verba outside this set
        // counts neither in the month's net nor in the verba lists.
        std::set<int> remuneracao;
        {
            TVerbasMGR verbas(db, nullptr, false);
            verbas.CommandText("select BDCODVER from KPX_BASE_TVERBAS where BDREMINTERMVER = 'TRUE'", CommandMode::Open);
            for (verbas.First(); !verbas.Eof(); verbas.Next()) remuneracao.insert(verbas.GetCODVER());
        }
        auto motor = TCalculo_Intermitente::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        TInconsistenciasCalc mensagens;
        // The calculation state goes whatever the build met.
        struct Libera {
            TCalculo_Intermitente& motor;
            // Declared after the engine and the message list, libera is destroyed before them, so
            // FreeCalc runs while both still exist.
            ~Libera() { motor.FreeCalc(); }
        } libera{*motor};
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(mensagens);
        TParCalculo par;
        par.wFiltraRescisoes = 2;
        par.wFiltraTransferencias = par.wFiltraFerias = par.wFiltraSituacoes = par.wFiltra13Salario = par.wFiltraFolhaNormal = 0;
        par.wRecalcula = true;
        par.wIntermitentes = 2;
        TTabelasCalculo tabelas;
        std::set<Colaborador> calculados;
        TKPX_EMP_TINTERMITENTEMGR chamados(db, nullptr, false);
        for (size_t i = 0; i < mes.rows.size(); ++i) {
            const Colaborador c{mes.At(i, "BDCODEMP").AsInt32(), mes.At(i, "BDCODCOL").AsInt32()};
            if (!mes.At(i, "BDINTERMITENTE").AsFlag()) {
                semIntermitente(c);
                continue;
            }
            // The selection can bring several rows per employee, but the calculation covers all
            // his contracts of the month at once. Running it again for a second row would double
            // the month.
            if (semContrato.count(c) > 0 || !calculados.insert(c).second) continue;
            if (!chamados.Select_ContratosNaReferencia(c.first, c.second, competencia)) continue;
            // The contract codes are copied out first, so the cursor is read to its end before the
            // engine starts working.
            std::vector<int> contratos;
            for (chamados.First(); !chamados.Eof(); chamados.Next()) contratos.push_back(chamados.GetCODCONTTI());
            for (int contrato : contratos) {
                // The contract filter is set before each selection of the engine, so every
                // contract is calculated by itself and the results meet in the same month.
                motor->FFiltroContrato = contrato;
                motor->Select_Calc(TSelecaoCalculo::DoColaborador(competencia, c.first, c.second), tabelas, par);
                for (motor->First(); !motor->Eof(); motor->Next()) {
                    motor->Execute();
                    // A calculation that leaves nothing pending for this employee adds neither him
                    // nor a month.
                    if (!motor->TemPendente(c.first, c.second)) continue;
                    pessoa(mes, i, c);
                    // Created at zero on first use, then shared by the contracts: one with 800 of
                    // earnings and 50 of deductions and another with 400 leave 1150. If no flagged
                    // verba turns up the month stays at zero, and is still listed and counted in
                    // the average.
                    Currency& total = meses[{c.first, c.second, competencia}];
                    for (const TVerbaCalc& v : motor->GetVerbasCalc().Itens()) {
                        if (v.valor.IsZero() || remuneracao.count(v.codigo) == 0) continue;
                        const VerbaMes chave{c.first, c.second, competencia, v.codigo};
                        if (v.tipo == TTipoCodVerba::Provento) {
                            total += v.valor;
                            somaVerba(proventos, chave, v.descricao, v.valor, v.ordem);
                        } else if (v.tipo == TTipoCodVerba::Desconto) {
                            total -= v.valor;
                            somaVerba(descontos, chave, v.descricao, v.valor, v.ordem);
                        }
                    }
                    // Undone only after the verbas were added up, and before the next calculation
                    // starts.
                    motor->RollbackCalculo();
                }
            }
        }
        for (const TInconsistenciasCalc::Item& m : mensagens.Itens()) Inconsistencias->Add_Informativo(m.texto);
    }

    // The stored months, at most twelve per employee, in the selection's order.
    Colaborador atual{0, 0};
    int contador = 0;
    // Relies on the selection keeping each employee's rows together, as the counter restarts
    // whenever the employee changes.
    for (size_t i = 0; i < historico.rows.size(); ++i) {
        const Colaborador c{historico.At(i, "BDCODEMP").AsInt32(), historico.At(i, "BDCODCOL").AsInt32()};
        if (!historico.At(i, "BDINTERMITENTE").AsFlag()) semIntermitente(c);
        if (semContrato.count(c) > 0) {
            contador = 0;
            continue;
        }
        if (c != atual) {
            atual = c;
            contador = 0;
        }
        const int referencia = historico.At(i, "BDREFFN").AsInt32();
        const ChaveMes chaveMes{c.first, c.second, referencia};
        auto m = meses.find(chaveMes);
        if (m == meses.end()) {
            // Only a month not yet in the map meets the limit. After twelve new months a
            // thirteenth is dropped with its verbas, while further rows of the twelve, or of the
            // calculated competence, still add up. The months kept are therefore the first twelve
            // the selection delivers.
            if (contador >= kMesesHistorico) continue;
            m = meses.emplace(chaveMes, Currency()).first;
            ++contador;
        }
        pessoa(historico, i, c);
        const int tipo = historico.At(i, "BDTIPOCODVER").AsInt32();
        const Currency valor = historico.At(i, "BDVALVFN").AsCurrency();
        const VerbaMes chave{c.first, c.second, referencia, historico.At(i, "BDCODVER").AsInt32()};
        const std::string descricao = historico.At(i, "BDDESCVER").IsNull() ? std::string() : historico.At(i, "BDDESCVER").AsString();
        // Type 0 raises the net and type 1 lowers it. A row of another type changes no amount,
        // though its month has been opened by then and will be listed.
        if (tipo == 0) {
            m->second += valor;
            somaVerba(proventos, chave, descricao, valor, historico.At(i, "BDORDEMVER").AsInt32());
        } else if (tipo == 1) {
            m->second -= valor;
            somaVerba(descontos, chave, descricao, valor, historico.At(i, "BDORDEMVER").AsInt32());
        }
    }

    FCDSCol = DatasetAviso({{"BDCODEMP", DbType::Integer}, {"BDCODCOL", DbType::Integer}, {"BDNOMCOLUPPER", DbType::Varchar},
                     {"BDNOMCOL", DbType::Varchar}, {"BDDATAADMCOL", DbType::Timestamp}, {"BDDATARESCISAO", DbType::Timestamp}});
    for (const auto& [c, p] : pessoas) FCDSCol.rows.push_back({c.first, c.second, p.nomeUpper, p.nome, p.admissao, p.rescisao});
    // iNome: company, upper-case name, code; iCodigo: company, code (the map's order).
    if (cbOrdemImpressao->ItemIndex() == 1)
        std::stable_sort(FCDSCol.rows.begin(), FCDSCol.rows.end(), [](const DbRow& a, const DbRow& b) {
            // A null name is compared as an empty string, which puts the employee first within his
            // company.
            const auto texto = [](const DbValue& v) { return v.IsNull() ? std::string() : v.AsString(); };
            return std::make_tuple(a[0].AsInt32(), texto(a[2]), a[1].AsInt32()) < std::make_tuple(b[0].AsInt32(), texto(b[2]), b[1].AsInt32());
        });
    FCDSDados = DatasetAviso({{"BDCODEMP", DbType::Integer}, {"BDCODCOL", DbType::Integer}, {"BDREFFN", DbType::Integer},
                       {"BDTOTMES", DbType::BigInt}});
    // The map's key order lists company, employee and reference ascending. That keeps an
    // employee's months next to each other, as the group in MontaRelatorio needs.
    for (const auto& [k, total] : meses) FCDSDados.rows.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k), total});
    for (auto [alvo, origem] : {std::pair(&FCDSVerbasP, &proventos), std::pair(&FCDSVerbasD, &descontos)}) {
        *alvo = DatasetAviso({{"BDCODEMP", DbType::Integer}, {"BDCODCOL", DbType::Integer}, {"BDREFFN", DbType::Integer},
                       {"BDCODVER", DbType::Integer}, {"BDDESCVER", DbType::Varchar}, {"BDVALVFN", DbType::BigInt},
                       {"BDORDEMVER", DbType::Integer}});
        for (const auto& [k, v] : *origem)
            alvo->rows.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), v.descricao, v.valor, v.ordem});
        // iCodigoP2 / iCodigoD2: the verba's print order, then its code.
        std::stable_sort(alvo->rows.begin(), alvo->rows.end(), [](const DbRow& a, const DbRow& b) {
            // Column 6 is the print order and column 3 the verba code: a verba with order 5 and
            // code 900 comes before one with order 10 and code 100.
            return std::make_tuple(a[0].AsInt32(), a[1].AsInt32(), a[2].AsInt32(), a[6].AsInt32(), a[3].AsInt32()) <
                   std::make_tuple(b[0].AsInt32(), b[1].AsInt32(), b[2].AsInt32(), b[6].AsInt32(), b[3].AsInt32());
        });
    }
}

void TfrRelAvPrevioIntermitente::MontaRelatorio(report::Report& r) {
    using report::ReportAlign;
    // The datasets are members so that they outlive this call; each call replaces those of the
    // call before.
    frxDBDados_ = std::make_unique<report::ReportDataset>("frxDBDados");
    frxDBDados_->Load(FCDSCol);
    frxDBDadosRef_ = std::make_unique<report::ReportDataset>("DadosRef");
    frxDBDadosRef_->Load(FCDSDados);
    frxDBVerbasProv_ = std::make_unique<report::ReportDataset>("VerbasProv");
    frxDBVerbasProv_->Load(FCDSVerbasP);
    frxDBVerbasDesc_ = std::make_unique<report::ReportDataset>("VerbasDesc");
    frxDBVerbasDesc_->Load(FCDSVerbasD);
    for (auto* d : {frxDBDados_.get(), frxDBDadosRef_.get(), frxDBVerbasProv_.get(), frxDBVerbasDesc_.get()}) r.AddDataset(*d);
    // The months, each with its net; the average of the months listed closes each employee.
    r.master.dataset = "DadosRef";
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont texto{"DejaVu Sans", 8}, negrito{"DejaVu Sans", 8, true};
    report::ReportGroup colaborador;
    colaborador.name = "Colaborador";
    // The dot keeps the keys apart: company 1 with employee 23 gives 1.23 and company 12 with
    // employee 3 gives 12.3, where plain joining would give 123 for both.
    colaborador.condition = "DadosRef.BDCODEMP + '.' + DadosRef.BDCODCOL";
    colaborador.header.height = 6;
    colaborador.header.AddText(0, 0, largura, 5,
                               "Empresa [DadosRef.BDCODEMP] - colaborador [DadosRef.BDCODCOL]", ReportAlign::Left,
                               negrito);
    // Sum and count both belong to the group Colaborador, so they cover one employee at a time.
    r.aggregates.push_back({"SomaMeses", "DadosRef.BDTOTMES", "DadosRef", report::ReportAggregate::Kind::Sum,
                            "Colaborador"});
    r.aggregates.push_back({"QtdMeses", "DadosRef.BDTOTMES", "DadosRef",
                            report::ReportAggregate::Kind::Count, "Colaborador"});
    colaborador.footer.height = 6;
    // Months of 1150, 1000 and 850 print 3000 / 3 = 1000.00. The divisor cannot be zero, since a
    // group exists only through at least one month.
    colaborador.footer.AddText(0, 0.5, largura, 5, "Média: [FormatNumber(SomaMeses / QtdMeses, 2)]", ReportAlign::Left, negrito);
    r.master.groups.push_back(std::move(colaborador));
    r.master.band.height = 4.5;
    r.master.band.AddText(0, 0, 40, 4.5, "[FormatCompetencia(DadosRef.BDREFFN)]", ReportAlign::Left, texto);
    r.master.band.AddText(45, 0, 40, 4.5, "[FormatNumber(DadosRef.BDTOTMES, 2)]", ReportAlign::Right, texto);
}

}  // namespace pm
